// The page in a real browser (Debian's Chromium, driven by playwright-core), served from the site
// folder as a static host serves it, in a sub-folder. The first visit installs the web app (its manifest valid and
// the page installable) and its service worker keeps every file; then, with the server gone and
// the browser offline, the page starts, shows the credits and the menu, a game starts with Enter,
// keys move the piece, a landing wakes the sound output, Esc hides it behind the boss screen and
// back, a result survives a reload, and the page costs little while it waits in the menu; its
// volume and mute are kept across reloads, the address's options only for that visit. A newer
// version served replaces the old cache, and a sound output that fails to start is tried again.
// The table in the page's storage: a result stored while the game goes on survives a reload, two
// tabs storing in turn keep both results, a reload or a closed tab at the play-again question
// keeps the game's, and a damaged store starts the page with what can be read, said and kept aside.
//   node tests/page_test.mjs SITE_DIR
// Fails (it does not skip) when the browser cannot start. The last line counts the checks.
import { spawn } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { check, checks, chromiumArgs, chromiumPath, freePort } from "./browser.mjs";

const site = process.argv[2];
if (!site) throw new Error("usage: node tests/page_test.mjs SITE_DIR");

// The palettes the program sets: the standard one of the game screen, the menu's, the credits'.
const MENU_PALETTE_ITEM = 63;  // in the menu palette the item colours (1, 3, 5, 9-15) are white
const MENU_PALETTE_LIT = 38;   // but for the lit word's, which is orange
const inMenu = (s) => s.palette[1] === MENU_PALETTE_ITEM && s.palette.slice(9, 16).includes(MENU_PALETTE_LIT);

// A static host on this machine only, serving `dir` as it is in a sub-folder of the host, so that
// a link that is not relative fails; stopped before another starts on the same port (the page's
// origin, which its storage and caches belong to).
const port = await freePort();
const hostRoot = mkdtempSync(join(tmpdir(), "zelmot-host-"));
const FOLDER = "games/zelmot";
mkdirSync(join(hostRoot, "games"));
let server = null;
async function serve(dir) {
  await stopServing();
  rmSync(join(hostRoot, FOLDER), { force: true });
  symlinkSync(resolve(dir), join(hostRoot, FOLDER));
  server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", hostRoot],
                 { stdio: "ignore" });
  for (const until = Date.now() + 10000; Date.now() < until;) {
    const up = await fetch(`http://127.0.0.1:${port}/${FOLDER}/index.html`, { method: "HEAD" }).then((r) => r.ok, () => false);
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error("the static host did not start");
}
async function stopServing() {
  if (!server) return;
  const done = new Promise((r) => server.once("exit", r));
  server.kill();
  await done;
  server = null;
}
// A newer version of the site: the same files, the service worker's version and a mark in the page changed.
const newer = mkdtempSync(join(tmpdir(), "zelmot-newer-site-"));
cpSync(site, newer, { recursive: true });
const NEWER_MARK = '<div id="newer-version" hidden></div>';
{
  const worker = readFileSync(join(site, "service_worker.js"), "utf8");
  const cacheName = /const CACHE = "([^"]+)";/.exec(worker)?.[1];
  if (!cacheName) throw new Error("service_worker.js names no cache");
  writeFileSync(join(newer, "service_worker.js"), worker.replace(cacheName, `${cacheName}-newer`));
  writeFileSync(join(newer, "index.html"), readFileSync(join(site, "index.html"), "utf8").replace("</body>", `${NEWER_MARK}</body>`));
}
const siteFiles = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(readFileSync(join(site, "service_worker.js"), "utf8"))[1]
  .replace(/,\s*\]/, "]"));
