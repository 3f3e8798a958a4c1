// The page's lasting store of the program file: its bytes in IndexedDB, under the names the page
// has always kept them by (database "/zelmot", object store FILE_DATA, key
// "/zelmot/zelmot.exe", an entry { timestamp, mode, contents }), which every tab shares. The
// game runs on a copy in the page's memory (page_store.cpp).
//
// A store reads the stored file afresh in the same read-write transaction that writes it, so
// that no other tab's store comes between; page_store.cpp enters this tab's results into it by
// the game's ranking rule. Stores of all tabs also take turns under one Web Lock, which keeps
// the results left behind by closed tabs (below) from being entered twice. After a store the
// other tabs are told (BroadcastChannel) and bring the stored table into their game.
//
// A page that goes away cannot wait for IndexedDB, so it first stores what the program's end
// would store into its copy, and leaves the results not yet stored in localStorage
// ("zelmot.unstored.TAB"), which is written at once; the next store of any tab enters them.
// A store still on its way as the page goes may commit all the same: each stored entry carries
// the token of the store that wrote it, the results left behind name the store they were in,
// and the next store leaves out those whose store is the one the entry shows written.
//
// What cannot be read is never written over: an unreadable stored file is copied to the
// database "zelmot-set-aside" first, the page says so, and it starts with what it could read.
"use strict";

