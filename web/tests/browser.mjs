// What the page's tests share: Debian's Chromium, a free port on this machine, and the counted
// checks whose closing line is `N passed, N failed`.
import { execFileSync } from "node:child_process";
import { createServer } from "node:net";

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

export async function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Chromium's switches for a test: no GPU, no network of its own, sound without a gesture.
export function chromiumArgs() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export const checks = { passed: 0, failed: 0 };
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (ok) ++checks.passed;
  else ++checks.failed;
  return ok;
}
