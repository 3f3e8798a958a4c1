// Recordings in the page (Debian's Chromium, driven by playwright-core): a game played in the page
// is saved as a recording with "Save recording", chosen again with "Watch a recording" and played
// on the canvas to the same end, sped up with +, and the stored table is not written by it; a
// recording made by the native runner plays in the page to the state the runner reports; files
// that cannot be played are named on the page, which stays usable.
//   node tests/replay_test.mjs SITE_DIR [NATIVE_ZELMOT_EXE]
// The last line counts the checks.
import { execFileSync, spawn } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { check, checks, chromiumArgs, chromiumPath, freePort } from "./browser.mjs";

const [site, nativeExe] = process.argv.slice(2);
if (!site) throw new Error("usage: node tests/replay_test.mjs SITE_DIR [NATIVE_ZELMOT_EXE]");
const work = mkdtempSync(join(tmpdir(), "zelmot-replay-test-"));
const port = await freePort();
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", resolve(site)],
                     { stdio: "ignore" });
const base = `http://127.0.0.1:${port}/`;
for (const until = Date.now() + 10000; ;) {
  if (await fetch(base + "index.html", { method: "HEAD" }).then((r) => r.ok, () => false)) break;
  if (Date.now() > until) throw new Error("the static host did not start");
  await new Promise((r) => setTimeout(r, 100));
}

// What a game's end is judged by: the same pieces, rows, level and games.
const outcome = (s) => JSON.stringify({ games: s.games_ended, pieces: s.pieces_of_ended_games, played: s.pieces_played,
                                        rows: s.rows_cleared, level: s.level });
let browser;
try {
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs() });
  const context = await browser.newContext({ viewport: { width: 933, height: 760 }, acceptDownloads: true });
  const page = await context.newPage();
  page.on("pageerror", (e) => check(false, `no error on the page (${e.message})`));
  const state = () => page.evaluate(() => window.zelmotPage.state());
  const message = () => page.evaluate(() => window.zelmotPage.message());
  async function waitFor(test, what, timeout = 60000) {
    for (const until = Date.now() + timeout; ;) {
      const s = await state().catch(() => null);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await page.waitForTimeout(50);
    }
  }
  async function watch(file) {
    await page.setInputFiles("#recording-file", file);
    await page.waitForURL(/\?replay$/);
  }
  // A replay to its end: sped up to 8x, then the key that the end waits for.
  async function replayToTheEnd() {
    await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
    for (let i = 0; i < 3; ++i) await page.keyboard.press("Equal");
    await page.waitForFunction(() => /replay has ended/.test(window.zelmotPage.message()), null, { timeout: 120000 });
    await page.keyboard.press("Space");
    await page.waitForFunction(() => /The replay has ended/.test(window.zelmotPage.message()), null, { timeout: 30000 });
    return state();
  }

  // A game in the page: through the opening and the credits, Enter plays, a few moves and drops,
  // then Alt+A ends it at the play-again question, where nothing moves.
  await page.goto(base + "index.html?seed=5");
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  await page.keyboard.press("Space");
  await waitFor((s) => s.palette[2] === 0x20, "the credits");
  await page.keyboard.press("Space");
  await page.waitForTimeout(800);
  await page.keyboard.press("Enter");
  await waitFor((s) => s.video_mode === 16 && s.pieces_played >= 1, "a game");
  for (const key of ["ArrowLeft", "Space", "ArrowDown", "ArrowRight", "ArrowRight", "Space", "ArrowDown", "Space"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(250);
  }
  await page.keyboard.press("Alt+A");
  const played = await waitFor((s) => s.games_ended === 1, "the game's end");
  await page.waitForTimeout(1500);
  const tableBefore = JSON.stringify((await state()).high_scores);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-recording")]);
  const saved = join(work, "saved.txt");
  await download.saveAs(saved);
  const text = readFileSync(saved, "utf8");
  check(text.startsWith("# A session recorded by zelmot.exe --record") && /\nrecorded-by zelmot \S+ rules \d+\n/.test(text) &&
        (await page.evaluate(() => window.zelmotPage.recording())).startsWith(text),
        `Save recording hands over the visit's recording (${text.length} bytes, ${download.suggestedFilename()})`);

  // Chosen again, it plays on the canvas to the same end; the stored table is the same after it.
  await watch(saved);
  const replayed = await replayToTheEnd();
  check(outcome(replayed) === outcome(played), `the replay comes to the game's end (${outcome(replayed)})`);
  await page.goto(base + "index.html");
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  await page.keyboard.press("Space");
  await waitFor((s) => s.palette[2] === 0x20, "the credits after the replay");
  await page.keyboard.press("Space");
  const after = await waitFor((s) => s.high_scores?.[0]?.name !== "", "the table after the replay");
  check(JSON.stringify(after.high_scores) === tableBefore, "the replay left the stored table as it was");

  // A recording of the native runner plays in the page to the state the runner reports.
  if (nativeExe) {
    const dir = mkdtempSync(join(work, "native-"));
    copyFileSync(nativeExe, join(dir, "zelmot.exe"));
    execFileSync("./zelmot.exe", ["--headless", "--script", resolve("tests/e2e/traces/player_game.txt"), "--record",
                                  "native.txt", "--state", "native.json"], { cwd: dir });
    const native = JSON.parse(readFileSync(join(dir, "native.json"), "utf8"));
    await watch(join(dir, "native.txt"));
    const inPage = await replayToTheEnd();
    check(outcome(inPage) === outcome(native), `the native runner's recording plays to its state (${outcome(native)})`);
  } else {
    console.log("(no native zelmot.exe given: the native recording's check is left out)");
  }

  // Files that cannot be played: each is named on the page, and the page stays usable.
  const otherRules = text.replace(/ rules \d+\n/, " rules 999\n");
  const binary = Buffer.from(Array.from({ length: 2048 }, (_, i) => (i * 151) % 256));
  for (const [what, bytes, said] of [["of other rules", otherRules, /game rules differ/],
                                     ["binary", binary, /cannot be played: .*unknown action/],
                                     ["cut short", text.slice(0, -3), /line cut short|replay has ended/]]) {
    const file = join(work, `bad-${what.replace(/ /g, "-")}.txt`);
    writeFileSync(file, bytes);
    await watch(file);
    const shown = await page.waitForFunction((re) => new RegExp(re).test(window.zelmotPage.message()), said.source,
                                             { timeout: 60000 }).then(() => true, () => false);
    check(shown, `a recording ${what} is named on the page (${await message()})`);
  }
  await page.goto(base + "index.html");
  await page.waitForFunction(() => window.zelmotPage.frames() > 0, null, { timeout: 30000 });
  check(true, "the page plays again after them");
} catch (e) {
  check(false, e.message);
} finally {
  await browser?.close();
  server.kill();
}
console.log(`${checks.passed} passed, ${checks.failed} failed`);
process.exit(checks.failed === 0 && checks.passed > 0 ? 0 : 1);
