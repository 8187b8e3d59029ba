// The reader's keyboard and wheel, named as the engine names its keys, for the engine's own key
// events: the page maps the browser's key names onto them and leaves what each does to the
// engine, so that both front ends' keys do the same.

export interface KeyInput {
  kind: 'key' | 'keyup';
  key: string; // the engine's name of the key
  ctrl: boolean;
  alt: boolean;
  shift: boolean;
  repeat: boolean;
}

export interface WheelInput {
  kind: 'wheel';
  up: boolean;
}

const named: Record<string, string> = {
  Enter: 'Enter',
  ' ': 'Space',
  Escape: 'Escape',
  Backspace: 'Backspace',
  Tab: 'Tab',
  ArrowUp: 'Up',
  ArrowDown: 'Down',
  ArrowLeft: 'Left',
  ArrowRight: 'Right',
  PageUp: 'PageUp',
  PageDown: 'PageDown',
  '+': 'Plus',
  '-': 'Minus',
  F1: 'F1',
  F11: 'F11',
  Control: 'Control',
};

// The engine's name of a browser key; 'Other' for a key it does not name.
export function keyName(e: Pick<KeyboardEvent, 'key' | 'code'>): string {
  if (named[e.key]) return named[e.key];
  // Digits and letters by the key's place, so that the reader's keyboard layout does not matter.
  const digit = /^(?:Digit|Numpad)([0-9])$/.exec(e.code);
  if (digit) return `Digit${digit[1]}`;
  const letter = /^Key([AHLM])$/.exec(e.code);
  if (letter) return letter[1];
  if (e.code === 'NumpadAdd') return 'Plus';
  if (e.code === 'NumpadSubtract') return 'Minus';
  return 'Other';
}

// Keys the page leaves to the browser: none is pressed in a text box, and the browser's own
// shortcuts (reload, developer tools, zoom) keep working.
export function forBrowser(e: KeyboardEvent): boolean {
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement) return true;
  if ((e.ctrlKey || e.metaKey) && e.key !== 'Control' && !/^(?:Digit|Key[AHLM])/.test(e.code))
    return true;
  return e.key === 'F5' || e.key === 'F12';
}

export function keyInput(e: KeyboardEvent, kind: 'key' | 'keyup'): KeyInput {
  return {
    kind,
    key: keyName(e),
    ctrl: e.ctrlKey,
    alt: e.altKey,
    shift: e.shiftKey,
    repeat: e.repeat,
  };
}
