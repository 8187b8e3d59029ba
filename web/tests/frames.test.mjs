// The frame the web reader shows equals, pixel for pixel, the frame kestrun's engine composes for
// the same page: the same engine, the pictures decoded by the browser on one side and by Qt on
// the other, the pages reached by the same events.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { desktopFrames } from './desktop.mjs';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  click, env, framePixels, launch, lines, menu, openReader, scratchCopy, serve,
} from './helpers.mjs';

// Title picture as page 0, a character in the centre, two and three characters, new and same
// backgrounds (wiped and not), the text hidden and shown again, choices taken.
const steps = [
  'start', 'forward', 'forward', 'forward', 'line:6', 'line:6', 'forward',
  'menu', 'line:3', 'menu', 'line:6', 'forward',
];

async function press(page, step) {
  if (step === 'menu') return menu(page);
  return click(page, step);
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.min(a.length, b.length); ++i)
    if (a[i] !== b[i]) {
      const pixel = Math.floor(i / 4);
      return `first difference at x ${pixel % 640}, y ${Math.floor(pixel / 640)}`;
    }
  return `sizes ${a.length} and ${b.length}`;
}

async function compare(game, gameWeb, steps, distinct) {
  const expected = desktopFrames(game, steps);
  const server = await serve(gameWeb);
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await openReader(page, server.url);
    const seen = new Set();
    for (const [i, step] of steps.entries()) {
      await press(page, step);
      const shown = await framePixels(page);
      assert.ok(shown.equals(expected[i].rgba), `step ${i} (${step}): ${firstDifference(shown, expected[i].rgba)}`);
      assert.deepEqual(await lines(page), expected[i].lines, `step ${i} (${step})`);
      seen.add(shown.toString('base64'));
    }
    // The steps show different pictures, so that equal frames mean something.
    assert.ok(seen.size >= distinct, `only ${seen.size} different frames`);
  } finally {
    await browser.close();
    await server.close();
  }
}

test('the browser shows the frames kestrun composes for the same pages', async () => {
  await compare(env.game, env.gameWeb, steps, 8);
});

test('both refuse and keep the same pictures: one missing, one cut short', async () => {
  const game = scratchCopy(env.game);
  const web = scratchCopy(env.gameWeb);
  try {
    for (const folder of [game.dir, web.dir]) {
      // Page 1's background is gone: the title picture stays; page 2's left character is cut.
      rmSync(join(folder, 'gra/bg2.bmp'));
      const ch1 = readFileSync(join(folder, 'gra/ch1.bmp'));
      writeFileSync(join(folder, 'gra/ch1.bmp'), ch1.subarray(0, ch1.length - 100));
    }
    await compare(game.dir, web.dir, ['start', 'forward', 'forward', 'forward'], 3);
  } finally {
    game.remove();
    web.remove();
  }
});
