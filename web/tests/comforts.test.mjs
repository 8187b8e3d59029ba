// The reader's comforts in the browser: the keys and the wheel through the engine's key events,
// skip and auto on the page's timers, the volume on the synthesiser, full screen, and what the
// page draws in front of the frame at the core's places.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  click,
  controlPoint,
  env,
  idle,
  launch,
  lines,
  menu,
  openReader,
  serve,
  state,
  view,
  walk,
} from './helpers.mjs';

// A key as the reader presses it, then the page change it starts played to its end.
async function press(page, key) {
  await page.keyboard.press(key);
  await idle(page);
}

const comforts = (page) => page.evaluate(() => window.kest.comforts());

// What the page shows in front of the frame, in the stage's own pixels.
function overlay(page) {
  return page.evaluate(() => {
    const box = (e) =>
      e.hidden || e.closest('[hidden]')
        ? null
        : { x: e.offsetLeft, y: e.offsetTop, width: e.offsetWidth, height: e.offsetHeight, text: e.innerText };
    const [mode, volume] = document.querySelectorAll('.comforts .indicator');
    return {
      layer: !document.querySelector('.comforts').hidden,
      focus: box(document.querySelector('.comforts .focus')),
      mode: box(mode),
      volume: box(volume),
      details: box(document.querySelector('.comforts .details')),
      help: box(document.querySelector('.comforts .help')),
    };
  });
}

// Where a control stands in the stage, as the core's layout placed it.
function placeOf(page, selector, index) {
  return page.evaluate(
    ([selector, index]) => {
      const e = document.querySelectorAll(selector)[index];
      return { x: e.offsetLeft, y: e.offsetTop, width: e.offsetWidth, height: e.offsetHeight };
    },
    [selector, index],
  );
}

// The focus frame's pen of 2 pixels runs outside the control, as on the desktop.
const framed = (r) => ({ x: r.x - 3, y: r.y - 2, width: r.width + 6, height: r.height + 4 });

