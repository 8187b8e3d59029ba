// The engine's screen model drawn in the page: the frame on a canvas, the nine lines, the arrows
// and the title screen as elements over it, at the core's places, the whole scaled to the window.
import { ComfortLayer, detailsLines, type DetailsShown } from './comforts';
import type { Comforts, Help, Layout, PictureView, Reader, ReaderView, Rect } from './core';
import { texts } from './texts';

// Which control an element stands for, as the input layer hit-tests it.
export type Control =
  | { kind: 'window' }
  | { kind: 'line'; index: number }
  | { kind: 'forward' }
  | { kind: 'back' }
  | { kind: 'title' }
  | { kind: 'start' }
  | { kind: 'continue' }
  | { kind: 'heading' }
  | { kind: 'slot'; index: number }
  | { kind: 'help' };

const controls = new WeakMap<Element, Control>();

function place(element: HTMLElement, r: Rect): void {
  element.style.left = `${r.x}px`;
  element.style.top = `${r.y}px`;
  element.style.width = `${r.width}px`;
  element.style.height = `${r.height}px`;
}

function make<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className: string,
  parent: HTMLElement,
  control?: Control,
): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  element.className = className;
  parent.appendChild(element);
  if (control) controls.set(element, control);
  return element;
}

// The module's pixels as image data, without a copy: put on a canvas at once, before the next
// call into the module can move its memory.
function imageData(rgba: Uint8Array, width: number, height: number): ImageData {
  const pixels = new Uint8ClampedArray(rgba.buffer as ArrayBuffer, rgba.byteOffset, rgba.length);
  return new ImageData(pixels, width, height);
}

function drawPicture(canvas: HTMLCanvasElement, picture: PictureView): void {
  canvas.width = picture.width;
  canvas.height = picture.height;
  if (picture.width === 0) return;
  canvas.getContext('2d')!.putImageData(imageData(picture.rgba, picture.width, picture.height), 0, 0);
}

export class View {
  readonly stage: HTMLDivElement;
  readonly frame: HTMLCanvasElement;
  private readonly lines: HTMLDivElement[] = [];
  private readonly arrows: HTMLCanvasElement[] = [];
  private readonly title: HTMLDivElement;
  private readonly titleCanvas: HTMLCanvasElement;
  private readonly start: HTMLDivElement;
  private readonly cont: HTMLDivElement;
  private readonly heading: HTMLDivElement;
  private readonly slots: HTMLDivElement[] = [];
  private readonly lineIndent: number;
  private readonly comforts: ComfortLayer;
  private shown: ReaderView | null = null;
  private reader: Reader | null = null;
  private hovered: Element | null = null; // under a mouse or a pen, not a finger
  private arrowShown = [-1, -1];
  // What the engine's comforts were at the last render.
  comfortsShown: Comforts | null = null;

