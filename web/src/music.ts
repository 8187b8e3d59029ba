// The engine's pieces of music played by FluidSynth for the web (synth.js, loaded after the
// reader's first gesture, as browsers allow sound only then) with the desktop's soundfont. A piece
// counts as playing from "play" until the synthesiser has played it to its end, so the engine's
// loop restarts it as the desktop's does; before the synthesiser is ready it waits, still playing.
// The volume is the synthesiser's gain, as on the desktop: it holds for every piece, and one set
// before the synthesiser is ready is given to it when it is.
import type { MusicOutput } from './core';

export interface Synth {
  // Plays a standard MIDI file from its start; resolves when it has played to its end, or
  // rejects when it could not be played.
  play(smf: Uint8Array): Promise<void>;
  stop(): void;
  // The gain as a share of full volume, 0..1, and as the synthesiser has it.
  setLevel(level: number): void;
  level(): number;
}

type SynthModule = { createSynth(base: URL): Promise<Synth> };

interface Piece {
  smf: Uint8Array;
  playing: boolean;
}

export class Music implements MusicOutput {
  private readonly pieces = new Map<number, Piece>();
  private current: number | null = null;
  private generation = 0;
  private synth: Synth | null = null;
  private unlocking: Promise<void> | null = null;
  private starts = 0;
  private wanted = 1000; // the volume set before the synthesiser is ready
  synthState: 'waiting' | 'loading' | 'ready' | 'failed' = 'waiting';

  open(handle: number, smf: Uint8Array): void {
    this.pieces.set(handle, { smf, playing: false });
  }

  play(handle: number): void {
    const piece = this.pieces.get(handle);
    if (!piece) return;
    piece.playing = true;
    this.current = handle;
    this.start(handle, piece);
  }

  stop(handle: number): void {
    const piece = this.pieces.get(handle);
    if (!piece) return;
    piece.playing = false;
    if (this.current === handle) {
      this.current = null;
      ++this.generation;
      this.synth?.stop();
    }
  }

  close(handle: number): void {
    this.stop(handle);
    this.pieces.delete(handle);
  }

  playing(handle: number): boolean {
    return this.pieces.get(handle)?.playing ?? false;
  }

  setVolume(volume: number): void {
    this.wanted = volume;
    this.synth?.setLevel(volume / 1000);
  }

  volume(): number {
    return this.synth ? Math.round(this.synth.level() * 1000) : this.wanted;
  }

  // What the page's own checks look at: the synthesiser, how often it started a piece, and the
  // volume it plays at.
  status(): { synth: string; starts: number; playing: boolean; volume: number } {
    const current = this.current === null ? undefined : this.pieces.get(this.current);
    return {
      synth: this.synthState,
      starts: this.starts,
      playing: current?.playing ?? false,
      volume: this.volume(),
    };
  }

  // Everything falls silent: the program has ended.
  silence(): void {
    for (const handle of [...this.pieces.keys()]) this.close(handle);
  }

  // Called on the reader's first gesture: loads the synthesiser and the soundfont, then starts
  // the piece that plays meanwhile. A page without sound stays silent and reads on.
  unlock(): Promise<void> {
    if (!this.unlocking) {
      this.synthState = 'loading';
      this.unlocking = (async () => {
        try {
          const base = new URL('./', document.baseURI);
          const module = (await import(new URL('synth.js', base).href)) as SynthModule;
          this.synth = await module.createSynth(base);
          this.synth.setLevel(this.wanted / 1000);
          this.synthState = 'ready';
          const handle = this.current;
          const piece = handle === null ? undefined : this.pieces.get(handle);
          if (handle !== null && piece?.playing) this.start(handle, piece);
        } catch {
          this.synth = null;
          this.synthState = 'failed';
        }
      })();
    }
    return this.unlocking;
  }

  private start(handle: number, piece: Piece): void {
    const generation = ++this.generation;
    if (!this.synth) return;
    ++this.starts;
    this.synth.play(piece.smf).then(
      () => {
        if (generation === this.generation && this.current === handle) piece.playing = false;
      },
      () => {
        // A file the synthesiser refuses plays as silence for ever, as an endless piece would.
      },
    );
  }
}
