// The web reader in headless Chromium on the demo's web folder, used as a reader uses it.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  click, controlPoint, env, idle, launch, lines, menu, openReader, pointOf, scratchCopy, serve,
  state, view, walk,
} from './helpers.mjs';
import { desktopFrames } from './desktop.mjs';

describe('the demo story in the browser', () => {
  let server;
  before(async () => {
    server = await serve(env.gameWeb);
  });
  after(async () => server.close());

  test('shows the title screen with its labels at the core places, in the subset fonts', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      const v = await view(page);
      assert.equal(v.titleShown, true);
      assert.equal(v.startShown, true);
      assert.equal(v.continueShown, true);
      assert.equal(await page.title(), 'ことりの森');
      const labels = await page.evaluate(() =>
        [...document.querySelectorAll('.label')].slice(0, 2).map((e) => ({
          text: e.textContent,
          left: e.offsetLeft,
          top: e.offsetTop,
          width: e.offsetWidth,
          height: e.offsetHeight,
        })),
      );
      assert.deepEqual(labels, [
        { text: '始める', left: 248, top: 312, width: 105, height: 33 },
        { text: '続きから', left: 248, top: 360, width: 129, height: 33 },
      ]);
      // The faces come from the folder, not from the machine: every face the page asked for
      // loaded from fonts/.
      const fonts = await page.evaluate(async () => {
        await document.fonts.ready;
        return [...document.fonts].map((f) => `${f.family} ${f.status}`).sort();
      });
      assert.deepEqual(fonts, ['kest-gothic loaded', 'kest-mincho loaded']);
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('walks the story to an ending by clicks, and remembers that it was finished', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      assert.equal((await state(page)).currentPage, 0);
      // Route 6 of kestcheck --routes: page 3 choice 1, page 22 choice 2, the ending.
      const pages = await walk(page, { 3: 1, 22: 2 });
      assert.deepEqual(pages.slice(0, 5), [0, 1, 2, 3, pages[4]]);
      assert.equal(pages.at(-1), 22);
      const v = await view(page);
      assert.equal(v.titleShown, true);
      assert.equal(v.startShown, false); // the ending picture keeps "続きから" only
      assert.equal(v.continueShown, true);

      // A click on the ending picture ends the reading and writes the cleared-game file.
      const p = await pointOf(page, 100, 100);
      await page.mouse.click(p.x, p.y);
      await page.waitForSelector('#ended', { state: 'visible' });
      assert.equal(await page.locator('#ended p').textContent(), '物語を閉じました');

      await page.reload();
      await openReader(page, server.url);
      const s = await state(page);
      assert.equal(s.cleared, 1);
      assert.equal(s.flags[11], 1);
    } finally {
      await browser.close();
    }
  });

  test('saves from the menu, and after a reload loads the page, flags and history back', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      while ((await state(page)).currentPage < 3) await click(page, 'forward');
      await click(page, 'line:6'); // 「うん、一緒に行こう！」
      const saved = await state(page);
      assert.notDeepEqual(saved.flags, new Array(12).fill(0));

      await menu(page);
      assert.deepEqual((await lines(page)).slice(1, 6), [
        'セーブ', 'ロード', '文字を消す', '今までの文章を読む(20頁分まで)', 'ゲームの終了',
      ]);
      await click(page, 'line:1');
      assert.equal((await lines(page))[0], 'セーブするファイルを選んで下さい');
      assert.equal(await page.locator('#savebar').isVisible(), true);
      await click(page, 'line:4');
      // Saved: the page's lines are back, the slot list's state stays until a right press.
      assert.equal((await state(page)).m, 4);
      await menu(page);

      await page.reload();
      await openReader(page, server.url);
      await click(page, 'continue');
      assert.equal((await view(page)).headingShown, true);
      await click(page, 'slot:3'); // ファイル４
      const loaded = await state(page);
      assert.equal(loaded.currentPage, saved.currentPage);
      assert.deepEqual(loaded.flags.slice(0, 11), saved.flags.slice(0, 11));
      // The page itself goes into history[0]; the saved history follows.
      assert.deepEqual(loaded.history, [saved.currentPage, ...saved.history.slice(0, 20)]);
      assert.equal((await view(page)).titleShown, false);
    } finally {
      await browser.close();
    }
  });

  test('reads the backlog back with the two arrows', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      const texts = [await lines(page)];
      for (let i = 0; i < 2; ++i) {
        await click(page, 'forward');
        texts.push(await lines(page));
      }
      await menu(page);
      await click(page, 'line:4');
      assert.equal((await view(page)).back.shown, true);
      assert.deepEqual(await lines(page), texts[1]); // the page left last
      await click(page, 'back');
      assert.deepEqual(await lines(page), texts[0]);
      assert.equal((await view(page)).forward.shown, true);
      await click(page, 'forward');
      assert.deepEqual(await lines(page), texts[1]);
      await menu(page);
      assert.deepEqual(await lines(page), texts[2]);
      assert.equal((await state(page)).m, 0);
    } finally {
      await browser.close();
    }
  });

  test('clicks during a page change reach the page it leads to', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      // Three quick presses on the arrow while the first change still plays: the later ones
      // wait, and each is hit-tested on the page the change before it led to.
      const p = await controlPoint(page, 'forward');
      for (let i = 0; i < 3; ++i) {
        await page.mouse.move(p.x, p.y);
        await page.mouse.down();
        await page.mouse.up();
        await page.waitForTimeout(kestGap);
      }
      await idle(page);
      assert.equal((await state(page)).currentPage, 3);
    } finally {
      await browser.close();
    }
  });

  test('opens the menu on a long touch and turns the page on a tap', async () => {
    const browser = await launch({ viewport: { width: 390, height: 844 }, hasTouch: true });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      const start = await controlPoint(page, 'start');
      await page.touchscreen.tap(start.x, start.y);
      await idle(page);
      assert.equal((await state(page)).currentPage, 0);

      const cdp = await browser.context.newCDPSession(page);
      const p = await pointOf(page, 320, 440);
      const touch = (type) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y }],
        });
      await touch('touchStart');
      await page.waitForTimeout(800);
      await touch('touchEnd');
      await idle(page);
      assert.equal((await state(page)).m, 1);
      assert.equal((await lines(page))[1], 'セーブ');

      // A short touch on the window is a left press: it does not close the menu.
      await touch('touchStart');
      await touch('touchEnd');
      await idle(page);
      assert.equal((await state(page)).m, 1);
    } finally {
      await browser.close();
    }
  });
});