  constructor(
    private readonly root: HTMLElement,
    private readonly layout: Layout,
    help: Help,
  ) {
    this.stage = make('div', 'stage', root, { kind: 'window' });
    this.stage.style.width = `${layout.width}px`;
    this.stage.style.height = `${layout.height}px`;
    this.stage.style.setProperty('--line-px', `${layout.linePixels}px`);
    this.stage.style.setProperty('--label-px', `${layout.titleLabelPixels}px`);

    this.frame = make('canvas', 'frame', this.stage);
    this.frame.width = layout.width;
    this.frame.height = layout.height;
    this.frame.setAttribute('aria-hidden', 'true');

    // Creation order is stacking order, as on the desktop: the lines and arrows, then the title
    // picture in front of them.
    const lines = make('div', 'lines', this.stage);
    lines.setAttribute('aria-live', 'polite');
    lines.setAttribute('aria-atomic', 'true');
    layout.lines.forEach((r, index) => {
      const line = make('div', 'line', lines, { kind: 'line', index });
      place(line, r);
      this.lines.push(line);
    });
    // A bordered line indents its text by half an "x", as the desktop's framed labels do.
    this.lineIndent = Math.round(this.measure('x', `bold ${layout.linePixels}px kest-mincho`) / 2);

    for (const [r, kind] of [
      [layout.forward, 'forward'],
      [layout.back, 'back'],
    ] as const) {
      const arrow = make('canvas', 'arrow', this.stage, { kind });
      arrow.style.left = `${r.x}px`;
      arrow.style.top = `${r.y}px`;
      arrow.width = arrow.height = layout.emptyArrowSide;
      arrow.setAttribute('aria-hidden', 'true');
      this.arrows.push(arrow);
    }

    this.title = make('div', 'title', this.stage, { kind: 'title' });
    this.titleCanvas = make('canvas', 'title-picture', this.title);
    this.titleCanvas.setAttribute('aria-hidden', 'true');
    const label = (text: string, r: Rect, className: string, control: Control) => {
      const element = make('div', `label ${className}`, this.title, control);
      element.textContent = text;
      place(element, r);
      return element;
    };
    this.start = label(texts.start, layout.start, 'system', { kind: 'start' });
    this.cont = label(texts.continue, layout.continue, 'system', { kind: 'continue' });
    this.heading = label(texts.heading, layout.heading, 'white', { kind: 'heading' });
    layout.slots.forEach((r, index) => {
      this.slots.push(label(texts.slots[index], r, 'white', { kind: 'slot', index }));
    });

    this.comforts = new ComfortLayer(
      make('div', 'comforts', this.stage, { kind: 'help' }),
      layout.comfort,
      layout,
      help,
    );
    // A slot label pointed at shows its slot's details.
    this.stage.addEventListener('pointerover', (e) => {
      this.hover(e.pointerType === 'touch' ? null : (e.target as Element));
    });
    this.stage.addEventListener('pointerleave', () => this.hover(null));
  }

  private hover(element: Element | null): void {
    if (element === this.hovered) return;
    this.hovered = element;
    if (this.reader && this.shown) this.renderComforts(this.reader, this.shown);
  }

  private measure(text: string, font: string): number {
    const context = document.createElement('canvas').getContext('2d')!;
    context.font = font;
    return context.measureText(text).width;
  }

  // Brings every element in line with the engine; pictures are copied only when they changed.
  render(reader: Reader): ReaderView {
    const v = reader.view();
    const old = this.shown;
    if (!old || old.screenRevision !== v.screenRevision) {
      this.frame
        .getContext('2d')!
        .putImageData(imageData(reader.frame(), this.layout.width, this.layout.height), 0, 0);
    }
    v.lines.forEach((line, i) => {
      const was = old?.lines[i];
      if (was && was.text === line.text && was.border === line.border && was.centred === line.centred)
        return;
      const element = this.lines[i];
      element.textContent = line.text;
      element.classList.toggle('border', line.border);
      element.classList.toggle('centred', line.centred);
      element.style.paddingLeft = line.border && !line.centred ? `${this.lineIndent}px` : '';
    });
    [v.forward, v.back].forEach((arrow, a) => {
      if (this.arrowShown[a] !== arrow.picture) {
        this.arrowShown[a] = arrow.picture;
        const picture = reader.arrowPicture(arrow.picture);
        // A box without a picture shows nothing and keeps its size, to be pressed all the same.
        if (picture && picture.width > 0) drawPicture(this.arrows[a], picture);
        else this.arrows[a].getContext('2d')!.clearRect(0, 0, this.arrows[a].width, this.arrows[a].height);
      }
      this.arrows[a].hidden = !arrow.shown;
    });
    if (!old || old.titleRevision !== v.titleRevision) {
      const picture = reader.titlePicture();
      drawPicture(this.titleCanvas, picture);
      this.title.style.width = `${picture.width}px`;
      this.title.style.height = `${picture.height}px`;
    }
    this.title.hidden = !v.titleShown;
    this.start.hidden = !v.startShown;
    this.cont.hidden = !v.continueShown;
    this.heading.hidden = !v.headingShown;
    v.slotsShown.forEach((shown, i) => (this.slots[i].hidden = !shown));
    this.shown = v;
    this.reader = reader;
    this.renderComforts(reader, v);
    return v;
  }

