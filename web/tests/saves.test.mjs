// The reader's saves leave the browser as a zip of the desktop's save/ files and come back in
// another browser.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { click, env, launch, menu, openReader, serve, state, view } from './helpers.mjs';

test('exports every save to a zip file and imports it into a fresh browser', async () => {
  const server = await serve(env.gameWeb);
  const work = mkdtempSync(join(tmpdir(), 'kest-saves-'));
  try {
    let saved;
    const zip = join(work, 'saves.zip');
    {
      const browser = await launch();
      try {
        const page = await browser.context.newPage();
        await openReader(page, server.url);
        await click(page, 'start');
        await click(page, 'forward');
        await menu(page);
        await click(page, 'line:1');
        await click(page, 'line:2'); // slot 2
        saved = await state(page);
        await click(page, 'line:7'); // slot 7, the same page
        assert.equal(await page.locator('#savebar').isVisible(), true);
        const download = page.waitForEvent('download');
        await page.locator('#export').click();
        await (await download).saveAs(zip);
        assert.equal(await page.locator('#savestatus').textContent(), 'セーブを書き出しました');
      } finally {
        await browser.close();
      }
    }
    // The zip holds the desktop's files, byte for byte: a slot is 56 bytes, page first; the pages
    // seen go with them.
    const listing = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
    assert.deepEqual(listing.sort(), ['save/flag2.DAT', 'save/flag7.DAT', 'save/seen.DAT']);
    const slot = execFileSync('unzip', ['-p', zip, 'save/flag2.DAT']);
    assert.equal(slot.length, 56);
    assert.equal(slot.readInt16LE(0), saved.currentPage);

    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      await click(page, 'continue');
      // A file that is no zip is refused with a message; the export is taken.
      writeFileSync(join(work, 'notes.zip'), 'not a zip');
      await page.locator('#importfile').setInputFiles(join(work, 'notes.zip'));
      await page.waitForFunction(() => document.getElementById('savestatus').textContent !== '');
      assert.equal(await page.locator('#savestatus').textContent(), 'このファイルは読み込めません');
      await page.locator('#importfile').setInputFiles(zip);
      await page.waitForFunction(() => document.getElementById('savestatus').textContent.includes('2件'));
      await click(page, 'slot:1'); // ファイル２
      const loaded = await state(page);
      assert.equal(loaded.currentPage, saved.currentPage);
      assert.equal((await view(page)).titleShown, false);
      // Imported saves are kept like the reader's own: they are there after a reload.
      await page.reload();
      await openReader(page, server.url);
      await click(page, 'continue');
      await click(page, 'slot:6'); // ファイル７
      assert.equal((await state(page)).currentPage, saved.currentPage);
    } finally {
      await browser.close();
    }
  } finally {
    await server.close();
    rmSync(work, { recursive: true, force: true });
  }
});
