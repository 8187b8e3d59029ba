// Pictures decoded by the browser and handed to the engine as pixels. The engine decodes
// synchronously, so every picture is decoded ahead; the core first refuses what the desktop
// refuses (a file cut short is no picture), so both front ends show the same files.
import type { Reader } from './core';

async function pixelsOf(bytes: Uint8Array): Promise<ImageData> {
  const bitmap = await createImageBitmap(new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'image/bmp' }), {
    colorSpaceConversion: 'none',
    premultiplyAlpha: 'none',
  });
  try {
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { willReadFrequently: true })!;
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  } finally {
    bitmap.close();
  }
}

export async function decodePicture(reader: Reader, path: string, bytes: Uint8Array): Promise<void> {
  if (!reader.pictureWanted(path)) return;
  let data: ImageData | null = null;
  try {
    data = await pixelsOf(bytes);
  } catch {
    data = null; // no picture the browser can read: as a file the desktop cannot read
  }
  if (data) reader.addDecoded(path, data.width, data.height, data.data);
  else reader.addDecoded(path, 0, 0, new Uint8Array(0));
}
