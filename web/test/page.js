// What the browser test and the web benchmark share: a static server for build/web on a free port of
// 127.0.0.1, Debian's chromium under phone emulation, and the game's screen as the page reports it.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};

// Serves `folder` on 127.0.0.1, and each of `answers` ({path: body}) as JSON; resolves to {url, close}.
function serve(folder, answers = {}) {
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://x');
    if (answers[address.pathname] !== undefined) {
      response.writeHead(200, {'Content-Type': 'application/json', 'Cache-Control': 'no-store'});
      response.end(JSON.stringify(answers[address.pathname]));
      return;
    }
    const name = path.normalize(decodeURIComponent(address.pathname)).replace(/^\/+/, '');
    const file = path.join(folder, name);
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/narrative.html`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

// A phone in portrait: touch, twice the pixel density.
const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// Chromium with its own profile folder, so that a second launch on the same folder is the same browser
// opened again.
async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-gl=angle', '--use-angle=swiftshader',
           '--no-first-run', '--no-default-browser-check'],
  });
}

// A page under phone emulation whose console lines are kept, and waited for.
async function open(browser, url) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent:
    'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36'});
  const lines = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    for (const waiter of waiters.slice()) {
      if (waiter.match(text)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  // Resolves with the first console line from now on that `pattern` matches.
  page.nextLine = (pattern, seconds = 30) => new Promise((resolve, reject) => {
    const waiter = {match: (text) => pattern.test(text), resolve};
    waiters.push(waiter);
    setTimeout(() => {
      if (waiters.includes(waiter)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        reject(new Error(`no console line like ${pattern} within ${seconds} s; the last lines:\n` +
                         lines.slice(-15).join('\n')));
      }
    }, seconds * 1000);
  });
  page.lines = lines;
  if (url) await page.goto(url);
  return page;
}

// The game's screen: {texts, buttons: [{caption, x, y}]} with each button's place in CSS pixels.
async function readScreen(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return {texts: [], buttons: []};
    const screen = JSON.parse(Module.UTF8ToString(Module._NarrativeReadScreen()));
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    for (const button of screen.buttons) {
      button.x = box.left + button.x * box.width / canvas.width;
      button.y = box.top + button.y * box.height / canvas.height;
    }
    return screen;
  });
}

// Waits until a button with `caption` is shown and still (the same place on three looks in a row), then
// taps it with a finger (unless `touch` is false: then it only waits).
async function tap(page, caption, seconds = 30, touch = true) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  let still = 0;
  while (Date.now() < until) {
    const screen = await readScreen(page);
    const button = screen.buttons.find((b) => b.caption === caption);
    if (button && last && Math.abs(button.x - last.x) < 0.5 && Math.abs(button.y - last.y) < 0.5) {
      if (++still >= 3) {
        if (touch) await page.touchscreen.tap(button.x, button.y);
        return button;
      }
    } else {
      still = 0;
    }
    last = button || null;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const screen = await readScreen(page);
  throw new Error(`no still button "${caption}" within ${seconds} s; shown: ` +
                  JSON.stringify(screen.buttons.map((b) => b.caption)));
}

module.exports = {serve, launch, open, readScreen, tap, phone};
