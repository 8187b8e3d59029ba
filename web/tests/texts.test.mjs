// The web folder's fonts are subset to the story's characters and to reader-texts.txt: every
// character the page itself shows must be there, or it shows empty boxes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const here = new URL('../', import.meta.url);
const listed = new Set(readFileSync(new URL('reader-texts.txt', here), 'utf8'));

function missing(text) {
  return [...new Set(text)].filter((c) => c.codePointAt(0) > 0x7e && !listed.has(c));
}

test('every character of the page and of its script is in reader-texts.txt', () => {
  const html = readFileSync(new URL('index.html', here), 'utf8').replace(/<[^>]*>/g, '');
  assert.deepEqual(missing(html), []);
  const script = readFileSync(new URL('src/texts.ts', here), 'utf8');
  const strings = [...script.matchAll(/'([^']*)'|`([^`]*)`/g)].map((m) => m[1] ?? m[2]).join('');
  assert.ok(strings.includes('始める'));
  assert.deepEqual(missing(strings), []);
});
