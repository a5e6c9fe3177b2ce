// Settings from the page's address, as the environment gives them on the desktop: "?remote_config_url=/x"
// sets NARRATIVE_REMOTE_CONFIG_URL. Only that key, and only to an address on the page's own server, so that
// a link cannot point the game at someone else's.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function() {
  var given = new URLSearchParams(window.location.search).get('remote_config_url');
  if (!given) return;
  var address = new URL(given, window.location.href);
  if (address.origin === window.location.origin) ENV.NARRATIVE_REMOTE_CONFIG_URL = address.href;
});
