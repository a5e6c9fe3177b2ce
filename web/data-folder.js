// The game's data folder in the page: /data is kept in the browser's IndexedDB. It is loaded before main
// starts (a run dependency holds main back), and written back after each file the game has saved
// (Module.syncDataFolder, called from the program) and when the page is hidden or left, so closing the tab
// loses nothing that was saved.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data-folder');
  FS.syncfs(true, function(error) {
    if (error) console.error('The saved data cannot be loaded (' + error + '); playing without it');
    removeRunDependency('data-folder');
  });
});

(function() {
  // One write-back at a time; a save that comes during one gets one more afterwards.
  var storing = false;
  var again = false;
  Module.syncDataFolder = function() {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function(error) {
      storing = false;
      if (error) console.error('The saved data cannot be stored: ' + error);
      if (again) {
        again = false;
        Module.syncDataFolder();
      } else {
        console.log('Data folder stored');
      }
    });
  };
  window.addEventListener('pagehide', function() { Module.syncDataFolder(); });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') Module.syncDataFolder();
  });
})();
