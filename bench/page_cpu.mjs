// The page's cost in Chromium (headless, no GPU) while it waits in the menu, beside a bare
// canvas page (bench/bare_page.html) in the same browser: the renderer processes' CPU and their
// main threads' (utime + stime from /proc), over SECONDS_PER_RUN seconds (15), ROUNDS rounds
// (3), the two pages in turn, each in a new tab. Extra address options for the game's page
// come after the site folder (e.g. no-mouse).
//   node bench/page_cpu.mjs SITE_DIR [OPTION...]
import { spawn, execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { createServer } from "node:net";

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(join(here, "..", "web", "package.json"))("playwright-core");
const [site, ...options] = process.argv.slice(2);
if (!site) throw new Error("usage: node bench/page_cpu.mjs SITE_DIR [OPTION...]");
const seconds = Number(process.env.SECONDS_PER_RUN ?? 15);
const rounds = Number(process.env.ROUNDS ?? 3);
const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString());

const root = mkdtempSync(join(tmpdir(), "zelmot-page-cpu-"));
symlinkSync(resolve(site), join(root, "game"));
mkdirSync(join(root, "bare"));
copyFileSync(join(here, "bare_page.html"), join(root, "bare", "index.html"));
const port = await new Promise((done) => {
  const s = createServer();
  s.listen(0, "127.0.0.1", () => {
    const { port } = s.address();
    s.close(() => done(port));
  });
});
const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", root],
                     { stdio: "ignore" });
for (const until = Date.now() + 10000; ;) {
  if (await fetch(`http://127.0.0.1:${port}/bare/index.html`).then((r) => r.ok, () => false)) break;
  if (Date.now() > until) throw new Error("the static host did not start");
  await new Promise((r) => setTimeout(r, 100));
}

const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const chromiumPath = process.env.CHROMIUM ?? execFileSync("which", ["chromium"]).toString().trim();
const profile = mkdtempSync(join(tmpdir(), "zelmot-page-cpu-profile-"));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, args, viewport: { width: 933, height: 760 },
});

const ticksOf = (statPath) => {
  try {
    const fields = readFileSync(statPath, "utf8").split(") ")[1].split(" ");
    return Number(fields[11]) + Number(fields[12]);  // utime, stime
  } catch {
    return 0;
  }
};
// This browser's renderer processes: descendants of the process started with its profile,
// started as --type=renderer.
function renderers() {
  const parent = new Map();
  const command = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      parent.set(Number(name), Number(readFileSync(`/proc/${name}/stat`, "utf8").split(") ")[1].split(" ")[1]));
      command.set(Number(name), readFileSync(`/proc/${name}/cmdline`, "utf8"));
    } catch {}
  }
  const ours = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) if (command.get(p)?.includes(profile)) return true;
    return false;
  };
  return [...parent.keys()].filter((pid) => command.get(pid)?.includes("--type=renderer") && ours(pid));
}
const sample = () => {
  const pids = renderers();
  return {
    process: pids.reduce((sum, pid) => sum + ticksOf(`/proc/${pid}/stat`), 0),
    main: pids.reduce((sum, pid) => sum + ticksOf(`/proc/${pid}/task/${pid}/stat`), 0),
  };
};

const MENU_PALETTE_ITEM = 63;
const MENU_PALETTE_LIT = 38;
async function measure(kind) {
  const page = await browser.newPage();
  if (kind === "game") {
    const query = ["seed=7", ...options].join("&");
    await page.goto(`http://127.0.0.1:${port}/game/index.html?${query}`);
    await page.waitForFunction(() => window.zelmotPage?.frames() > 0, null, { timeout: 30000 });
    const state = () => page.evaluate(() => window.zelmotPage.state());
    await page.keyboard.press("Space");
    await page.waitForFunction(() => window.zelmotPage.state()?.palette[2] === 0x20, null, { timeout: 30000 });
    await page.keyboard.press("Space");
    for (const until = Date.now() + 30000; ;) {
      const s = await state();
      if (s && s.palette[1] === MENU_PALETTE_ITEM && s.palette.slice(9, 16).includes(MENU_PALETTE_LIT)) break;
      if (Date.now() > until) throw new Error("the menu did not come");
      await page.waitForTimeout(50);
    }
  } else {
    await page.goto(`http://127.0.0.1:${port}/bare/index.html`);
  }
  await page.waitForTimeout(1500);
  const before = sample();
  await page.waitForTimeout(seconds * 1000);  // the menu's demonstration starts after 22 s
  const after = sample();
  await page.close();
  const share = (ticks) => (100 * ticks) / (hz * seconds);
  return { process: share(after.process - before.process), main: share(after.main - before.main) };
}

const figures = { game: [], bare: [] };
try {
  for (let round = 1; round <= rounds; ++round) {
    for (const kind of ["game", "bare"]) {
      const f = await measure(kind);
      figures[kind].push(f);
      console.log(`round ${round}, ${kind}: renderer ${f.process.toFixed(2)} %, its main thread ${f.main.toFixed(2)} %`);
    }
  }
} finally {
  await browser.close();
  server.kill();
  rmSync(root, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
}
const range = (values) => `${Math.min(...values).toFixed(2)}-${Math.max(...values).toFixed(2)}`;
for (const what of ["process", "main"]) {
  const game = figures.game.map((f) => f[what]);
  const bare = figures.bare.map((f) => f[what]);
  const ratios = game.map((g, i) => g / bare[i]);
  console.log(`${what === "process" ? "renderer process" : "its main thread"}: game ${range(game)} %, ` +
              `bare canvas ${range(bare)} %, game/bare ${range(ratios)} (round by round)`);
}
