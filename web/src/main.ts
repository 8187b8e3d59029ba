// The web reader: the story folder that kestweb laid out, read by the engine compiled for the
// browser, drawn in the page and driven by the reader's mouse, touch and keys.
import { loadCore, type Comforts, type Reader, type ReaderState, type ReaderView, type TimerDue } from './core';
import { PressRules, listen, type RawInput, type SignalInput, type Target } from './input';
import type { KeyInput, WheelInput } from './keys';
import { Music } from './music';
import { decodePicture } from './pictures';
import { download, exportSaves, importSaves } from './saves';
import { Storage } from './storage';
import { texts } from './texts';
import { View, type Control } from './view';

// What kestweb writes beside the page: the story's name and every file of its folder.
interface Manifest {
  format: number;
  folder: string;
  title: string;
  files: string[]; // date/, gra/ and bgm/ files, relative to the page
}

// Files the title screen needs; everything else is fetched and decoded while it is shown.
function neededFirst(path: string): boolean {
  return (
    path.startsWith('date/') ||
    path === 'gra/title.bmp' ||
    path === 'gra/amikake.bmp' ||
    /^gra\/yazirus[1-4]\.bmp$/.test(path)
  );
}

async function fetchBytes(path: string): Promise<Uint8Array | null> {
  try {
    const r = await fetch(path.split('/').map(encodeURIComponent).join('/'));
    return r.ok ? new Uint8Array(await r.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

// Saves belong to the story at this place: its folder's name and the page's address without the
// file name, so that two stories on one site keep their saves apart and a story put up again in
// a new version keeps its readers' saves.
function storyKey(manifest: Manifest): string {
  const here = new URL('./', document.baseURI);
  return `${here.pathname}|${manifest.folder}`;
}

function fail(message: string): void {
  const page = document.getElementById('message')!;
  page.textContent = message;
  page.hidden = false;
  document.getElementById('reader')!.hidden = true;
}

class WebReader implements Target {
  private readonly queue: RawInput[] = [];
  private busy = false;
  private ended = false;
  private loopTimer = 0;
  private idleWaiters: (() => void)[] = [];
  private work = 0;
  // The handling of the last inputs that came together (a click's press and release): the time
  // at work, and the time until the page change they started was shown.
  lastInput = { work: 0, wall: 0 };
  private readonly rules: PressRules;
  private shown: ReaderView;
  // The engine's waits, each timed until it sends its event.
  private readonly waits = {
    autoTurn: { timer: 0, serial: -1 },
    hideVolumeIndicator: { timer: 0, serial: -1 },
  };
  private gestured = false;
  private fullAsked = false; // full screen as the page last asked the browser for it

  constructor(
    private readonly reader: Reader,
    private readonly screen: View,
    private readonly music: Music,
    private readonly storage: Storage,
    private readonly manifest: Manifest,
    private ready: Promise<void>,
  ) {
    this.rules = new PressRules(screen, this);
    this.shown = screen.render(reader);
    this.setUpBar();
    document.addEventListener('fullscreenchange', () => {
      // Left by the browser's own means (its Esc key): the reader's setting follows.
      if (!screen.isFullScreen() && this.fullAsked) {
        this.fullAsked = false;
        this.feed({ kind: 'signal', name: 'fullScreenLeft' });
      }
    });
  }

  feed(input: RawInput): void {
    if (this.ended) return;
    if (input.kind === 'down' || input.kind === 'key') {
      // A gesture: the browser allows sound and full screen from now on.
      this.gestured = true;
      void this.music.unlock();
    }
    this.queue.push(input);
    void this.pump();
  }

  // Handles the waiting input in order; a page change is played to its end, with its pauses,
  // before the next input is hit-tested.
  private async pump(): Promise<void> {
    if (this.busy) return;
    this.busy = true;
    await this.ready;
    const start = performance.now();
    this.work = 0;
    while (this.queue.length > 0 && !this.ended) {
      const input = this.queue.shift()!;
      this.timed(() => (input.kind === 'signal' ? this.signal(input) : this.rules.handle(input)));
      await this.afterEvent();
    }
    this.lastInput = { work: this.work, wall: performance.now() - start };
    this.busy = false;
    if (this.queue.length === 0) this.idleWaiters.splice(0).forEach((w) => w());
  }

  private async afterEvent(): Promise<void> {
    this.timed(() => this.show());
    while (!this.ended && this.reader.transitionPending()) {
      const pause = this.reader.nextPause();
      await new Promise((r) => setTimeout(r, pause));
      this.timed(() => {
        this.reader.nextFrame();
        this.show();
      });
    }
  }

  // The time the page spends on an input, apart from the pauses of the change it starts.
  private timed(step: () => void): void {
    const start = performance.now();
    step();
    this.work += performance.now() - start;
  }

  private show(): void {
    if (this.reader.ended()) {
      this.end();
      return;
    }
    this.shown = this.screen.render(this.reader);
    this.updateLoop();
    this.updateBar();
    this.followComforts(this.screen.comfortsShown!);
  }

  private signal(input: SignalInput): void {
    const r = this.reader;
    if (input.name === 'autoTurn') r.autoTurn();
    else if (input.name === 'hideVolumeIndicator') r.hideVolumeIndicator();
    else r.fullScreenLeft();
  }

  // The engine's waits on the page's timers, and full screen as the reader's setting asks.
  private followComforts(c: Comforts): void {
    this.arm('autoTurn', c.autoTurnDue);
    this.arm('hideVolumeIndicator', c.volumeIndicatorDue);
    const wanted = c.settings.fullScreen;
    // The browser allows full screen only in a gesture; a setting kept from an earlier visit
    // waits for the reader's first one.
    if (wanted === this.fullAsked || !this.gestured) return;
    this.fullAsked = wanted;
    void this.screen.setFullScreen(wanted).then((done) => {
      if (!done && wanted && this.fullAsked) {
        this.fullAsked = false;
        this.feed({ kind: 'signal', name: 'fullScreenLeft' });
      }
    });
  }

  // Starts the timer for a wait the engine asks for, unless it is timing that wait already.
  private arm(name: keyof WebReader['waits'], due: TimerDue | null): void {
    const wait = this.waits[name];
    if (due && wait.timer && wait.serial === due.serial) return;
    clearTimeout(wait.timer);
    wait.timer = 0;
    if (!due) return;
    wait.serial = due.serial;
    wait.timer = window.setTimeout(() => {
      wait.timer = 0;
      this.feed({ kind: 'signal', name });
    }, due.delay);
  }

  // The engine's 50 ms music timer; a tick that falls in a page change waits for its end, as on
  // the desktop, and ticks never pile up.
  private updateLoop(): void {
    if (this.shown.bgmTimer && !this.loopTimer) {
      this.loopTimer = window.setInterval(() => {
        if (this.busy || this.ended) return;
        this.reader.loopMusic();
        this.show();
      }, 50);
    } else if (!this.shown.bgmTimer && this.loopTimer) {
      clearInterval(this.loopTimer);
      this.loopTimer = 0;
    }
  }

  // --- Target: the reader's input on the controls -----------------------------------------
  press(control: Control, button: number): void {
    const r = this.reader;
    switch (control.kind) {
      case 'window':
        return r.toggleMenu(button);
      case 'line':
        return r.linePress(control.index, button);
      case 'forward':
        return r.forwardArrowPress();
      case 'back':
        return r.backArrowPress();
      case 'help':
        return r.closeHelp();
      default:
        return; // the title screen's controls act on a click
    }
  }

  release(control: Control): void {
    if (control.kind === 'forward') this.reader.forwardArrowRelease();
    else if (control.kind === 'back') this.reader.backArrowRelease();
  }

  click(control: Control): void {
    const r = this.reader;
    switch (control.kind) {
      case 'title':
        return r.finishStory();
      case 'start':
        return r.startLabelClick();
      case 'continue':
        return r.continueLabelClick();
      case 'slot':
        return r.slotLabelClick(control.index);
      default:
        return;
    }
  }

  key(input: KeyInput | WheelInput): void {
    const r = this.reader;
    if (input.kind === 'wheel') r.wheelRoll(input.up);
    else if (input.kind === 'keyup') r.keyRelease(input.key);
    else r.keyPress(input.key, input.ctrl, input.alt, input.shift, input.repeat);
  }

  // --- The program's end -------------------------------------------------------------------
  private end(): void {
    if (this.ended) return;
    this.ended = true;
    this.queue.length = 0;
    clearInterval(this.loopTimer);
    for (const wait of Object.values(this.waits)) clearTimeout(wait.timer);
    this.music.silence();
    document.getElementById('reader')!.hidden = true;
    document.getElementById('ended')!.hidden = false;
    this.idleWaiters.splice(0).forEach((w) => w());
  }

  // --- Export and import of the saves, offered while a slot list is shown -------------------
  private setUpBar(): void {
    const bar = document.getElementById('savebar')!;
    const status = document.getElementById('savestatus')!;
    const file = document.getElementById('importfile') as HTMLInputElement;
    document.getElementById('export')!.addEventListener('click', async () => {
      await this.storage.settled();
      download(exportSaves(this.reader), `${this.manifest.folder}-saves.zip`);
      status.textContent = texts.exported;
    });
    document.getElementById('import')!.addEventListener('click', () => file.click());
    file.addEventListener('change', async () => {
      const chosen = file.files?.[0];
      file.value = '';
      if (!chosen) return;
      const taken = importSaves(this.reader, new Uint8Array(await chosen.arrayBuffer()));
      status.textContent =
        taken < 0 ? texts.importFailed : taken === 0 ? texts.nothingImported : texts.imported(taken);
    });
    bar.hidden = true;
  }

  private updateBar(): void {
    const v = this.shown;
    const slotList = v.titleShown ? v.headingShown : v.menuState === 3 || v.menuState === 4;
    const bar = document.getElementById('savebar')!;
    if (bar.hidden === slotList) {
      bar.hidden = !slotList;
      document.getElementById('savestatus')!.textContent = '';
    }
  }

  // --- For the page's own checks -----------------------------------------------------------
  state(): ReaderState {
    return this.reader.state();
  }
  view(): ReaderView {
    return this.reader.view();
  }
  comforts(): Comforts {
    return this.reader.comforts();
  }
  // Every file the reader wrote so far is in the browser's storage, to be there after a reload.
  settled(): Promise<void> {
    return this.storage.settled();
  }
  musicStatus(): ReturnType<Music['status']> {
    return this.music.status();
  }
  idle(): Promise<void> {
    if (!this.busy && this.queue.length === 0) return this.ready;
    return new Promise((resolve) => this.idleWaiters.push(resolve));
  }
  get readyPromise(): Promise<void> {
    return this.ready;
  }
}

async function boot(): Promise<void> {
  // The page's own script has shown the notice already.
  if (typeof WebAssembly !== 'object') return;
  const coreLoaded = loadCore();
  coreLoaded.catch(() => undefined);
  let manifest: Manifest;
  try {
    const r = await fetch('story.json');
    manifest = (await r.json()) as Manifest;
  } catch {
    fail(texts.noStory);
    return;
  }
  performance.mark('kest-manifest');
  const storage = Storage.open(storyKey(manifest));
  const fonts = Promise.all([
    document.fonts.load('bold 24px kest-mincho'),
    document.fonts.load('bold 32px kest-gothic'),
  ]).catch(() => undefined);
  const first = manifest.files.filter(neededFirst);
  const rest = manifest.files.filter((p) => !neededFirst(p));
  const firstFetched = first.map(fetchBytes);

  let core;
  try {
    core = await coreLoaded;
  } catch {
    fail(texts.noStory);
    return;
  }
  const music = new Music();
  const store = await storage;
  const reader = new core.Reader(music, (path, bytes, written) => void store.save(path, bytes, written));
  // Each file is handed over, and each picture decoded, as soon as it arrives. A file that could
  // not be fetched is a missing file, as on the desktop.
  await Promise.all([
    ...first.map(async (path, i) => {
      const bytes = await firstFetched[i];
      if (!bytes) return;
      reader.putFile(path, bytes, undefined);
      if (path.startsWith('gra/')) await decodePicture(reader, path, bytes);
    }),
    store.load().then((files) => files.forEach((f) => reader.putFile(f.path, f.bytes, f.written))),
  ]);
  performance.mark('kest-decoded');
  reader.start();
  await fonts;
  performance.mark('kest-fonts');

  const root = document.getElementById('screen')!;
  const view = new View(root, core.layout(), core.help());
  const fit = () => view.fit(document.getElementById('savebar')!.offsetHeight || 48);
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  // The rest of the folder, once the title screen is painted; input waits for it, since the
  // engine decodes a page's pictures when the page changes.
  const painted = new Promise<void>((resolve) =>
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        performance.mark('kest-title-painted');
        resolve();
      }),
    ),
  );
  const ready = (async () => {
    await painted;
    const bytes = await Promise.all(rest.map(fetchBytes));
    bytes.forEach((b, i) => b && reader.putFile(rest[i], b, undefined));
    await Promise.all(
      rest.map((path, i) => {
        const b = bytes[i];
        return b && path.startsWith('gra/') ? decodePicture(reader, path, b) : undefined;
      }),
    );
  })();
  const app = new WebReader(reader, view, music, store, manifest, ready);
  listen(view.stage, (input) => app.feed(input));
  document.getElementById('again')!.addEventListener('click', () => location.reload());
  (window as unknown as { kest: unknown }).kest = app;
}

void boot();
