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
  // "+" shares its key with "=" on many keyboards.
  '=': 'Plus',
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

// Who a key press belongs to:
// - 'reader': a key the engine uses; the browser's own action for it is prevented;
// - 'browser': the browser's shortcuts (Ctrl and Alt with a key, Ctrl+1..3 among them, as the
//   stage already fits the window, F5, F12, ...) and keys the engine has no use for; the engine
//   still hears of the press as a key it does not name, which closes the help and tells it
//   that Ctrl went with another key rather than being held to skip;
// - 'page': a key pressed on the save bar's buttons, or with the system's own modifier.
export function keyOwner(e: KeyboardEvent): 'reader' | 'browser' | 'page' {
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement) return 'page';
  if (e.metaKey) return 'page';
  if (e.key === 'Control') return 'reader';
  if (e.ctrlKey) return 'browser';
  if (e.altKey) return e.key === 'Enter' ? 'reader' : 'browser';
  return keyName(e) === 'Other' ? 'browser' : 'reader';
}

export function keyInput(e: KeyboardEvent, kind: 'key' | 'keyup'): KeyInput {
  return {
    kind,
    key: keyOwner(e) === 'reader' ? keyName(e) : 'Other',
    ctrl: e.ctrlKey,
    alt: e.altKey,
    shift: e.shiftKey,
    repeat: e.repeat,
  };
}

// Fine-grained wheels and touch pads add up to whole notches, as on the desktop; browsers give a
// mouse's notch as 50 to 120 pixels, or as lines or a page. One event turns one notch at most.
const kNotch: Record<number, number> = { 0: 50, 1: 1, 2: 1 };

export class WheelTurn {
  private turn = 0;

  // The roll of one wheel event: 'up', 'down' or nothing yet.
  roll(e: Pick<WheelEvent, 'deltaY' | 'deltaMode'>): 'up' | 'down' | null {
    if (e.deltaY === 0) return null;
    // A turn the other way starts afresh.
    if (Math.sign(e.deltaY) !== Math.sign(this.turn)) this.turn = 0;
    this.turn += e.deltaY;
    if (Math.abs(this.turn) < (kNotch[e.deltaMode] ?? 1)) return null;
    const up = this.turn < 0;
    this.turn = 0;
    return up ? 'up' : 'down';
  }
}
