// The reader's comforts in front of the page, drawn as the desktop draws them at the core's places
// and in its colours (the layout's comfort numbers): the keyboard focus' frame, スキップ / オート and
// the volume's level between the arrows, the keys' help (F1) and a slot's details. Each shows
// only while the engine or the pointer asks for it, so that a reader who never uses a comfort sees
// the page as it always was; only the help takes presses, and any press closes it.
import type { ComfortLayout, Comforts, Help, Rect, SlotDetails } from './core';
import { texts } from './texts';

export interface DetailsShown {
  anchor: Rect; // the slot's label, which the details stand under or over
  lines: string[];
}

// 0xAARRGGBB as CSS.
function colour(argb: number): string {
  const a = ((argb >>> 24) & 0xff) / 255;
  return `rgba(${(argb >>> 16) & 0xff}, ${(argb >>> 8) & 0xff}, ${argb & 0xff}, ${a.toFixed(4)})`;
}

function gothic(pixels: number, bold = false): string {
  return `${bold ? 'bold ' : ''}${pixels}px kest-gothic, "IPAPGothic", sans-serif`;
}

function div(parent: HTMLElement, className: string, style: Partial<CSSStyleDeclaration>): HTMLDivElement {
  const element = document.createElement('div');
  element.className = className;
  Object.assign(element.style, style);
  parent.appendChild(element);
  return element;
}

function px(n: number): string {
  return `${n}px`;
}

function two(n: number): string {
  return String(n).padStart(2, '0');
}

// A slot's details as the desktop words them: the saved page's comment, and when it was saved in
// the reader's own time.
export function detailsLines(details: SlotDetails): string[] {
  const lines: string[] = [];
  if (details.comment) lines.push(details.comment);
  if (details.saved !== null) {
    const d = new Date(details.saved);
    const date = `${d.getFullYear()}/${two(d.getMonth() + 1)}/${two(d.getDate())}`;
    lines.push(texts.saved(`${date} ${two(d.getHours())}:${two(d.getMinutes())}`));
  }
  return lines;
}

export class ComfortLayer {
  private readonly focus: HTMLDivElement;
  private readonly mode: HTMLDivElement;
  private readonly volume: HTMLDivElement;
  private readonly details: HTMLDivElement;
  private readonly help: HTMLDivElement;
  private detailsKey = '';

  // element covers the stage in front of everything.
  constructor(
    readonly element: HTMLDivElement,
    private readonly look: ComfortLayout,
    private readonly frame: { width: number; height: number },
    help: Help,
  ) {
    element.className = 'comforts';
    this.focus = div(element, 'focus', {
      border: `${px(look.focusPen)} solid ${colour(look.focusColour)}`,
      background: colour(look.focusFill),
      borderRadius: px(look.focusRadius + look.focusPen / 2),
    });
    const indicator = (side: Partial<CSSStyleDeclaration>) =>
      div(element, 'indicator', {
        ...side,
        top: px(look.indicatorTop),
        height: px(look.indicatorHeight),
        padding: `0 ${px(look.indicatorPadding)}`,
        borderRadius: px(look.indicatorRadius),
        background: colour(look.panel),
        font: gothic(look.indicatorPixels, true),
      });
    this.mode = indicator({ left: px(look.modeLeft) });
    this.volume = indicator({ right: px(frame.width - look.volumeRight - 1) });
    this.details = div(element, 'details', {
      padding: px(look.detailsPadding),
      borderRadius: px(look.detailsRadius),
      background: colour(look.panel),
      font: gothic(look.detailsPixels),
    });
    this.help = this.makeHelp(help);
    for (const e of [this.focus, this.mode, this.volume, this.details, this.help]) e.hidden = true;
    element.hidden = true;
  }

  private makeHelp(help: Help): HTMLDivElement {
    const look = this.look;
    const b = look.helpBox;
    const box = div(this.element, 'help', {
      left: px(b.x),
      top: px(b.y),
      width: px(b.width),
      height: px(b.height),
      borderRadius: px(look.helpRadius),
      background: colour(look.helpPanel),
    });
    const row = (text: string, x: number, y: number, width: number, height: number) => {
      const cell = div(box, 'help-cell', { left: px(x), top: px(y), width: px(width), height: px(height) });
      cell.textContent = text;
      return cell;
    };
    const heading = row(help.heading, look.helpIndent, look.helpTop, b.width, look.helpHeadingRow);
    heading.style.font = gothic(look.helpHeadingPixels, true);
    let y = look.helpTop + look.helpHeadingRow + look.helpHeadingGap;
    for (const line of help.lines) {
      const keys = row(line.keys, look.helpIndent, y, look.helpMeaning - look.helpIndent, look.helpRow);
      keys.style.color = colour(look.focusColour);
      row(line.meaning, look.helpMeaning, y, b.width - 1 - look.helpMeaning, look.helpRow);
      y += look.helpRow;
    }
    box.style.font = gothic(look.helpPixels);
    return box;
  }

  render(c: Comforts, focus: Rect | null, details: DetailsShown | null): void {
    const pen = this.look.focusPen;
    this.focus.hidden = !focus;
    if (focus) {
      // The pen runs outside the control, as the desktop's frame does.
      Object.assign(this.focus.style, {
        left: px(focus.x - 1.5 * pen),
        top: px(focus.y - pen),
        width: px(focus.width + 3 * pen),
        height: px(focus.height + 2 * pen),
      });
    }
    for (const [element, text] of [
      [this.mode, c.mode],
      [this.volume, c.volume],
    ] as const) {
      element.hidden = text === '';
      if (element.textContent !== text) element.textContent = text;
    }
    this.help.hidden = !c.help;
    this.showDetails(details);
    this.element.classList.toggle('taking', c.help);
    this.element.hidden = !focus && !c.mode && !c.volume && !c.help && !details;
  }

  // Under the label, or over it where the frame ends; always inside the frame.
  private showDetails(shown: DetailsShown | null): void {
    const key = shown ? JSON.stringify(shown) : '';
    if (key === this.detailsKey) return;
    this.detailsKey = key;
    const box = this.details;
    box.hidden = !shown;
    if (!shown) return;
    box.replaceChildren(
      ...shown.lines.map((line) => {
        const l = document.createElement('div');
        l.textContent = line;
        return l;
      }),
    );
    this.element.hidden = false;
    const width = box.offsetWidth;
    const height = box.offsetHeight;
    const a = shown.anchor;
    const gap = this.look.detailsGap;
    let top = a.y + a.height - 1 + gap;
    if (top + height > this.frame.height) top = a.y - gap - height + 1;
    const left = Math.max(Math.min(a.x, this.frame.width - width), 0);
    box.style.left = px(left);
    box.style.top = px(top);
  }
}
