// The time from navigation to the game's first screens in headless chromium under phone emulation, the
// median of RUNS loads: until the first frame (the boot screen) is drawn, until a first launch's panel can
// be tapped, and until a returning player's saved passage is on the screen (the last two include the boot
// screen's own animation). Usage: node load-time.js BUILD_FOLDER RUNS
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

// Notes when the frame after the window has opened is drawn: the first the player sees.
function watchFirstFrame(page) {
  return page.evaluateOnNewDocument(() => {
    for (const name of ['log', 'error']) {
      const write = console[name];
      console[name] = (...parts) => {
        if (/Window \d+x\d+ opened/.test(String(parts[0]))) {
          requestAnimationFrame(() => requestAnimationFrame(() => { window.firstFrameAt = performance.now(); }));
        }
        write(...parts);
      };
    }
  });
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.firstFrameAt !== undefined, {timeout: 30000, polling: 10});
  return page.evaluate(() => window.firstFrameAt);
}

async function main() {
  const folder = path.resolve(process.argv[2] || 'build/web');
  const runs = Number(process.argv[3] || 5);
  const server = await serve(folder);
  const frames = [];
  const firstLaunch = [];
  const resume = [];
  let passageText = null;
  try {
    for (let run = 0; run < runs; ++run) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'narrative-web-bench-'));
      const browser = await launch(profile);
      try {
        let page = await open(browser);
        await watchFirstFrame(page);
        await page.goto(server.url);
        frames.push(await firstFrame(page));
        firstLaunch.push(await timeUntil(page, (s) => s.buttons.some((b) => b.caption === 'Agree')));
        const shown = page.nextLine(/Passage shown: /);
        await tap(page, 'Agree');
        passageText = JSON.parse((await shown).replace(/^.*Passage shown: /, '')).text;
        await page.close();
        page = await open(browser, server.url);
        // The text is on the screen as soon as its first words are.
        resume.push(await timeUntil(page, (s) => s.texts.some((t) => t.length > 0 && passageText.startsWith(t.slice(0, 20)))));
      } finally {
        await browser.close();
        fs.rmSync(profile, {recursive: true, force: true});
      }
    }
  } finally {
    await server.close();
  }
  const ms = (values) => `${Math.round(median(values))} ms (of ${values.map(Math.round).join(', ')})`;
  console.log(`web-size: navigation to the first frame: ${ms(frames)}`);
  console.log(`web-size: navigation to the first-launch panel: ${ms(firstLaunch)}`);
  console.log(`web-size: navigation to the saved passage shown: ${ms(resume)}`);
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
