// The README's screenshots of the web reader: a desktop browser's window and a phone's, in
// headless Chromium on a web folder.
//   node web/screenshots.mjs WEBFOLDER OUTFOLDER
import { join } from 'node:path';
import { click, launch, menu, openReader, serve } from './tests/helpers.mjs';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: node web/screenshots.mjs WEBFOLDER OUTFOLDER');
  process.exit(2);
}

const server = await serve(folder);
try {
  const shots = [
    // A desktop window: the title screen, and page 5 with three characters.
    { name: 'web-title', viewport: { width: 1280, height: 800 }, steps: [] },
    {
      name: 'web-page',
      viewport: { width: 1280, height: 800 },
      steps: ['start', 'forward', 'forward', 'forward', 'line:6', 'line:6'],
    },
    // A phone held upright: a page, and the slot list with the export and import buttons.
    { name: 'web-phone-page', viewport: { width: 390, height: 844 }, touch: true, steps: ['start', 'forward', 'forward'] },
    { name: 'web-phone-slots', viewport: { width: 390, height: 844 }, touch: true, steps: ['start', 'menu', 'line:1'] },
  ];
  for (const shot of shots) {
    const browser = await launch({ viewport: shot.viewport, hasTouch: shot.touch ?? false });
    try {
      const page = await browser.context.newPage();
      await openReader(page, server.url);
      for (const step of shot.steps) await (step === 'menu' ? menu(page) : click(page, step));
      await page.screenshot({ path: join(out, `${shot.name}.png`) });
      console.log(join(out, `${shot.name}.png`));
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.close();
}
