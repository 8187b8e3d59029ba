// FluidSynth for the web on an AudioWorklet, with the General MIDI soundfont the desktop uses.
// Loaded on its own after the reader's first gesture, so that the reader's first frame never
// waits for it.
import { AudioWorkletNodeSynthesizer } from 'js-synthesizer';
import type { Synth } from './music';

export async function createSynth(base: URL): Promise<Synth> {
  const context = new AudioContext();
  await context.resume();
  const soundfont = fetch(new URL('music/default-GM.sf2', base)).then((r) => {
    if (!r.ok) throw new Error(`soundfont: ${r.status}`);
    return r.arrayBuffer();
  });
  await context.audioWorklet.addModule(new URL('music/libfluidsynth.js', base).href);
  await context.audioWorklet.addModule(new URL('music/js-synthesizer.worklet.js', base).href);
  const synth = new AudioWorkletNodeSynthesizer();
  synth.init(context.sampleRate);
  synth.createAudioNode(context).connect(context.destination);
  await synth.loadSFont(await soundfont);
  // Full volume is the gain the synthesiser starts with, which the reader has always heard.
  const fullGain = synth.getGain();

  // One piece at a time; each play starts a new player, so that a piece played to its end starts
  // again from its first tick.
  let queue: Promise<unknown> = Promise.resolve();
  const serial = <T>(step: () => Promise<T>): Promise<T> => {
    const next = queue.then(step, step);
    queue = next.catch(() => undefined);
    return next;
  };
  return {
    play(smf: Uint8Array): Promise<void> {
      return serial(async () => {
        synth.stopPlayer();
        await synth.resetPlayer();
        await synth.addSMFDataToPlayer(smf.slice().buffer);
        await synth.playPlayer();
      }).then(() => synth.waitForPlayerStopped());
    },
    stop(): void {
      void serial(async () => {
        synth.stopPlayer();
        synth.midiAllSoundsOff();
      });
    },
    setLevel(level: number): void {
      synth.setGain(fullGain * level);
    },
    level(): number {
      return synth.getGain() / fullGain;
    },
  };
}
