// The browser test: the web build in Debian's headless chromium under phone emulation. A first launch is
// agreed to and three choices are tapped with a finger; the heads-up display must show the values the
// passages set, the screen must not be blank, and after a reload, and after the browser is closed and opened
// again on the same profile, the game must come back at the same passage with the same values.
// Another first launch, with remote values that ask for the character selection, must scroll it by a drag.
// Screenshots of the first launch, a passage and the character selection go to BUILD_FOLDER/../web-test.
// Usage: node browser-test.js [BUILD_FOLDER] (build/web by default). Prints "N passed, N failed".
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch, open, readScreen, tap} = require('./page.js');

const folder = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
const shots = path.join(folder, '..', 'web-test');
const checks = [];
function check(name, ok, detail) {
  checks.push({name, ok});
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${ok || detail === undefined ? '' : `: ${detail}`}`);
}

const shownPattern = /^\[info\] Passage shown: /;
function passageOf(line) {
  return JSON.parse(line.replace(shownPattern, ''));
}

// The number of distinct colours in a screenshot, counted by the page itself.
async function colours(page) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return {count: seen.size, width: image.width, height: image.height};
  }, png);
}

// Taps the first choice on the screen and resolves with the passage it leads to.
async function choose(page) {
  const screen = await readScreen(page);
  const choice = screen.buttons.find((button) => button.caption !== 'Menu');
  if (!choice) throw new Error(`no choice on the screen: ${JSON.stringify(screen)}`);
  const shown = page.nextLine(shownPattern);
  const stored = page.nextLine(/^Data folder stored$/);
  await tap(page, choice.caption);
  const passage = passageOf(await shown);
  await stored;
  return {caption: choice.caption, passage};
}

// A finger dragged from one point to another over a few frames.
async function drag(page, from, to) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let step = 1; step <= 12; ++step) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await page.touchscreen.touchEnd();
}

async function characterSelection(server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'narrative-web-test-'));
  const browser = await launch(profile);
  try {
    const page = await open(browser, `${server.url}?remote_config_url=/remote-config`);
    await tap(page, 'Agree');
    const next = await tap(page, 'Next', 30, false).catch(() => null);
    check('remote values fetched from the page\'s server ask for the character selection', Boolean(next));
    if (!next) return;
    const before = (await readScreen(page)).buttons.map((b) => b.caption);
    await page.screenshot({path: path.join(shots, 'character-selection.png')});
    await drag(page, {x: next.x - 60, y: next.y}, {x: 40, y: next.y});
    const scrolled = await tap(page, 'Previous', 10, false).then(() => true, () => false);
    check('a finger dragged across the character selection scrolls it', scrolled && !before.includes('Previous'),
          JSON.stringify(before));

    // Turned on its side, the page keeps the full pixel density and the game keeps its portrait canvas,
    // with bars at the sides.
    await page.setViewport({width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    const turned = await page.waitForFunction(() => Module.canvas.width === 1688 && Module.canvas.height === 780,
                                              {timeout: 10000}).then(() => true, () => false);
    const centred = await tap(page, 'Continue', 10, false).catch(() => null);
    await page.screenshot({path: path.join(shots, 'landscape.png')});
    check('a resized viewport resizes the canvas, with the portrait game in the middle',
          turned && centred !== null && Math.abs(centred.x - 422) < 2,
          JSON.stringify({turned, centred}));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const server = await serve(folder, {'/remote-config': {select_character: true}});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'narrative-web-test-'));
  let browser = await launch(profile);
  try {
    let page = await open(browser);
    // The pages the panel opens are kept here rather than fetched: the test stays on this machine.
    await page.evaluateOnNewDocument(() => {
      window.opened = [];
      window.open = (url, target) => { window.opened.push({url, target}); return null; };
    });
    const firstShown = page.nextLine(shownPattern);
    await page.goto(server.url);
    await tap(page, 'Agree', 30, false);
    await page.screenshot({path: path.join(shots, 'first-launch.png')});
    await tap(page, 'Terms of Use');
    const opened = await page.waitForFunction(() => window.opened.length > 0, {timeout: 10000})
      .then(() => page.evaluate(() => window.opened), () => []);
    check('the terms page opens in a new tab', opened.length === 1 && opened[0].target === '_blank' &&
          /terms/.test(opened[0].url), JSON.stringify(opened));
    const agree = await tap(page, 'Agree');
    check('the first launch shows its panel, and a tap agrees', Boolean(agree));
    let passage = passageOf(await firstShown);
    check('the first passage is Start, with the first launch\'s 10 diamonds',
          passage.name === 'Start' && passage.values.diamonds === '10', JSON.stringify(passage));

    await page.screenshot({path: path.join(shots, 'passage.png')});
    const picture = await colours(page);
    check('the screen is drawn at the phone\'s full pixel density and is not blank',
          picture.width === 780 && picture.height === 1688 && picture.count > 50, JSON.stringify(picture));

    for (let i = 1; i <= 3; ++i) {
      const chosen = await choose(page);
      check(`choice ${i} ("${chosen.caption}") shows passage ${chosen.passage.name}`,
            chosen.passage.name !== passage.name, JSON.stringify(chosen.passage));
      passage = chosen.passage;
    }
    const screen = await readScreen(page);
    const hud = Object.values(passage.values);
    check('the heads-up display shows the values the passages set',
          hud.length > 0 && hud.every((value) => screen.texts.some((text) => text.includes(value))),
          `${JSON.stringify(passage.values)} against ${JSON.stringify(screen.texts)}`);

    const lines = page.lines.slice();
    const resumed = page.nextLine(shownPattern);
    await page.reload();
    const afterReload = passageOf(await resumed);
    check('a reload resumes at the same passage with the same values',
          afterReload.name === passage.name && JSON.stringify(afterReload.values) === JSON.stringify(passage.values),
          `${JSON.stringify(afterReload)} after ${JSON.stringify(passage)}`);

    await browser.close();
    browser = await launch(profile);
    page = await open(browser);
    const reopened = page.nextLine(shownPattern);
    await page.goto(server.url);
    const afterRestart = passageOf(await reopened);
    check('the browser closed and opened again resumes at the same passage with the same values',
          afterRestart.name === passage.name && JSON.stringify(afterRestart.values) === JSON.stringify(passage.values),
          `${JSON.stringify(afterRestart)} after ${JSON.stringify(passage)}`);
    const errors = page.lines.filter((line) => /page error|\[error\]/.test(line) &&
                                               !/FetchComplete was unsuccessful/.test(line));
    check('the page logs no errors', errors.length === 0, errors.join('\n'));
    // A finger's tap also comes as a mouse click made from it; a second move would be refused and logged.
    const twice = lines.filter((line) => /was ignored/.test(line));
    check('each tap is one click', twice.length === 0, twice.join('\n'));
    await characterSelection(server);
  } catch (error) {
    check('the play-through ran to its end', false, error.stack || String(error));
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  const failed = checks.filter((c) => !c.ok).length;
  console.log(`${checks.length - failed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main();
