// Builds the reader's files into OUTDIR: the page, its script (type-checked, then bundled by
// esbuild), its style, the music's script and the FluidSynth worklet from npm.
//   node build.mjs OUTDIR
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error('usage: node build.mjs OUTDIR');
  process.exit(2);
}

const tsc = spawnSync(process.execPath, [join(here, 'node_modules/typescript/bin/tsc'), '-p', here], {
  stdio: 'inherit',
});
if (tsc.status !== 0) process.exit(1);

mkdirSync(join(out, 'music'), { recursive: true });
await esbuild.build({
  entryPoints: { reader: join(here, 'src/main.ts'), synth: join(here, 'src/synth.ts') },
  bundle: true,
  format: 'esm',
  target: 'es2020',
  minify: true,
  legalComments: 'none',
  outdir: out,
  logLevel: 'warning',
});

const copies = [
  ['index.html', 'index.html'],
  ['reader.css', 'reader.css'],
  ['node_modules/js-synthesizer/externals/libfluidsynth-2.4.6.js', 'music/libfluidsynth.js'],
  ['node_modules/js-synthesizer/externals/LICENSE.fluidsynth.txt', 'music/LICENSE.fluidsynth.txt'],
  ['node_modules/js-synthesizer/dist/js-synthesizer.worklet.min.js', 'music/js-synthesizer.worklet.js'],
  ['node_modules/js-synthesizer/LICENSE', 'music/LICENSE.js-synthesizer.txt'],
];
for (const [from, to] of copies) copyFileSync(join(here, from), join(out, to));
