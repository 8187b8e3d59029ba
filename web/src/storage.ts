// The reader's files (save slots, the cleared-game file, the pages seen, the settings) kept in the
// browser's IndexedDB, byte for byte as the desktop keeps them in save/, one set per story, each
// with the time it was written.
const kDatabase = 'kest';
const kStore = 'files';

function request<T>(r: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// A file as it is stored; a bare buffer is a file kept before its time was.
type Stored = ArrayBuffer | { bytes: ArrayBuffer; written: number };

export interface KeptFile {
  path: string;
  bytes: Uint8Array;
  written?: number; // milliseconds since the epoch
}

function done(t: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    t.oncomplete = () => resolve();
    t.onerror = () => reject(t.error);
    t.onabort = () => reject(t.error);
  });
}

export class Storage {
  private queue: Promise<void> = Promise.resolve();

  private constructor(
    private readonly db: IDBDatabase | null,
    private readonly story: string,
  ) {}

  // The store of one story; without IndexedDB (a private window may refuse it) the reader's
  // files live as long as the page.
  static async open(story: string): Promise<Storage> {
    try {
      const open = indexedDB.open(kDatabase, 1);
      open.onupgradeneeded = () => open.result.createObjectStore(kStore);
      return new Storage(await request(open), story);
    } catch {
      return new Storage(null, story);
    }
  }

  private key(path: string): [string, string] {
    return [this.story, path];
  }

  // Every file of the story.
  async load(): Promise<KeptFile[]> {
    if (!this.db) return [];
    try {
      const store = this.db.transaction(kStore, 'readonly').objectStore(kStore);
      const range = IDBKeyRange.bound([this.story, ''], [this.story, '\uffff']);
      const [keys, values] = await Promise.all([
        request(store.getAllKeys(range)),
        request(store.getAll(range)),
      ]);
      return keys.map((k, i) => {
        const path = (k as [string, string])[1];
        const value = values[i] as Stored;
        return value instanceof ArrayBuffer
          ? { path, bytes: new Uint8Array(value) }
          : { path, bytes: new Uint8Array(value.bytes), written: value.written };
      });
    } catch {
      return [];
    }
  }

  // Writes in the order they were made; each replaces its file in one step.
  save(path: string, bytes: Uint8Array, written: number): Promise<void> {
    const db = this.db;
    if (!db) return Promise.resolve();
    const stored: Stored = { bytes: bytes.slice().buffer, written };
    this.queue = this.queue.then(async () => {
      try {
        const t = db.transaction(kStore, 'readwrite');
        t.objectStore(kStore).put(stored, this.key(path));
        await done(t);
      } catch {
        // The reader keeps reading; the write lives on in the page (the player stays silent).
      }
    });
    return this.queue;
  }

  // Resolves when every write made so far is stored.
  settled(): Promise<void> {
    return this.queue;
  }
}