window.zelmotStore = (function () {
  const DB_NAME = "/zelmot";
  const DB_VERSION = 21;
  const STORE = "FILE_DATA";
  const FILE_KEY = "/zelmot/zelmot.exe";
  const FILE_MODE = 0o100644;
  const ASIDE_DB = "zelmot-set-aside";
  const ASIDE_STORE = "entries";
  const LOCK = "zelmot.program-file";
  const LEFT = "zelmot.unstored.";
  const tab = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("zelmot.program-file") : null;

  let db = null;
  let filePath = null;
  let writable = true;     // false once an unreadable file could not be set aside
  let leaving = false;     // the page goes away: no store is begun any more
  let rewrite = false;     // the stored entry was damaged: the next store writes it anew
  let ended = false;       // the program has ended: its file is gone with it
  let queue = Promise.resolve();
  let stores = 0;
  let storeOnItsWay = null;  // the token of the store whose write is issued and not yet done
  const hooks = { note() {}, stored() {}, failed() {} };

  const request = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onabort = tx.onerror = () => reject(tx.error ?? new Error("the transaction was aborted"));
  });

  function open(name, version, upgrade) {
    const r = indexedDB.open(name, version);
    r.onupgradeneeded = () => upgrade(r.result, r.transaction);
    return request(r);
  }
  // The same database as earlier versions of the page make, so that they can still read it.
  const openFiles = () => open(DB_NAME, DB_VERSION, (d, tx) => {
    const store = d.objectStoreNames.contains(STORE) ? tx.objectStore(STORE) : d.createObjectStore(STORE);
    if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
  });

  // The bytes of a stored entry, or null when it has none that can be read.
  function bytesOf(entry) {
    const c = entry !== null && typeof entry === "object" ? entry.contents : undefined;
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength).slice();
    if (c instanceof ArrayBuffer) return new Uint8Array(c.slice(0));
    if (Array.isArray(c) && c.every((b) => Number.isInteger(b) && b >= -128 && b <= 255)) return Uint8Array.from(c, (b) => b & 255);
    return null;
  }
  const isDate = (t) => t instanceof Date && !Number.isNaN(t.getTime());
  // What is wrong with an entry as earlier versions of the page read it (null: nothing).
  function flawOf(entry, isFile) {
    if (entry === null || typeof entry !== "object") return "it is no entry";
    const type = Number(entry.mode) & 0o170000;
    if (type === 0o040000 && !isFile) return isDate(entry.timestamp) ? null : "its time is no date";
    if (isFile && type === 0o040000) return "it is marked as a folder";
    if (type !== 0o100000) return `its mode is ${entry.mode}`;
    if (bytesOf(entry) === null) return "it has no contents";
    if (!isDate(entry.timestamp)) return "its time is no date";
    return null;
  }

  // A copy of an entry that cannot be read as it is, kept under another name before the stored
  // file is written over.
  async function setAside(key, entry, flaw) {
    const aside = await open(ASIDE_DB, 1, (d) => d.createObjectStore(ASIDE_STORE));
    try {
      const tx = aside.transaction(ASIDE_STORE, "readwrite");
      const name = `${key} ${new Date().toISOString()}`;
      tx.objectStore(ASIDE_STORE).put({ key, entry, flaw, when: new Date() }, name);
      await finished(tx);
      return name;
    } finally {
      aside.close();
    }
  }

  // Reads the stored program file into `path` (the folder of the game's copy). False when the
  // browser keeps no storage for the page.
  async function load(path) {
    filePath = `${path}/zelmot.exe`;
    try {
      db = await openFiles();
    } catch {
      db = null;
      return false;
    }
    db.onversionchange = () => { db.close(); db = null; };
    const notes = [];
    const tx = db.transaction(STORE, "readonly");
    const store = tx.objectStore(STORE);
    const [keys, entries] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    let file = null;
    for (let i = 0; i < keys.length; ++i) {
      if (keys[i] === FILE_KEY) {
        file = entries[i];
        continue;
      }
      // Entries beside the program file are not the game's; one that cannot be read is left.
      const flaw = flawOf(entries[i], false);
      if (flaw) notes.push(`an entry beside the stored results cannot be read (${keys[i]}: ${flaw}); it is left as it was`);
    }
    if (keys.includes(FILE_KEY)) {
      const flaw = flawOf(file, true);
      const bytes = bytesOf(file);
      if (flaw) {
        try {
          const name = await setAside(FILE_KEY, file, flaw);
          console.warn(`zelmot: the stored results (${flaw}) are kept as "${name}" in the database ${ASIDE_DB}`);
          notes.unshift(bytes ? `the stored results were damaged (${flaw}): read as far as they could be, and kept aside`
                              : `the stored results could not be read (${flaw}): kept aside, the table starts afresh`);
        } catch (err) {
          writable = false;
          notes.unshift(`the stored results are damaged (${flaw}) and could not be kept aside (${err}): ` +
                        "this visit's results are not stored");
        }
      }
      if (bytes) Module.FS.writeFile(filePath, bytes);
      rewrite = flaw !== null && writable;
    }
    const said = notes.join("; ");
    if (said) hooks.note(said[0].toUpperCase() + said.slice(1) + ".");
    return true;
  }

  // Results left behind by tabs that went away before they could store them.
  // Each is "HEX", or "HEX:TOKEN:HEX_IF_WRITTEN" when the store TOKEN was on its way: then what
  // is left to enter should it have been written after all.
  function leftBehind() {
    const keys = [];
    const parts = [];
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key?.startsWith(LEFT)) continue;
        const [hex, token = null, hexIfWritten = ""] = (localStorage.getItem(key) ?? "").split(":");
        keys.push(key);
        const valid = (h) => /^([0-9a-f]{24})*$/.test(h);
        if (valid(hex) && valid(hexIfWritten)) parts.push({ hex, token, hexIfWritten });
      }
    } catch {}
    // A store that did commit after all (the stored entry shows its token) holds some of them.
    const bytesWithout = (committed) => {
      const hex = parts.map((p) => (p.token !== null && p.token === committed ? p.hexIfWritten : p.hex)).join("");
      return Uint8Array.from(hex.match(/../g) ?? [], (h) => parseInt(h, 16));
    };
    return { keys, bytesWithout };
  }

  function copyIn(bytes) {
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    return at;
  }

  // One store: read, enter, write, in one transaction; then the other tabs are told.
  async function storeOnce(setAsideAlready = false) {
    if (!db || !writable || leaving || ended) return;
    const left = leftBehind();
    const tx = db.transaction(STORE, "readwrite");
    const store = tx.objectStore(STORE);
    const done = finished(tx);
    let begun = false;
    let wrote = false;
    let unreadable = null;
    let failure = null;
    const get = store.get(FILE_KEY);
    get.onsuccess = () => {
      const entry = get.result;
      const bytes = entry === undefined ? null : bytesOf(entry);
      // An unreadable entry read at start-up has been set aside already.
      if (entry !== undefined && bytes === null && !setAsideAlready && !rewrite) {
        unreadable = entry;  // written over only once it is set aside
        tx.abort();
        return;
      }
      const stored = copyIn(bytes ?? new Uint8Array(0));
      const leftBytes = left.bytesWithout(entry?.token ?? null);
      const leftAt = copyIn(leftBytes);
      try {
        const size = Module._zelmot_store_begin(stored, bytes ? bytes.length : 0, bytes ? 1 : 0, leftAt, leftBytes.length,
                                                rewrite || setAsideAlready ? 1 : 0);
        begun = true;
        if (size < 0) throw new Error("the program file cannot be read");
        if (size > 0) {
          const contents = Module.HEAPU8.slice(Module._zelmot_store_bytes(), Module._zelmot_store_bytes() + size);
          const token = `${tab}.${stores}.${Math.random().toString(36).slice(2)}`;
          store.put({ timestamp: new Date(), mode: FILE_MODE, contents, token }, FILE_KEY);
          storeOnItsWay = token;
          wrote = true;
        }
      } catch (err) {
        failure = err;
        tx.abort();
      } finally {
        Module._free(stored);
        Module._free(leftAt);
      }
    };
    try {
      await done;
    } catch (err) {
      storeOnItsWay = null;
      if (begun) Module._zelmot_store_done(0);
      if (unreadable !== null) {
        const flaw = flawOf(unreadable, true);
        try {
          const name = await setAside(FILE_KEY, unreadable, flaw);
          console.warn(`zelmot: the stored results (${flaw}) are kept as "${name}" in the database ${ASIDE_DB}`);
          hooks.note(`The stored results could not be read (${flaw}): kept aside, and this tab's table stored.`);
        } catch (asideErr) {
          writable = false;
          hooks.failed(`the stored file is damaged (${flaw}) and could not be set aside (${asideErr})`);
          return;
        }
        return storeOnce(true);
      }
      hooks.failed(String(failure ?? err));
      return;
    }
    storeOnItsWay = null;
    Module._zelmot_store_done(1);
    rewrite = false;
    try {
      for (const key of left.keys) localStorage.removeItem(key);
    } catch {}
    if (wrote) {
      ++stores;
      hooks.stored();
      channel?.postMessage("stored");
    }
  }

  function withLock(work) {
    if (navigator.locks?.request) return navigator.locks.request(LOCK, work);
    return work();
  }
  // Stores are made one after the other, each under the lock.
  function store() {
    queue = queue.then(() => withLock(() => storeOnce())).catch((err) => hooks.failed(String(err)));
    return queue;
  }
  channel?.addEventListener("message", () => store());

  // The page is hidden, or goes away for good: the program file gets what the program's end
  // would store. A hidden page can still store; one that goes leaves what it could not store.
  function leave(forGood) {
    if (!db || !writable || leaving || ended) return;
    const size = Module._zelmot_page_leaving(forGood ? 1 : 0);
    if (!forGood) {
      store();
      return;
    }
    leaving = true;
    try {
      const at = Module._zelmot_unstored_results();
      const hex = Array.from(Module.HEAPU8.subarray(at, at + size), (b) => b.toString(16).padStart(2, "0")).join("");
      const ifAt = Module._zelmot_unstored_if_written();
      const ifWritten = Array.from(Module.HEAPU8.subarray(ifAt, ifAt + Module._zelmot_unstored_if_written_size()),
                                   (b) => b.toString(16).padStart(2, "0")).join("");
      if (hex) localStorage.setItem(LEFT + tab, storeOnItsWay ? `${hex}:${storeOnItsWay}:${ifWritten}` : hex);
    } catch {}
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") leave(false);
  });
  // A page kept in the browser's page cache (persisted) may come back: it is only hidden.
  window.addEventListener("pagehide", (e) => leave(!e.persisted));
  // The program's end: its last store, after which the page leaves the store alone.
  async function end() {
    await store();
    ended = true;
  }

  return {
    load,
    store,
    end,
    // Where the page shows what happened to its storage.
    attach(page) { Object.assign(hooks, page); },
    stores: () => stores,
  };
})();
