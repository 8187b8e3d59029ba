// All saves of a story to one zip file and back: the files as they lie in the desktop's save/
// folder, so that an export also unpacks into a desktop game folder.
import { unzipSync, zipSync } from 'fflate';
import type { Reader } from './core';

export function exportSaves(reader: Reader): Uint8Array {
  const list = reader.readerFiles();
  const files: Record<string, Uint8Array> = {};
  for (let i = 0; i + 1 < list.length; i += 2) files[list[i] as string] = list[i + 1] as Uint8Array;
  return zipSync(files, { level: 0 });
}

// The reader's files in an export, put into the reading; the number of save files taken (the
// pages seen and the settings go with them uncounted), or -1 for a file that is no zip. Only the
// files the reader writes are taken; anything else in the zip is left out.
export function importSaves(reader: Reader, zip: Uint8Array): number {
  let entries: Record<string, Uint8Array>;
  try {
    entries = unzipSync(zip, { filter: (f) => f.originalSize <= 65536 });
  } catch {
    return -1;
  }
  let taken = 0;
  for (const [name, bytes] of Object.entries(entries)) {
    const path = name.startsWith('save/') ? name : `save/${name}`;
    if (reader.importFile(path, bytes) && /\/flag[0-8]\.DAT$/.test(path)) ++taken;
  }
  return taken;
}

export function download(bytes: Uint8Array, name: string): void {
  const url = URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/zip' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
