// The time from navigation to the game's first screens in headless chromium under phone emulation, the
// median of RUNS loads: a first launch until its panel can be tapped, and a returning player until the saved
// passage's text is on the screen. Usage: node load-time.js BUILD_FOLDER RUNS
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch, open, readScreen, tap} = require('./page.js');

// Milliseconds since navigation (the page's own clock) when `shown` first holds for the screen.
async function timeUntil(page, shown) {
  for (;;) {
    const screen = await readScreen(page);
    if (shown(screen)) return page.evaluate(() => performance.now());
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const folder = path.resolve(process.argv[2] || 'build/web');
  const runs = Number(process.argv[3] || 5);
  const server = await serve(folder);
  const firstLaunch = [];
  const resume = [];
  let passageText = null;
  try {
    for (let run = 0; run < runs; ++run) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'narrative-web-bench-'));
      const browser = await launch(profile);
      try {
        let page = await open(browser, server.url);
        firstLaunch.push(await timeUntil(page, (s) => s.buttons.some((b) => b.caption === 'Agree')));
        const shown = page.nextLine(/Passage shown: /);
        await tap(page, 'Agree');
        passageText = JSON.parse((await shown).replace(/^.*Passage shown: /, '')).text;
        await page.close();
        page = await open(browser, server.url);
        resume.push(await timeUntil(page, (s) => s.texts.includes(passageText)));
      } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
      }
    }
  } finally {
    await server.close();
  }
  const ms = (values) => `${Math.round(median(values))} ms (of ${values.map(Math.round).join(', ')})`;
  console.log(`web-size: navigation to the first-launch panel: ${ms(firstLaunch)}`);
  console.log(`web-size: navigation to the saved passage shown: ${ms(resume)}`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