describe('the reader at the keyboard', () => {
  let server;
  before(async () => {
    server = await serve(env.gameWeb);
  });
  after(async () => server.close());

  test('walks the story to an ending by keys alone', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await press(page, 'Enter');
      assert.equal((await state(page)).currentPage, 0);
      // Every key that turns the page in turn; a choice by its number.
      const forward = ['Enter', 'Space', 'ArrowRight', 'PageDown'];
      let turns = 0;
      const byKey = (p, name) =>
        press(p, name === 'forward' ? forward[turns++ % forward.length] : `Digit${Number(name.split(':')[1]) - 5}`);
      // The route of the click walk: page 3 choice 1, page 22 choice 2, the ending.
      const pages = await walk(page, { 3: 1, 22: 2 }, { press: byKey });
      assert.deepEqual(pages.slice(0, 4), [0, 1, 2, 3]);
      assert.equal(pages.at(-1), 22);
      assert.ok(turns >= forward.length, `${turns} pages turned: every key has turned one`);
      assert.equal((await view(page)).startShown, false);
      // Enter on the ending is the click on its picture: the reading ends.
      await page.keyboard.press('Enter');
      await page.waitForSelector('#ended', { state: 'visible' });
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('leaves the browser its shortcuts and takes the keys the reading uses', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      // Ctrl held to skip, then the browser's Ctrl+R: the engine hears that Ctrl went with
      // another key, and does not skip.
      const key = (init) =>
        page.evaluate(
          (init) => document.body.dispatchEvent(new KeyboardEvent(init.type, { ...init, bubbles: true })),
          init,
        );
      await key({ type: 'keydown', key: 'Control', code: 'ControlLeft', ctrlKey: true });
      await idle(page);
      assert.equal((await state(page)).skipHeld, true);
      await key({ type: 'keydown', key: 'r', code: 'KeyR', ctrlKey: true });
      await idle(page);
      assert.equal((await state(page)).skipHeld, false);
      await key({ type: 'keyup', key: 'Control', code: 'ControlLeft' });

      const cases = [
        [{ key: 'Enter', code: 'Enter' }, true],
        [{ key: 'Tab', code: 'Tab' }, true],
        [{ key: 'h', code: 'KeyH' }, true],
        [{ key: '=', code: 'Equal' }, true], // "+" on many keyboards
        [{ key: 'F1', code: 'F1' }, true],
        [{ key: 'F11', code: 'F11' }, true],
        [{ key: 'Enter', code: 'Enter', altKey: true }, true], // full screen
        [{ key: 'Control', code: 'ControlLeft', ctrlKey: true }, true],
        [{ key: 'r', code: 'KeyR', ctrlKey: true }, false], // reload
        [{ key: '1', code: 'Digit1', ctrlKey: true }, false], // the browser's, as the stage fits the window
        [{ key: '+', code: 'Equal', ctrlKey: true }, false], // zoom
        [{ key: 'ArrowLeft', code: 'ArrowLeft', altKey: true }, false], // back
        [{ key: 'F5', code: 'F5' }, false],
        [{ key: 'F12', code: 'F12' }, false],
        [{ key: 'q', code: 'KeyQ' }, false],
      ];
      const prevented = await page.evaluate(
        (cases) =>
          cases.map(([init]) => {
            const e = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
            document.body.dispatchEvent(e);
            return e.defaultPrevented;
          }),
        cases,
      );
      assert.deepEqual(
        prevented.map((p, i) => `${JSON.stringify(cases[i][0])} ${p}`),
        cases.map(([init, p]) => `${JSON.stringify(init)} ${p}`),
      );
      const wheel = await page.evaluate(() =>
        [false, true].map((ctrlKey) => {
          const e = new WheelEvent('wheel', { deltaY: 100, ctrlKey, bubbles: true, cancelable: true });
          document.querySelector('.stage').dispatchEvent(e);
          return e.defaultPrevented;
        }),
      );
      assert.deepEqual(wheel, [true, false], 'Ctrl and the wheel zoom the page');
    } finally {
      await browser.close();
    }
  });

  test('opens the keys\' help on F1 and closes it on any key or press, which does nothing else', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await press(page, 'F1');
      const help = await page.evaluate(() => ({
        rows: [...document.querySelectorAll('.comforts .help-cell')].map((c) => c.textContent),
        box: (({ offsetLeft: x, offsetTop: y, offsetWidth: width, offsetHeight: height }) => ({ x, y, width, height }))(
          document.querySelector('.comforts .help'),
        ),
      }));
      assert.equal(help.rows[0], 'キー操作（何かキーを押すと閉じます）');
      assert.deepEqual(help.rows.slice(1, 3), ['Enter・Space', '始める／ページを進める／選んだ項目を押す']);
      assert.deepEqual(help.rows.slice(-2), ['F1', 'このヘルプ']);
      assert.ok(help.rows.includes('F11・Alt+Enter'));
      assert.ok(!help.rows.some((r) => r.startsWith('Ctrl+1')), 'the window size is the browser\'s');
      assert.deepEqual(help.box, { x: 36, y: 14, width: 568, height: 428 });
      assert.equal((await overlay(page)).help !== null, true);

      await press(page, 'q');
      assert.equal((await overlay(page)).help, null);
      assert.equal((await view(page)).titleShown, true);

      // A press on the help closes it and goes no further: 始める under it is not clicked.
      await press(page, 'F1');
      await click(page, 'start');
      assert.equal((await comforts(page)).help, false);
      assert.equal((await view(page)).titleShown, true);
      await click(page, 'start');
      assert.equal((await view(page)).titleShown, false);
      assert.equal((await overlay(page)).layer, false, 'nothing in front of the page');
    } finally {
      await browser.close();
    }
  });

  test('frames the focused entry at the core\'s place and shows the focused or pointed slot\'s details', async () => {
    const browser = await launch({ viewport: { width: 640, height: 504 } });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      await click(page, 'forward');
      await menu(page);
      assert.equal((await overlay(page)).layer, false, 'a reader of the mouse sees the menu as ever');

      await press(page, 'ArrowDown'); // the focus appears on セーブ
      assert.deepEqual((await overlay(page)).focus, { ...framed(await placeOf(page, '.line', 1)), text: '' });
      await press(page, 'Enter');
      assert.equal((await state(page)).m, 4);
      await press(page, 'Digit2'); // saves page 1 in ファイル２
      const saved = Date.now();
      await press(page, 'Escape');
      await press(page, 'Escape');
      await press(page, 'ArrowDown');
      await press(page, 'Enter'); // ロード
      assert.equal((await state(page)).m, 3);
      let o = await overlay(page);
      assert.deepEqual(o.focus, { ...framed(await placeOf(page, '.line', 1)), text: '' });
      assert.equal(o.details, null, 'ファイル１ holds nothing');

      await press(page, 'ArrowDown');
      o = await overlay(page);
      const line2 = await placeOf(page, '.line', 2);
      assert.deepEqual(o.focus, { ...framed(line2), text: '' });
      const [comment, when] = o.details.text.split('\n');
      assert.equal(comment, '第一話　夏の朝');
      const m = /^保存 (\d{4})\/(\d\d)\/(\d\d) (\d\d):(\d\d)$/.exec(when);
      assert.ok(m, when);
      const shown = new Date(+m[1], m[2] - 1, +m[3], +m[4], +m[5]).getTime();
      assert.ok(Math.abs(shown - saved) < 2 * 60 * 1000, `${when} is when it was saved`);
      // Under the label, 4 pixels below it.
      assert.deepEqual([o.details.x, o.details.y], [line2.x, line2.y + line2.height - 1 + 4]);

      // The slot under the mouse comes first: an empty one shows nothing; the saved one its details.
      const empty = await controlPoint(page, 'line:5');
      await page.mouse.move(empty.x, empty.y);
      assert.equal((await overlay(page)).details, null);
      const full = await controlPoint(page, 'line:2');
      await page.mouse.move(full.x, full.y);
      assert.equal((await overlay(page)).details.text, o.details.text);

      // The title's slot labels: L shows them, the arrows move over both columns.
      await page.evaluate(() => window.kest.settled());
      await page.reload();
      await openReader(page, server.url);
      await press(page, 'l');
      assert.deepEqual((await overlay(page)).focus, { ...framed(await placeOf(page, '.label', 3)), text: '' });
      await press(page, 'ArrowRight');
      o = await overlay(page);
      const label = await placeOf(page, '.label', 4); // ファイル２
      assert.deepEqual(label, { x: 320, y: 96, width: 225, height: 33 });
      assert.deepEqual(o.focus, { ...framed(label), text: '' });
      assert.equal(o.details.text.split('\n')[0], '第一話　夏の朝');
      await press(page, 'Enter');
      assert.equal((await state(page)).currentPage, 1);
    } finally {
      await browser.close();
    }
  });

  test('rolls the wheel: down turns the page, up opens the backlog, whose arrows it then is', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'start');
      const stage = await controlPoint(page, 'line:4');
      await page.mouse.move(stage.x, stage.y);
      const roll = async (dy) => {
        await page.mouse.wheel(0, dy);
        await idle(page);
      };
      const texts = [await lines(page)];
      await roll(100);
      texts.push(await lines(page));
      // A touch pad's small steps add up to a notch.
      await roll(20);
      await roll(20);
      assert.equal((await state(page)).currentPage, 1);
      await roll(20);
      assert.equal((await state(page)).currentPage, 2);
      await roll(-100);
      assert.equal((await state(page)).m, 6);
      assert.deepEqual(await lines(page), texts[1]);
      await roll(-100);
      assert.deepEqual(await lines(page), texts[0]);
      await roll(100);
      assert.deepEqual(await lines(page), texts[1]);
    } finally {
      await browser.close();
    }
  });
});

