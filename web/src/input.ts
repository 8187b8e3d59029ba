// The reader's mouse, touch and keys turned into engine events. While a page change is shown the
// input waits, as it waits in the desktop's blocked window, and is hit-tested when the change is
// over, so that it reaches the page the change led to.
import { Button } from './core';
import { WheelTurn, keyInput, keyOwner, type KeyInput, type WheelInput } from './keys';
import type { Control, View } from './view';

export type PointerInput = { button: number; x: number; y: number; time: number };
// What the page's timers and the browser tell the engine: a wait it asked for is over, or the
// page left full screen by the browser's own means.
export type SignalInput = {
  kind: 'signal';
  name: 'autoTurn' | 'hideVolumeIndicator' | 'fullScreenLeft';
};
export type RawInput =
  | ({ kind: 'down' } & PointerInput)
  | ({ kind: 'up' } & PointerInput)
  | KeyInput
  | WheelInput
  | SignalInput;

// What the input layer does to the reading.
export interface Target {
  press(control: Control, button: number): void; // a press that is not a double click's second
  release(control: Control, button: number): void;
  click(control: Control): void;
  key(input: KeyInput | WheelInput): void;
}

// The desktop's double click: a second press of the same button this soon and this near.
export const kDoubleClickMs = 400;
export const kDoubleClickDistance = 5;
// A touch held this long is a right click.
export const kLongPressMs = 500;
const kTouchSlop = 10;

function keyOf(c: Control): string {
  return 'index' in c ? `${c.kind}:${c.index}` : c.kind;
}

// Presses, releases and clicks with the desktop's rules: the control that took a press gets its
// release; a double click's second press is no press and its release no click; a click is a
// left release inside the control.
export class PressRules {
  private grab: { control: Control; element: Element } | null = null;
  private held = new Set<number>();
  private last: { button: number; x: number; y: number; time: number } | null = null;
  private afterDoubleClick = new Set<string>();

  constructor(
    private readonly view: View,
    private readonly target: Target,
  ) {}

  handle(input: Exclude<RawInput, SignalInput>): void {
    if (input.kind === 'down') this.down(input);
    else if (input.kind === 'up') this.up(input);
    else this.target.key(input);
  }

  private down(input: { button: number; x: number; y: number; time: number }): void {
    const last = this.last;
    const double =
      last !== null &&
      last.button === input.button &&
      input.time - last.time < kDoubleClickMs &&
      Math.abs(input.x - last.x) <= kDoubleClickDistance &&
      Math.abs(input.y - last.y) <= kDoubleClickDistance;
    // A third press starts anew.
    this.last = double ? null : input;
    if (this.held.size === 0) this.grab = this.view.controlAt(input.x, input.y);
    this.held.add(input.button);
    if (!this.grab) return;
    if (double) this.afterDoubleClick.add(keyOf(this.grab.control));
    else this.target.press(this.grab.control, input.button);
  }

  private up(input: { button: number; x: number; y: number }): void {
    if (!this.held.has(input.button)) return;
    this.held.delete(input.button);
    const grab = this.grab;
    if (this.held.size === 0) this.grab = null;
    if (!grab) return;
    const key = keyOf(grab.control);
    const after = this.afterDoubleClick.delete(key);
    const r = grab.element.getBoundingClientRect();
    const inside = input.x >= r.left && input.x < r.right && input.y >= r.top && input.y < r.bottom;
    this.target.release(grab.control, input.button);
    if (inside && input.button === Button.Left && !after) this.target.click(grab.control);
  }
}

function buttonOf(button: number): number {
  switch (button) {
    case 0:
      return Button.Left;
    case 1:
      return Button.Middle;
    case 2:
      return Button.Right;
    default:
      return Button.Other;
  }
}

// Listens on the page: mouse and pen presses as they are, a tap as a left click, a long press as a
// right click, keys by name. Each input goes to feed().
export function listen(stage: HTMLElement, feed: (input: RawInput) => void): void {
  const now = () => performance.now();
  type Touch = { x: number; y: number; timer: number; long: boolean; cancelled: boolean };
  const touches = new Map<number, Touch>();

  stage.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    // Keys go to the reading again, not to a save bar's button pressed before.
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    if (e.pointerType === 'touch') {
      const touch: Touch = { x: e.clientX, y: e.clientY, timer: 0, long: false, cancelled: false };
      touch.timer = window.setTimeout(() => {
        touch.long = true;
        feed({ kind: 'down', button: Button.Right, x: touch.x, y: touch.y, time: now() });
      }, kLongPressMs);
      touches.set(e.pointerId, touch);
      return;
    }
    stage.setPointerCapture(e.pointerId);
    feed({ kind: 'down', button: buttonOf(e.button), x: e.clientX, y: e.clientY, time: now() });
  });
  // A second mouse button pressed or released while another is held.
  stage.addEventListener('pointermove', (e) => {
    const touch = touches.get(e.pointerId);
    if (touch) {
      if (Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > kTouchSlop && !touch.long) {
        touch.cancelled = true;
        clearTimeout(touch.timer);
      }
      return;
    }
    if (e.button < 0) return;
    const bit = e.button === 1 ? 4 : e.button === 2 ? 2 : 1 << e.button;
    const kind = e.buttons & bit ? 'down' : 'up';
    feed({ kind, button: buttonOf(e.button), x: e.clientX, y: e.clientY, time: now() });
  });
  const end = (e: PointerEvent, cancelled: boolean) => {
    const touch = touches.get(e.pointerId);
    if (touch) {
      touches.delete(e.pointerId);
      clearTimeout(touch.timer);
      if (touch.long) {
        feed({ kind: 'up', button: Button.Right, x: touch.x, y: touch.y, time: now() });
      } else if (!touch.cancelled && !cancelled) {
        feed({ kind: 'down', button: Button.Left, x: touch.x, y: touch.y, time: now() });
        feed({ kind: 'up', button: Button.Left, x: e.clientX, y: e.clientY, time: now() });
      }
      return;
    }
    if (!cancelled)
      feed({ kind: 'up', button: buttonOf(e.button), x: e.clientX, y: e.clientY, time: now() });
  };
  stage.addEventListener('pointerup', (e) => end(e, false));
  stage.addEventListener('pointercancel', (e) => end(e, true));
  stage.addEventListener('contextmenu', (e) => e.preventDefault());
  let ctrlHeld = false;
  window.addEventListener('keydown', (e) => {
    const owner = keyOwner(e);
    if (owner === 'page') return;
    if (owner === 'reader') e.preventDefault();
    if (e.key === 'Control') ctrlHeld = true;
    feed(keyInput(e, 'key'));
  });
  window.addEventListener('keyup', (e) => {
    if (keyOwner(e) !== 'reader') return;
    if (e.key === 'Control') ctrlHeld = false;
    feed(keyInput(e, 'keyup'));
  });
  // Ctrl let go in another window never reaches this one: skipping must not go on for ever.
  window.addEventListener('blur', () => {
    if (!ctrlHeld) return;
    ctrlHeld = false;
    feed({ kind: 'keyup', key: 'Control', ctrl: false, alt: false, shift: false, repeat: false });
  });
  const wheel = new WheelTurn();
  stage.addEventListener(
    'wheel',
    (e) => {
      if (e.ctrlKey) return; // the browser's zoom
      e.preventDefault();
      const roll = wheel.roll(e);
      if (roll) feed({ kind: 'wheel', up: roll === 'up' });
    },
    { passive: false },
  );
}