const kestGap = 30;

describe('folders that the desktop reads with its silent rules', () => {
  test('a damaged story file is read as far as it goes, as kestrun reads it', async () => {
    const copy = scratchCopy(env.gameWeb);
    const server = await serve(copy.dir);
    const browser = await launch();
    try {
      // The protected text cut in the middle of page 1.
      const text = readFileSync(join(copy.dir, 'date/SINARIO.DAT'));
      writeFileSync(join(copy.dir, 'date/SINARIO.DAT'), text.subarray(0, 2000));
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      const shown = await lines(page);
      await click(page, 'forward');
      const next = await lines(page);
      // What the desktop's engine shows for the same file.
      const expected = desktopFrames(join(copy.dir), ['start', 'forward']);
      assert.deepEqual([shown, next], expected.map((f) => f.lines));
      // The cut shows: the intact story reads otherwise.
      const intact = desktopFrames(env.game, ['start', 'forward']);
      assert.notDeepEqual(expected.map((f) => f.lines), intact.map((f) => f.lines));
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.close();
      await server.close();
      copy.remove();
    }
  });

  test('a browser without WebAssembly gets a page that says so', async () => {
    const server = await serve(env.gameWeb);
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      // As such a browser is: no WebAssembly object before the page's scripts run.
      await page.addInitScript(() => delete globalThis.WebAssembly);
      await page.goto(server.url);
      await page.waitForSelector('#nowasm', { state: 'visible' });
      assert.match(await page.locator('#nowasm').textContent(), /WebAssembly に対応していない/);
      assert.equal(await page.locator('#reader').isVisible(), false);
    } finally {
      await browser.close();
      await server.close();
    }
  });
});

describe('the music', () => {
  test('starts after the first click, with FluidSynth and the soundfont of the folder', async () => {
    const server = await serve(env.gameWeb);
    const browser = await launch({ args: ['--autoplay-policy=no-user-gesture-required'] });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      // Nothing is loaded before the reader's first gesture.
      assert.equal((await page.evaluate(() => window.kest.musicStatus())).synth, 'waiting');
      await click(page, 'start'); // page 0 plays bgm1.mid
      await page.waitForFunction(() => window.kest.musicStatus().synth !== 'loading', null, {
        timeout: 60000,
      });
      const status = await page.evaluate(() => window.kest.musicStatus());
      assert.equal(status.synth, 'ready');
      assert.equal(status.playing, true);
      assert.ok(status.starts >= 1);
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('starts a piece again when it has played to its end, as the desktop does', async () => {
    const copy = scratchCopy(env.gameWeb);
    // Page 0's piece replaced by one of 0.4 seconds.
    writeFileSync(join(copy.dir, 'bgm/bgm1.mid'), readFileSync(join(copy.dir, 'bgm/short.mid')));
    const server = await serve(copy.dir);
    const browser = await launch({ args: ['--autoplay-policy=no-user-gesture-required'] });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      await page.waitForFunction(() => window.kest.musicStatus().starts >= 3, null, {
        timeout: 60000,
      });
      assert.equal((await state(page)).currentPage, 0);
    } finally {
      await browser.close();
      await server.close();
      copy.remove();
    }
  });
});