describe('skip and auto on the page\'s timers', () => {
  let server;
  before(async () => {
    server = await serve(env.gameWeb);
  });
  after(async () => server.close());

  test('skips read pages while Ctrl is held, up to a page with choices, and not an unread page', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await press(page, 'Enter');
      for (let i = 0; i < 3; ++i) await press(page, 'Enter');
      assert.equal((await state(page)).currentPage, 3);

      // The pages read are kept: on the next visit they turn by themselves while Ctrl is held.
      await page.evaluate(() => window.kest.settled());
      await page.reload();
      await openReader(page, server.url);
      await press(page, 'Enter');
      await page.keyboard.down('Control');
      await page.waitForFunction(() => window.kest.state().currentPage === 3);
      await idle(page);
      assert.equal((await comforts(page)).autoTurnDue, null, 'page 3 has choices: skipping stops');
      assert.equal((await overlay(page)).mode.text, 'スキップ');
      await page.keyboard.up('Control');
      await idle(page);
      assert.equal((await overlay(page)).mode, null);

      // Page 4 is read for the first time: Tab does not skip it.
      await press(page, 'Digit1');
      assert.equal((await state(page)).currentPage, 4);
      await press(page, 'Tab');
      const s = await state(page);
      assert.equal(s.skipMode, false);
      assert.equal((await comforts(page)).autoTurnDue, null);
      assert.deepEqual(browser.errors, []);
    } finally {
      await browser.close();
    }
  });

  test('turns the page by itself after the engine\'s pause, which waits while the menu is open', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await press(page, 'Enter');
      await press(page, 'Enter'); // page 1
      await press(page, 'a');
      const due = (await comforts(page)).autoTurnDue;
      assert.ok(due && due.delay >= 1500, JSON.stringify(due));
      assert.equal((await overlay(page)).mode.text, 'オート');
      await press(page, 'Escape');
      assert.equal((await comforts(page)).autoTurnDue, null, 'the menu holds auto');
      await press(page, 'Escape');
      await page.waitForFunction(() => window.kest.state().currentPage === 2, null, { timeout: due.delay + 10000 });
      assert.equal((await state(page)).autoMode, true, 'and goes on on the next page');
      await press(page, 'a');
      assert.equal((await overlay(page)).mode, null);
    } finally {
      await browser.close();
    }
  });
});