  private renderComforts(reader: Reader, v: ReaderView): void {
    const c = reader.comforts();
    this.comfortsShown = c;
    const layout = this.layout;
    let focus: Rect | null = null;
    let focusedSlot = 0;
    if (c.focusedLine >= 0) {
      focus = layout.lines[c.focusedLine];
      focusedSlot = reader.slotAtLine(c.focusedLine);
    } else if (c.focusedSlotLabel >= 0) {
      focus = layout.slots[c.focusedSlotLabel];
      focusedSlot = c.focusedSlotLabel + 1;
    }
    // The slot under the pointer, else the one the keyboard focus is on.
    let slot = 0;
    let anchor: Rect | null = null;
    const pointed = this.hovered ? this.controlOf(this.hovered) : null;
    if (pointed?.kind === 'line' && reader.slotAtLine(pointed.index) !== 0) {
      slot = reader.slotAtLine(pointed.index);
      anchor = layout.lines[pointed.index];
    } else if (pointed?.kind === 'slot' && v.titleShown && v.slotsShown[pointed.index]) {
      slot = pointed.index + 1;
      anchor = layout.slots[pointed.index];
    }
    if (slot === 0 && focusedSlot !== 0) {
      slot = focusedSlot;
      anchor = focus;
    }
    const details = slot !== 0 ? reader.slotDetails(slot) : null;
    const lines = details ? detailsLines(details) : [];
    const shown: DetailsShown | null = anchor && lines.length > 0 ? { anchor, lines } : null;
    this.comforts.render(c, focus, shown);
  }

  private controlOf(element: Element): Control | null {
    for (let e: Element | null = element; e && e !== this.stage; e = e.parentElement) {
      const control = controls.get(e);
      if (control) return control;
    }
    return null;
  }

  // The control at a point of the page: the topmost shown control of the stage there.
  controlAt(clientX: number, clientY: number): { control: Control; element: Element } | null {
    for (let e = document.elementFromPoint(clientX, clientY); e; e = e.parentElement) {
      const control = controls.get(e);
      if (control) return { control, element: e };
      if (e === this.stage) break;
    }
    return null;
  }

  // Scales the stage to the window's size, keeping its aspect ratio, with room below for the bar;
  // in full screen the stage alone, centred between black bars.
  fit(barHeight: number): void {
    const full = this.isFullScreen();
    const width = window.innerWidth;
    const height = Math.max(window.innerHeight - (full ? 0 : barHeight), 1);
    const scale = Math.min(width / this.layout.width, height / this.layout.height);
    if (full) {
      const x = (width - this.layout.width * scale) / 2;
      const y = (height - this.layout.height * scale) / 2;
      this.stage.style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
      return;
    }
    this.stage.style.transform = `scale(${scale})`;
    this.root.style.width = `${this.layout.width * scale}px`;
    this.root.style.height = `${this.layout.height * scale}px`;
  }

  isFullScreen(): boolean {
    return document.fullscreenElement === this.root;
  }

  // Enters or leaves full screen; false where the browser has none for the page or refuses it
  // (outside a reader's gesture, for one).
  async setFullScreen(on: boolean): Promise<boolean> {
    if (on === this.isFullScreen()) return true;
    try {
      if (!on) await document.exitFullscreen();
      else if (document.fullscreenEnabled && this.root.requestFullscreen)
        await this.root.requestFullscreen({ navigationUI: 'hide' });
      else return false;
      return true;
    } catch {
      return false;
    }
  }
}
