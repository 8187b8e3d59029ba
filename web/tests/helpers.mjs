// Shared by the web reader's browser tests: a static server on localhost, Debian's Chromium driven
// by playwright-core (never a downloaded browser), and the reader's controls pressed as a reader
// presses them.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync, cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { chromium } from 'playwright-core';

export const env = {
  game: process.env.KEST_GAME,
  gameWeb: process.env.KEST_GAME_WEB,
  engineFrames: process.env.KEST_ENGINE_FRAMES,
  chromium: process.env.KEST_CHROMIUM || '/usr/bin/chromium',
};

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.bmp': 'image/bmp',
  '.mid': 'audio/midi',
};

// Serves folder on 127.0.0.1 at a free port; the promise gives { url, close }.
export function serve(folder) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(folder, path));
    if (!file.startsWith(normalize(folder) + sep) && file !== normalize(folder)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((r) => server.close(r)),
      });
    });
  });
}

export const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A browser with a new, empty profile of its own; close() removes it.
export async function launch({ viewport = { width: 960, height: 720 }, hasTouch = false, args = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kest-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: env.chromium,
    args: [...chromiumArgs, ...args],
    viewport,
    hasTouch,
    acceptDownloads: true,
  });
  const errors = [];
  context.on('weberror', (e) => errors.push(String(e.error())));
  return {
    context,
    errors,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A copy of a folder to change for one test; removed by the returned function.
export function scratchCopy(folder) {
  const dir = mkdtempSync(join(tmpdir(), 'kest-web-'));
  cpSync(folder, dir, { recursive: true });
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Opens the reader and waits until its title screen is up and the whole folder is decoded.
export async function openReader(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.kest !== undefined);
  await page.evaluate(() => window.kest.readyPromise);
}

export const idle = (page) => page.evaluate(() => window.kest.idle());
export const state = (page) => page.evaluate(() => window.kest.state());
export const view = (page) => page.evaluate(() => window.kest.view());

// The page's point for a point of the 640 x 456 window, wherever the stage stands and whatever
// its scale.
export async function pointOf(page, x, y) {
  return page.evaluate(
    ([x, y]) => {
      const stage = document.querySelector('.stage').getBoundingClientRect();
      const scale = stage.width / 640;
      return { x: stage.left + x * scale, y: stage.top + y * scale };
    },
    [x, y],
  );
}

// The middle of a control: 'line:N', 'forward', 'back', 'start', 'continue', 'slot:N', 'title'.
export async function controlPoint(page, name) {
  return page.evaluate((name) => {
    const [kind, n] = name.split(':');
    const element =
      kind === 'line'
        ? document.querySelectorAll('.line')[Number(n)]
        : kind === 'forward'
          ? document.querySelectorAll('.arrow')[0]
          : kind === 'back'
            ? document.querySelectorAll('.arrow')[1]
            : kind === 'start'
              ? document.querySelectorAll('.label')[0]
              : kind === 'continue'
                ? document.querySelectorAll('.label')[1]
                : kind === 'slot'
                  ? document.querySelectorAll('.label')[3 + Number(n)]
                  : document.querySelector('.title');
    const r = element.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, name);
}

// Clicks in a row are kept apart by more than the double-click time, so that each is a click of
// its own (a double click's second press is no press, in the browser as on the desktop). The time
// counts from when the page had the last click: a busy browser may take its events late.
const lastClick = new WeakMap();
export async function apart(page) {
  const wait = (lastClick.get(page) ?? 0) + 450 - Date.now();
  if (wait > 0) await page.waitForTimeout(wait);
  lastClick.set(page, Date.now());
}
const clicked = (page) => lastClick.set(page, Date.now());

// A click with the given button, then waits for the page change it starts to be shown.
export async function click(page, name, button = 'left') {
  const p = await controlPoint(page, name);
  await apart(page);
  await page.mouse.click(p.x, p.y, { button });
  clicked(page);
  await idle(page);
}

// A right press on the window itself, away from every control.
export async function menu(page) {
  const p = await pointOf(page, 630, 5);
  await apart(page);
  await page.mouse.click(p.x, p.y, { button: 'right' });
  clicked(page);
  await idle(page);
}

export const lines = (page) => page.evaluate(() => window.kest.view().lines.map((l) => l.text));

// The canvas's pixels: the frame the page shows, RGBA.
export async function framePixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.querySelector('canvas.frame');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let s = '';
    for (let i = 0; i < pixels.length; i += 0x8000)
      s += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(data, 'base64');
}

// Walks the story from the title screen: at each page the route names a choice for (page ->
// choice 0..2), that choice; elsewhere the forward arrow; until the ending picture is up.
export async function walk(page, route, { press = click } = {}) {
  const pages = [];
  for (let steps = 0; steps < 400; ++steps) {
    const v = await view(page);
    if (v.titleShown) return pages;
    const { currentPage } = await state(page);
    pages.push(currentPage);
    if (route[currentPage] !== undefined) await press(page, `line:${6 + route[currentPage]}`);
    else await press(page, 'forward');
  }
  throw new Error(`no ending after 400 steps: ${pages.join(' ')}`);
}