describe('the volume and full screen', () => {
  test('the volume keys reach the synthesiser, show the level for a while and hold on the next visit', async () => {
    const server = await serve(env.gameWeb);
    const browser = await launch({ args: ['--autoplay-policy=no-user-gesture-required'] });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await press(page, 'Enter'); // page 0 plays its music; the synthesiser loads
      // The volume read back is the synthesiser's gain, once it is there.
      const ready = async () => {
        await page.waitForFunction(() => window.kest.musicStatus().synth !== 'loading', null, { timeout: 60000 });
        assert.equal((await page.evaluate(() => window.kest.musicStatus())).synth, 'ready');
      };
      await ready();
      assert.equal((await page.evaluate(() => window.kest.musicStatus())).volume, 1000);
      for (let i = 0; i < 3; ++i) await press(page, 'Minus');
      assert.equal((await page.evaluate(() => window.kest.musicStatus())).volume, 700);
      assert.equal((await overlay(page)).volume.text, '音量 7/10');
      await press(page, 'm');
      assert.equal((await page.evaluate(() => window.kest.musicStatus())).volume, 0);
      assert.equal((await overlay(page)).volume.text, 'ミュート');
      await press(page, 'm');
      // The level goes by itself.
      await page.waitForFunction(() => document.querySelectorAll('.comforts .indicator')[1].hidden);

      await page.evaluate(() => window.kest.settled());
      await page.reload();
      await openReader(page, server.url);
      await click(page, 'start');
      await ready();
      assert.equal((await page.evaluate(() => window.kest.musicStatus())).volume, 700);
      assert.equal((await overlay(page)).layer, false, 'kept, not shown');
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('F11 shows the stage alone between black bars; the browser\'s own way out is kept', async () => {
    const server = await serve(env.gameWeb);
    const browser = await launch({ viewport: { width: 1000, height: 600 } });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      const shown = () =>
        page.evaluate(() => {
          const r = document.querySelector('.stage').getBoundingClientRect();
          return {
            full: document.fullscreenElement?.id ?? null,
            setting: window.kest.comforts().settings.fullScreen,
            stage: [r.left, r.top, r.width, r.height].map(Math.round),
          };
        });
      await press(page, 'F11');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      // 600 rows high, 842 wide, centred.
      assert.deepEqual(await shown(), { full: 'screen', setting: true, stage: [79, 0, 842, 600] });
      await press(page, 'F11');
      await page.waitForFunction(() => document.fullscreenElement === null);
      assert.equal((await shown()).setting, false);

      await press(page, 'F11');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await page.evaluate(() => document.exitFullscreen()); // as the browser's Esc does
      await page.waitForFunction(() => !window.kest.comforts().settings.fullScreen);
      await press(page, 'F11');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      assert.equal((await shown()).setting, true, 'one press asks for it again');
    } finally {
      await browser.close();
      await server.close();
    }
  });
});
