// The reading engine compiled for the browser (web/core/Bindings.cpp), as the page calls it.

export interface LineView {
  text: string;
  border: boolean;
  centred: boolean;
}

export interface ArrowView {
  shown: boolean;
  picture: number; // which of the four arrow pictures
}

export interface ReaderView {
  lines: LineView[];
  forward: ArrowView;
  back: ArrowView;
  titleShown: boolean;
  titleRevision: number;
  screenRevision: number;
  startShown: boolean;
  continueShown: boolean;
  headingShown: boolean;
  slotsShown: boolean[];
  menuState: number;
  bgmTimer: boolean;
}

export interface ReaderState {
  currentPage: number;
  flags: number[];
  history: number[];
  m: number;
  f: number;
  cleared: number;
  skipMode: boolean;
  skipHeld: boolean;
  autoMode: boolean;
}

// A wait the page times for the engine; another serial means the wait began again.
export interface TimerDue {
  delay: number;
  serial: number;
}

export interface ReaderSettings {
  scale: number;
  fullScreen: boolean;
  volume: number; // 0..10
  muted: boolean;
}

// What the reader's comforts show in front of the page.
export interface Comforts {
  focusedLine: number; // -1 for none
  focusedSlotLabel: number; // -1 for none
  help: boolean;
  mode: string; // "スキップ", "オート" or empty
  volume: string; // the volume's level while shown, else empty
  autoTurnDue: TimerDue | null;
  volumeIndicatorDue: TimerDue | null;
  settings: ReaderSettings;
}

export interface SlotDetails {
  page: number;
  comment: string;
  saved: number | null; // milliseconds since the epoch
}

export interface HelpLine {
  keys: string;
  meaning: string;
}

export interface Help {
  heading: string;
  lines: HelpLine[];
}

export interface PictureView {
  width: number;
  height: number;
  rgba: Uint8Array; // a view into the module's memory, valid until the next call
}

// The page's music player, called by the engine's sequencer with a piece's handle.
export interface MusicOutput {
  open(handle: number, smf: Uint8Array): void;
  play(handle: number): void;
  stop(handle: number): void;
  close(handle: number): void;
  playing(handle: number): boolean;
  setVolume(volume: number): void; // 0..1000, every piece
  volume(): number;
}

export interface Reader {
  // written: when the reader wrote a file kept from an earlier visit.
  putFile(path: string, bytes: Uint8Array, written: number | undefined): void;
  importFile(path: string, bytes: Uint8Array): boolean;
  readerFiles(): (string | Uint8Array)[];
  pictureWanted(path: string): boolean;
  addDecoded(path: string, width: number, height: number, rgba: Uint8Array | Uint8ClampedArray): void;
  start(): void;
  ended(): boolean;

  linePress(line: number, button: number): void;
  toggleMenu(button: number): void;
  forwardArrowPress(): void;
  forwardArrowRelease(): void;
  backArrowPress(): void;
  backArrowRelease(): void;
  finishStory(): void;
  startLabelClick(): void;
  continueLabelClick(): void;
  slotLabelClick(i: number): void;
  loopMusic(): void;
  keyPress(key: string, ctrl: boolean, alt: boolean, shift: boolean, repeat: boolean): void;
  keyRelease(key: string): void;
  wheelRoll(up: boolean): void;
  autoTurn(): void;
  hideVolumeIndicator(): void;
  closeHelp(): void;
  fullScreenLeft(): void;

  transitionPending(): boolean;
  nextPause(): number;
  nextFrame(): void;

  view(): ReaderView;
  state(): ReaderState;
  comforts(): Comforts;
  slotAtLine(line: number): number; // the slot a press on the line saves or loads, 0 for none
  slotDetails(n: number): SlotDetails | null;
  frame(): Uint8Array;
  titlePicture(): PictureView;
  arrowPicture(i: number): PictureView | null;
}

export interface CoreModule {
  layout(): Layout;
  help(): Help;
  Reader: new (
    music: MusicOutput,
    persist: (path: string, bytes: Uint8Array, written: number) => void,
  ) => Reader;
}

type CoreFactory = (options?: object) => Promise<CoreModule>;

// The module lies beside the page; it is loaded as it is, not bundled, so that it finds its wasm.
export async function loadCore(): Promise<CoreModule> {
  const url = new URL('kestcore.js', document.baseURI).href;
  const module = (await import(url)) as { default: CoreFactory };
  return module.default();
}

// Mouse buttons as the engine numbers them.
export const Button = { Left: 1, Right: 2, Middle: 4, Other: 8 } as const;

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

// Where the controls stand, from the core's layout, in pixels of the 640 x 456 window.
export interface Layout {
  width: number;
  height: number;
  lines: Rect[];
  forward: Rect;
  back: Rect;
  emptyArrowSide: number;
  start: Rect;
  continue: Rect;
  heading: Rect;
  slots: Rect[];
  linePixels: number;
  titleLabelPixels: number;
  comfort: ComfortLayout;
}

// The comforts' places and looks from the core's layout; colours as 0xAARRGGBB.
export interface ComfortLayout {
  focusColour: number;
  focusFill: number;
  focusPen: number;
  focusRadius: number;
  panel: number;
  helpPanel: number;
  indicatorTop: number;
  indicatorHeight: number;
  modeLeft: number;
  volumeRight: number; // the volume box's last column
  indicatorPixels: number;
  indicatorPadding: number;
  indicatorRadius: number;
  helpBox: Rect;
  helpRadius: number;
  helpIndent: number;
  helpMeaning: number;
  helpTop: number;
  helpPixels: number;
  helpHeadingPixels: number;
  helpRow: number;
  helpHeadingRow: number;
  helpHeadingGap: number;
  detailsPixels: number;
  detailsPadding: number;
  detailsGap: number;
  detailsRadius: number;
}
