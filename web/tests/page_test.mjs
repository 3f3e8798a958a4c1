// The page in a real browser (Debian's Chromium, driven by playwright-core), served from the site
// folder as a static host serves it, in a sub-folder. The first visit installs the web app (its manifest valid and
// the page installable) and its service worker keeps every file; then, with the server gone and
// the browser offline, the page starts, shows the credits and the menu, a game starts with Enter,
// keys move the piece, a landing wakes the sound output, Esc hides it behind the boss screen and
// back, a result survives a reload, and the page costs little while it waits in the menu; its
// volume and mute are kept across reloads, the address's options only for that visit. A newer
// version served replaces the old cache, and a sound output that fails to start is tried again.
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
  check((await page.evaluate(() => window.zelmotPage.stored())) > 1, "the page's storage was written after the save");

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
