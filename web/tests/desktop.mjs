// What the desktop's engine shows for a folder, through kest_engine_frames: the frame and the
// nine lines after each step.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { env } from './helpers.mjs';

export function desktopFrames(folder, steps) {
  const out = mkdtempSync(join(tmpdir(), 'kest-frames-'));
  try {
    execFileSync(env.engineFrames, [folder, out, ...steps], { stdio: ['ignore', 'ignore', 'inherit'] });
    return steps.map((_, i) => ({
      rgba: readFileSync(join(out, `${i}.rgba`)),
      lines: readFileSync(join(out, `${i}.txt`), 'utf8').split('\n').slice(0, 9),
    }));
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}
