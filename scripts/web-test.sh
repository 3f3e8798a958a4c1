#!/usr/bin/env bash
# Builds the page and tests it in Chromium (Debian's, driven by playwright-core from npm), after
# the WebAssembly headless runner has given the native runner's traces.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
scripts/web-traces.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/page_test.mjs "${WEB_BUILD_DIR:-build-web}/site"
