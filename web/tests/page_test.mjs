// The page in a real browser (Debian's Chromium, driven by playwright-core): it loads, shows the
// credits and then the menu, a game starts with Enter, keys move the piece, Esc hides it behind
// the boss screen and back, a result survives a reload, and the page costs little while it waits
// in the menu.
//   node tests/page_test.mjs SITE_DIR
// Fails (it does not skip) when the browser cannot start.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createServer } from "node:net";
import { chromium } from "playwright-core";

const site = process.argv[2];
if (!site) throw new Error("usage: node tests/page_test.mjs SITE_DIR");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

async function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The palettes the program sets: the standard one of the game screen, the menu's, the credits'.
const MENU_PALETTE_ITEM = 63;  // in the menu palette the item colours (1, 3, 5, 9-15) are white
const MENU_PALETTE_LIT = 38;   // but for the lit word's, which is orange
const inMenu = (s) => s.palette[1] === MENU_PALETTE_ITEM && s.palette.slice(9, 16).includes(MENU_PALETTE_LIT);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) ++failures;
}

const port = await freePort();
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", site],
                     { stdio: "ignore" });
const profile = mkdtempSync(join(tmpdir(), "zelmot-chromium-"));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
let context;
try {
  await new Promise((r) => setTimeout(r, 500));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 933, height: 760 },
  });
  const page = context.pages()[0] ?? (await context.newPage());
  page.on("pageerror", (e) => { console.log("page error:", e.message); ++failures; });
  const url = `http://127.0.0.1:${port}/index.html?seed=7`;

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

  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  console.log(`first frame ${Date.now() - started} ms after navigation`);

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
  const cdp = await context.newCDPSession(page);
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
  const audioBefore = await page.evaluate(() => window.zelmotPage.audio());
  await page.keyboard.press("Space");  // the landing sound wakes the output
  const woke = await page.waitForFunction(() => window.zelmotPage.audio()?.state === "running", null, { timeout: 10000 })
    .then(() => true, () => false);
  if (!woke) {
    console.log(`sound output before the landing ${JSON.stringify(audioBefore)}, ` +
                `10 s after it ${JSON.stringify(await page.evaluate(() => window.zelmotPage.audio()))}`);
  }
  check(woke, "a sound wakes the output");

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
        "the result survives a reload");
} catch (e) {
  console.log("FAIL", e.message);
  ++failures;
} finally {
  await context?.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${failures === 0 ? 1 : 0} passed, ${failures === 0 ? 0 : 1} failed`);
process.exit(failures === 0 ? 0 : 1);