const profile = mkdtempSync(join(tmpdir(), "zelmot-chromium-"));
const args = chromiumArgs();
let context;
try {
  await serve(site);
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 933, height: 760 },
  });
  let page = context.pages()[0] ?? (await context.newPage());
  const watch = (p) => p.on("pageerror", (e) => check(false, `no error on the page (${e.message})`));
  watch(page);
  const url = `http://127.0.0.1:${port}/${FOLDER}/index.html?seed=7`;
  const cacheNames = () => page.evaluate(() => caches.keys());

  const state = () => page.evaluate(() => window.zelmotPage.state());
  async function waitFor(test, what, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
      const s = await state();
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(50);
    }
  }
  // Every pixel of the canvas's picture is one of the 16 colours the palette registers select.
  async function canvasShowsPalette() {
    return page.evaluate(() => {
      const s = window.zelmotPage.state();
      const rgb = (v) => [((v >> 2) & 1) * 0xaa + ((v >> 5) & 1) * 0x55, ((v >> 1) & 1) * 0xaa + ((v >> 4) & 1) * 0x55,
                          (v & 1) * 0xaa + ((v >> 3) & 1) * 0x55];
      const allowed = new Set(s.palette.slice(0, 16).map((v) => rgb(v).join(",")));
      const data = window.zelmotPage.picture();
      for (let i = 0; i < data.length; i += 4 * 97) if (!allowed.has(`${data[i]},${data[i + 1]},${data[i + 2]}`)) return false;
      return true;
    });
  }

  // Space drops the piece in play: the game makes its landing sound (the machine's speaker
  // changes), and the page's sound output, asleep after the silent menu, wakes with its first
  // block. Each step is waited for on its own, so that a failure says which one was missed.
  async function landingWakesTheOutput() {
    const audio = () => page.evaluate(() => window.zelmotPage.audio());
    const before = await audio();
    const speakerBefore = (await state()).speaker_events;
    const pressed = Date.now();
    await page.keyboard.press("Space");
    const sounded = await waitFor((s) => s.speaker_events > speakerBefore, "the landing sound", 5000).then(() => true, () => false);
    if (!check(sounded, "the dropped piece lands with its sound")) return false;
    // The output runs for about a second before it sleeps again: the page counts its wakes, so
    // that the check does not depend on looking at the right moment.
    const woke = await page.waitForFunction(([blocks, wakes, asleep]) => {
      const a = window.zelmotPage.audio();
      return a && a.blocks > blocks && (a.wakes > wakes || !asleep);
    }, [before?.blocks ?? 0, before?.wakes ?? 0, before?.state === "suspended"], { timeout: 10000, polling: 50 })
      .then(() => true, () => false);
    if (woke) console.log(`the sound output woke ${Date.now() - pressed} ms after the drop key`);
    else console.log(`sound output before the landing ${JSON.stringify(before)}, 10 s after it ${JSON.stringify(await audio())}`);
    return woke;
  }

  // The first visit, online: the web app installs and its service worker keeps every file.
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  console.log(`first frame ${Date.now() - started} ms after navigation`);
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  const parsed = JSON.parse(manifest.data ?? "{}");
  const iconSizes = (parsed.icons ?? []).map((i) => i.sizes).join(" ");
  const relative = (link) => typeof link === "string" && !/^\/|:/.test(link);
  check(manifest.errors.length === 0 && /\b192x192\b/.test(iconSizes) && /\b512x512\b/.test(iconSizes) &&
        [parsed.start_url, parsed.scope, ...parsed.icons.map((i) => i.src)].every(relative),
        `the web app manifest is valid, with its icons and a relative start (${JSON.stringify(manifest.errors)})`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  let installable = null;
  for (const until = Date.now() + 15000; Date.now() < until; await page.waitForTimeout(250)) {
    installable = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
    if (installable.length === 0) break;
  }
  check(installable?.length === 0, `Chromium finds the page installable (${JSON.stringify(installable)})`);
  const kept = await page.evaluate(async (files) => {
    const names = await caches.keys();
    if (names.length !== 1) return `caches ${JSON.stringify(names)}`;
    const cache = await caches.open(names[0]);
    const missing = [];
    for (const f of files) if (!(await cache.match(f))) missing.push(f);
    return missing.length ? `missing ${missing.join(", ")}` : "";
  }, siteFiles);
  check(kept === "", `the service worker keeps every file of the page (${siteFiles.length} files) ${kept}`);
  const firstCache = (await cacheNames())[0];

  // From here on the host is gone and the browser offline: the page starts from what it kept.
  await stopServing();
  await context.setOffline(true);
  const offlineStart = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  check(true, `offline, the page starts (first frame ${Date.now() - offlineStart} ms after navigation)`);

  // Through the opening to the credits (their palette has dark red at 2), then the menu.
  await page.keyboard.press("Space");
  await waitFor((s) => s.palette[2] === 0x20, "the credits");
  check(await canvasShowsPalette(), "the credits are drawn in the credits palette");
  await page.keyboard.press("Space");
  await waitFor(inMenu, "the menu");
  await page.waitForTimeout(500);
  check(await canvasShowsPalette(), "the menu is drawn in the menu palette");

  // The page waiting in the menu: the main thread's busy time over 15 s (the demonstration starts
  // after 22).
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  await page.waitForTimeout(Number(process.env.ZELMOT_IDLE_MS ?? 15000));
  const share = ((await busy()) - before) / (Number(process.env.ZELMOT_IDLE_MS ?? 15000) / 1000);
  console.log(`main thread busy ${(share * 100).toFixed(2)} % of the time while the menu waits`);
  // The menu's pointer changes between its two frames 20 times a second, each a small changed
  // rectangle; drawn in software (no GPU, as here) that costs about a tenth of a core.
  check(share < 0.15, "the page waits in the menu at a small part of a core");
  check((await page.evaluate(() => window.zelmotPage.audio()))?.state === "suspended",
        "the sound output sleeps while the menu is silent");

  // A game: Enter plays; the piece moves left with the key.
  await page.keyboard.press("Enter");
  await waitFor((s) => s.video_mode === 16 && s.palette[1] !== MENU_PALETTE_ITEM && s.pieces_played >= 1, "a game");
  await page.waitForTimeout(300);
  const well = () => page.evaluate(() => Array.from(window.zelmotPage.picture(239, 48, 161, 240)).join(","));
  const before_left = await well();
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
  await page.waitForTimeout(120);
  check((await well()) !== before_left, "the arrow keys move the piece in the well");
  check(await landingWakesTheOutput(), "a landing's sound wakes the output");
  // Esc hides the game behind the disk test, the tab titled like it; Esc and C bring it back.
  await page.keyboard.press("Escape");
  await waitFor((s) => s.video_mode === 3, "the boss screen");
  await page.waitForTimeout(200);
  check((await page.title()) === "Vennex Disk Doctor", "the tab is titled like the disk test");
  check(await canvasShowsPalette(), "the disk test is drawn");
  await page.keyboard.press("Escape");
  await page.waitForTimeout(200);
  await page.keyboard.press("c");
  await waitFor((s) => s.video_mode === 16, "the game after the boss screen");
  check((await page.title()) === "Zelmot", "the tab has the program's title back");

  // Level 9, then drops until the well tops out: a result for the table.
  for (let i = 0; i < 9; ++i) await page.keyboard.press("NumpadAdd");
  // (N during a game asks for the player's name, so it is typed only once the game is over.)
  const ended = () => page.evaluate(() => /ended/.test(window.zelmotPage.message()));
  for (let i = 0; i < 200 && ((await state())?.games_ended ?? 1) === 0; ++i) {
    await page.keyboard.press("Space");
    await page.waitForTimeout(150);
  }
  for (let i = 0; i < 100 && !(await ended()); ++i) {
    await page.keyboard.press("n");  // the play-again question, once it is asked
    await page.waitForTimeout(200);
  }
  check(/ended/.test(await page.evaluate(() => window.zelmotPage.message())), "the game ends and the program with it");
  const latency = await page.evaluate(() => window.zelmotPage.audio());
  console.log(`sound output latency: ${JSON.stringify(latency)} s, and the speaker's queue of 20 ms`);
  const table = (await state())?.high_scores ?? [];
  const entered = table.find((e) => e.name.startsWith("Pelkin"));
  check(entered !== undefined, `the result entered the table (${JSON.stringify(entered)})`);
  const stores = await page.evaluate(() => window.zelmotPage.stored());
  await page.waitForFunction((n) => window.zelmotPage.stored() > n, stores, { timeout: 10000 }).catch(() => {});
  check((await page.evaluate(() => window.zelmotPage.stored())) > 0, "the page's storage was written after the save");

  // The table is still there after a reload.
  await page.reload();
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  // The table is read when the menu is composed.
  await page.keyboard.press("Space");
  await waitFor((s) => s.palette[2] === 0x20, "the credits after the reload");
  await page.keyboard.press("Space");
  const again = await waitFor((s) => inMenu(s) && s.high_scores?.[0]?.name !== "",
                              "the menu after the reload");
  console.log("after the reload:", JSON.stringify(again.high_scores));
  check(entered !== undefined && again.high_scores.some((e) => e.name === entered.name && e.score === entered.score),
        "offline, the result survives a reload");

  // The volume and the mute, set on the page, are kept across a reload; the address's options
  // count for their visit only.
  await page.locator("#volume").fill("40");
  await page.click("#mute");
  await page.reload();
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  const settings = () => page.evaluate(() => window.zelmotPage.settings());
  check(JSON.stringify(await settings()) === JSON.stringify({ volume: 40, muted: true }),
        `the volume and the mute set on the page are kept across a reload (${JSON.stringify(await settings())})`);
  await page.goto(`${url}&volume=70`);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  const overridden = await settings();
  await page.goto(url);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  check(overridden.volume === 70 && (await settings()).volume === 40,
        `?volume=70 counts for its visit only (${overridden.volume}, then ${(await settings()).volume})`);
  await page.click("#mute");  // sound on again, for what follows
  await page.locator("#volume").fill("100");

  // A newer version served: its service worker installs a cache of its own and the old one goes.
  await serve(newer);
  await context.setOffline(false);
  await page.goto(url);
  let names = [];
  for (const until = Date.now() + 20000; Date.now() < until; await page.waitForTimeout(250)) {
    names = await cacheNames();
    if (names.length === 1 && names[0] === `${firstCache}-newer`) break;
  }
  await page.reload();
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  const marked = await page.evaluate(() => document.getElementById("newer-version") !== null);
  check(names.length === 1 && names[0] === `${firstCache}-newer` && marked,
        `a newer version replaces the old cache (${JSON.stringify(names)}, its page shown: ${marked})`);

  // A sound output that will not start at the first key is tried again at the next, and the
  // game's sound reaches it.
  page = await context.newPage();
  watch(page);
  await page.addInitScript(() => {
    const resume = AudioContext.prototype.resume;
    let refused = false;
    AudioContext.prototype.resume = function () {
      if (refused) return resume.call(this);
      refused = true;
      return Promise.reject(new DOMException("the device would not start", "InvalidStateError"));
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  await page.keyboard.press("Space");
  await waitFor((s) => s.palette[2] === 0x20, "the credits");
  await page.waitForFunction(() => window.zelmotPage.audio()?.state === "failed", null, { timeout: 10000 }).catch(() => {});
  await page.keyboard.press("Space");
  await waitFor(inMenu, "the menu");
  await page.keyboard.press("Enter");
  await waitFor((s) => s.video_mode === 16 && s.palette[1] !== MENU_PALETTE_ITEM && s.pieces_played >= 1, "a game");
  await page.waitForFunction(() => window.zelmotPage.audio()?.sleeps >= 1, null, { timeout: 10000 });
  const retried = await landingWakesTheOutput();
  check(retried && (await page.evaluate(() => window.zelmotPage.audio())).failures === 1,
        "a sound output that failed to start is started again by the next key");

  // The best results in the page's storage, which every tab shares: each tab enters its results
  // into the table as it is stored, a page that goes at the play-again question keeps the
  // finished game's result, and a damaged store is read as far as it can be.
  async function openGame(address = url) {
    const p = await context.newPage();
    watch(p);
    await p.goto(address);
    await p.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
    return p;
  }
  const stateOf = (p) => p.evaluate(() => window.zelmotPage.state());
  async function waitIn(p, test, what, timeout = 30000) {
    for (const until = Date.now() + timeout; ; await p.waitForTimeout(50)) {
      const s = await stateOf(p);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    }
  }
  async function menuOf(p) {
    await p.keyboard.press("Space");
    await waitIn(p, (s) => s.palette[2] === 0x20, "the credits");
    await p.keyboard.press("Space");
    return waitIn(p, (s) => inMenu(s) && s.high_scores?.[0]?.name !== "", "the menu");
  }
  // A game at level 9 dropped until it is over; gives its result once the game-over sequence has
  // had time to reach the play-again question.
  async function playToTheQuestion(p) {
    await p.keyboard.press("Enter");
    await waitIn(p, (s) => s.video_mode === 16 && s.palette[1] !== MENU_PALETTE_ITEM && s.pieces_played >= 1, "a game");
    for (let i = 0; i < 9; ++i) await p.keyboard.press("NumpadAdd");
    for (let i = 0; i < 300 && (await stateOf(p)).games_ended === 0; ++i) {
      await p.keyboard.press("Space");
      await p.waitForTimeout(100);
    }
    const s = await waitIn(p, (t) => t.games_ended === 1, "the end of the game");
    await p.waitForTimeout(4000);
    return { name: s.player_name, score: s.score };
  }
  // The table the program file would hold had the results been saved one after the other.
  function withResult(table, result) {
    const t = table.slice();
    const at = t.findIndex((e) => e.score <= result.score);
    if (at >= 0) t.splice(at, 0, result);
    return t.slice(0, 8);
  }
  const same = (a, b) => JSON.stringify(a.map((e) => [e.name, e.score])) === JSON.stringify(b.map((e) => [e.name, e.score]));
  const shown = (table) => JSON.stringify(table.map((e) => `${e.name.trim()} ${e.score}`));
  // The table reset (?r) and stored: every group below starts from the defaults.
  async function resetTable() {
    const p = await openGame(`${url}&r`);
    const s = await menuOf(p);
    await p.waitForFunction(() => window.zelmotPage.stored() > 0, null, { timeout: 10000 }).catch(() => {});
    await p.close();
    return s.high_scores;
  }
  const defaults = await resetTable();

  // A game, Y, a reload: kept. Tab B, open all the while with the table it read before, stores
  // its own result after that: both kept.
  const tabB = await openGame();
  await menuOf(tabB);
  const tabA = await openGame();
  await menuOf(tabA);
  const resultA = await playToTheQuestion(tabA);
  for (let i = 0; i < 50 && !(await stateOf(tabA)).high_scores.some((e) => e.score === resultA.score); ++i) {
    await tabA.keyboard.press("y");
    await tabA.waitForTimeout(200);
  }
  await tabA.waitForTimeout(3000);
  await tabA.reload();
  await tabA.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  const afterY = (await menuOf(tabA)).high_scores;
  check(same(afterY, withResult(defaults, resultA)), `a result stored while the game goes on (Y) is kept across a reload ${shown(afterY)}`);
  await tabA.close();
  const resultB = await playToTheQuestion(tabB);
  for (let i = 0; i < 50 && !/ended/.test(await tabB.evaluate(() => window.zelmotPage.message())); ++i) {
    await tabB.keyboard.press("n");
    await tabB.waitForTimeout(200);
  }
  await tabB.waitForFunction(() => window.zelmotPage.stored() > 0, null, { timeout: 10000 }).catch(() => {});
  await tabB.close();
  let tab = await openGame();
  const both = (await menuOf(tab)).high_scores;
  check(same(both, withResult(withResult(defaults, resultA), resultB)), `two tabs storing in turn keep both results ${shown(both)}`);
  await tab.close();

  // A reload, and a closed tab, at the play-again question: the finished game's result is kept.
  for (const leave of ["reload", "close"]) {
    await resetTable();
    tab = await openGame();
    await menuOf(tab);
    const result = await playToTheQuestion(tab);
    if (leave === "reload") {
      await tab.reload();
      await tab.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
    } else {
      await tab.close();
      tab = await openGame();
    }
    const table = (await menuOf(tab)).high_scores;
    check(same(table, withResult(defaults, result)), `a ${leave} at the play-again question keeps the game's result ${shown(table)}`);
    await tab.close();
  }

  // A damaged store: the page starts with what it can read, says what happened, and keeps what it
  // cannot read aside. Each case damages the stored table that the games above left.
  const keeper = await context.newPage();
  await keeper.goto(`http://127.0.0.1:${port}/${FOLDER}/manifest.webmanifest`);
  const storage = (what, ...args) => keeper.evaluate(async ([what, args]) => {
    const done = (r) => new Promise((res, rej) => { r.onsuccess = () => res(r.result); r.onerror = () => rej(r.error); });
    const files = await done(indexedDB.open("/zelmot"));
    const store = () => files.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
    const FILE = "/zelmot/zelmot.exe";
    try {
      if (what === "get") return await done(store().get(args[0] ?? FILE));
      if (what === "put") return await done(store().put(args[0], args[1] ?? FILE));
      if (what === "delete") return await done(store().delete(args[0]));
      if (what === "aside") {
        const names = await indexedDB.databases();
        if (!names.some((d) => d.name === "zelmot-set-aside")) return 0;
        const aside = await done(indexedDB.open("zelmot-set-aside"));
        const n = await done(aside.transaction("entries").objectStore("entries").count());
        aside.close();
        return n;
      }
    } finally {
      files.close();
    }
  }, [what, args]);
  const good = await storage("get");
  tab = await openGame();
  const goodTable = (await menuOf(tab)).high_scores;
  await tab.close();
  const SIBLING = "/zelmot/zelmot.exe.tmp-BROKEN";
  const damages = [
    { what: "the program file marked as a folder", entry: { ...good, mode: 0o40777 }, readable: true },
    { what: "a folder entry in place of the program file", entry: { timestamp: new Date(), mode: 0o40777 }, readable: false },
    { what: "a time that is not a date", entry: { ...good, timestamp: "yesterday" }, readable: true },
    { what: "a program file with no contents", entry: { timestamp: new Date(), mode: 0o100644 }, readable: false },
    { what: "a program file of mode 0", entry: { ...good, mode: 0 }, readable: true },
    { what: "a broken entry beside the program file", entry: good, sibling: { mode: 0o100644 }, readable: true },
  ];
  for (const d of damages) {
    const asideBefore = await storage("aside");
    await storage("put", d.entry);
    if (d.sibling) await storage("put", d.sibling, SIBLING);
    tab = await openGame();
    const table = (await menuOf(tab)).high_scores;
    const said = await tab.evaluate(() => window.zelmotPage.message());
    await tab.waitForTimeout(500);
    await tab.close();
    const asideAfter = await storage("aside");
    const kept = d.sibling ? (await storage("get", SIBLING)) !== undefined : asideAfter === asideBefore + 1;
    check(same(table, d.readable ? goodTable : defaults) && /damaged|could not be read|cannot be read/.test(said) && kept,
          `${d.what}: the page starts with ${d.readable ? "the stored table" : "the defaults"}, says so and keeps the entry ` +
          `(${shown(table)}; "${said}"; set aside ${asideBefore} -> ${asideAfter})`);
    if (d.sibling) await storage("delete", SIBLING);
    await storage("put", good);
  }
  // A damaged entry is written anew once it is set aside: the next visit finds nothing to say.
  await storage("put", { ...good, timestamp: "yesterday" });
  tab = await openGame();
  await menuOf(tab);
  await tab.waitForFunction(() => window.zelmotPage.stored() > 0, null, { timeout: 10000 }).catch(() => {});
  await tab.close();
  tab = await openGame();
  await menuOf(tab);
  const quiet = await tab.evaluate(() => window.zelmotPage.message());
  check(!/damaged/.test(quiet) && (await storage("get")).timestamp instanceof Date,
        `a damaged entry set aside is stored anew ("${quiet}")`);
  await tab.close();

  // A store that fails says so, every time: here the browser refuses every write, and a reset's
  // table is to be stored at the start and again when another tab has stored.
  tab = await context.newPage();
  watch(tab);
  await tab.addInitScript(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException("the disk is full", "QuotaExceededError"); };
  });
  await tab.goto(`${url}&r`);
  await tab.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  await tab.keyboard.press("Space");  // the reset comes after the opening
  await waitIn(tab, (s) => s.palette[2] === 0x20, "the credits");
  const refusal = () => tab.waitForFunction(() => /could not be stored.*disk is full/.test(window.zelmotPage.message()),
                                            null, { timeout: 10000 }).then(() => true, () => false);
  const first = await refusal();
  await tab.evaluate(() => { document.getElementById("message").textContent = ""; });
  await keeper.evaluate(() => new BroadcastChannel("zelmot.program-file").postMessage("stored"));
  const second = await refusal();
  check(first && second && Buffer.from((await storage("get")).contents).equals(Buffer.from(good.contents)),
        `a store that fails says so each time (${first}, ${second}) and leaves the stored table as it was`);
  await tab.close();
} catch (e) {
  check(false, e.message);
} finally {
  await context?.close().catch(() => {});
  await stopServing();
  rmSync(profile, { recursive: true, force: true });
  rmSync(newer, { recursive: true, force: true });
  rmSync(hostRoot, { recursive: true, force: true });
}
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed === 0 && checks.passed > 0 ? 0 : 1);
