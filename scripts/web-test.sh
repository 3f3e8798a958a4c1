#!/usr/bin/env bash
# Builds the page and tests it in Chromium (Debian's, driven by playwright-core from npm), after
# the WebAssembly headless runner has given the native runner's traces: the page, then its
# recordings and replays.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
scripts/web-traces.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/page_test.mjs "${WEB_BUILD_DIR:-build-web}/site"
# Recordings in the page; one of the native runner's too where the native program is built.
native_exe="${BUILD_DIR:-build}/zelmot.exe"
[ -x "$native_exe" ] || native_exe=""
node web/tests/replay_test.mjs "${WEB_BUILD_DIR:-build-web}/site" ${native_exe:+"$native_exe"}
