// Plays a recorded play-through in the page as a player would, one finger tap per line of its script (each
// caption must come on the screen), and checks the passages shown against its JSON lines: the same passages
// in the same order (one the log missed is said); then closes the browser, opens it again and expects the game
// back where it was. The values are printed beside the recorded ones: the new story's recordings are made
// with the old story's starting money.
// Usage: node play-script.js SCRIPT JSONL [BUILD_FOLDER] [STORY_VERSION]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch, open, tap} = require('./page.js');

async function main() {
  const [script, jsonl, build = path.join(__dirname, '..', '..', 'build', 'web'), version = 'old'] =
    process.argv.slice(2);
  const taps = fs.readFileSync(script, 'utf8').split('\n').filter((line) => line.trim() !== '');
  const expected = fs.readFileSync(jsonl, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  const server = await serve(path.resolve(build), {'/remote-config': {story_version: version}});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'narrative-web-play-'));
  let browser = await launch(profile);
  const shown = [];
  let failures = 0;
  try {
    let page = await open(browser);
    page.on('console', (message) => {
      const text = message.text();
      if (/Passage shown: /.test(text)) shown.push(JSON.parse(text.replace(/^.*Passage shown: /, '')));
    });
    const url = `${server.url}?remote_config_url=/remote-config`;
    await page.goto(url);
    for (const caption of taps) {
      // A tap while the passage before is still coming in is ignored (and logged): tap again.
      for (let attempt = 0; attempt < 5; ++attempt) {
        const ignored = page.nextLine(/was ignored: the passage transition/, 2).then(() => true, () => false);
        await tap(page, caption.replace(/^--choose /, ''), 60);
        if (!(await ignored)) break;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 5000));
    let at = 0;
    for (const line of expected) {
      const found = shown.findIndex((got, i) => i >= at && got.name === line.name);
      if (found < 0) ++failures;
      console.log(`${found < 0 ? 'MISSING' : 'ok'} ${line.name} ${JSON.stringify(line.values)}` +
                  (found < 0 ? '' : ` shown with ${JSON.stringify(shown[found].values)}`));
      if (found >= 0) at = found + 1;
    }
    const last = shown[shown.length - 1];
    await page.screenshot({path: path.join(os.tmpdir(), 'narrative-web-play-last.png')});
    await browser.close();
    browser = await launch(profile);
    page = await open(browser);
    const back = page.nextLine(/Passage shown: /, 60);
    await page.goto(url);
    const resumed = JSON.parse((await back).replace(/^.*Passage shown: /, ''));
    const same = resumed.name === last.name && JSON.stringify(resumed.values) === JSON.stringify(last.values);
    if (!same) ++failures;
    console.log(`${same ? 'ok' : 'DIFFERENT'} after the browser was opened again: ${resumed.name}`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${expected.length + 1 - failures} passed, ${failures} failed`);
  process.exitCode = failures === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
