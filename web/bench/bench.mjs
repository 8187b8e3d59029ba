// Benchmarks of the web reader in headless Chromium on a web folder (build/game-web by default):
//   node bench/bench.mjs [WEBFOLDER] [RUNS]
// - navigation to the first painted title frame with a warm cache (the soundfont is loaded only
//   after the first click, so it takes no part);
// - what the page transfers before the first click, compressed with gzip and brotli, the
//   reader's own files apart from the story's;
// - a page change: the page's work apart from the pauses, and the whole change with them.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { chromium } from 'playwright-core';

const folder = process.argv[2] ?? new URL('../../build/game-web', import.meta.url).pathname;
const runs = Number(process.argv[3] ?? 20);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.json': 'application/json', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
};

// A static server whose files the browser may keep, as a game site's are.
const server = createServer((req, res) => {
  let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (path.endsWith('/')) path += 'index.html';
  try {
    const body = readFileSync(normalize(join(folder, path)));
    res.writeHead(200, {
      'Content-Type': types[extname(path)] ?? 'application/octet-stream',
      'Cache-Control': 'max-age=3600',
    });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'kest-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 960, height: 720 },
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(1)} to ${Math.max(...xs).toFixed(1)}`;

try {
  const page = await context.newPage();
  // Cold: every file fetched, and the list of what the page loads before any gesture.
  const loaded = new Set();
  page.on('requestfinished', (r) => loaded.add(new URL(r.url()).pathname.slice(1) || 'index.html'));
  await page.goto(url);
  await page.waitForFunction(() => window.kest && performance.getEntriesByName('kest-title-painted').length);
  await page.evaluate(() => window.kest.readyPromise);

  const paints = [];
  for (let i = 0; i < runs; ++i) {
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('kest-title-painted').length);
    paints.push(await page.evaluate(() => performance.getEntriesByName('kest-title-painted')[0].startTime));
  }
  console.log(`first painted title frame, warm cache: median ${median(paints).toFixed(1)} ms (${range(paints)}, ${runs} runs)`);

  let reader = { raw: 0, gzip: 0, brotli: 0 };
  let story = { raw: 0, gzip: 0, brotli: 0 };
  for (const file of loaded) {
    const bytes = readFileSync(join(folder, file));
    const sizes = {
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
    const into = /^(date|gra|bgm)\//.test(file) ? story : reader;
    for (const k of Object.keys(sizes)) into[k] += sizes[k];
  }
  const kb = (n) => `${(n / 1024).toFixed(0)} kB`;
  console.log(`reader before the first click (${[...loaded].filter((f) => !/^(date|gra|bgm)\//.test(f)).sort().join(', ')}): ` +
    `${kb(reader.raw)}, gzip ${kb(reader.gzip)}, brotli ${kb(reader.brotli)}`);
  console.log(`story files and pictures: ${kb(story.raw)}, gzip ${kb(story.gzip)}, brotli ${kb(story.brotli)}`);
  let music = { raw: 0, gzip: 0 };
  for (const file of ['synth.js', 'music/libfluidsynth.js', 'music/js-synthesizer.worklet.js']) {
    const bytes = readFileSync(join(folder, file));
    music.raw += bytes.length;
    music.gzip += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`music code after the first click (soundfont apart): ${kb(music.raw)}, gzip ${kb(music.gzip)}`);

  // Page changes on the demo: forward from page 0 and on, alternately with a new background.
  await page.goto(url);
  await page.waitForFunction(() => window.kest);
  await page.evaluate(() => window.kest.readyPromise);
  const press = async (selector, index) => {
    const r = await page.evaluate(([s, i]) => {
      const e = document.querySelectorAll(s)[i].getBoundingClientRect();
      return { x: e.left + e.width / 2, y: e.top + e.height / 2 };
    }, [selector, index]);
    await page.waitForTimeout(450); // apart: no double click
    await page.mouse.click(r.x, r.y);
    await page.evaluate(() => window.kest.idle());
    return page.evaluate(() => window.kest.lastInput);
  };
  await press('.label', 0);
  // Pages 1 to 8 of the demo: the forward arrow, or the first choice where the page has one.
  const changes = [];
  for (const [selector, index] of [['.arrow', 0], ['.arrow', 0], ['.arrow', 0], ['.line', 6],
    ['.line', 6], ['.arrow', 0], ['.line', 6], ['.arrow', 0]])
    changes.push(await press(selector, index));
  if (process.env.KEST_BENCH_VERBOSE) console.log(changes);
  const work = changes.map((c) => c.work);
  const wall = changes.map((c) => c.wall);
  console.log(`page change: work ${median(work).toFixed(1)} ms (${range(work)}), whole change with its pauses ${median(wall).toFixed(0)} ms (${range(wall)})`);
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
  server.close();
}
