#!/usr/bin/env bash
# Builds everything and runs all tests: the program's (CTest), then the page's in Chromium
# (ZELMOT_WEB_TESTS=OFF leaves the page out). JOBS=N builds and tests N at a time (default: every
# core); BUILD_DIR, BUILD_TYPE and the ZELMOT_ settings as for scripts/build/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh xvfb xdotool  # the window's tests type into it on a virtual X server
scripts/build/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${JOBS:-$(nproc)}"
if [ "${ZELMOT_WEB_TESTS:-ON}" != "OFF" ]; then
  scripts/build/web-test.sh
fi
