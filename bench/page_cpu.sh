#!/usr/bin/env bash
# The page waiting in the menu against a bare canvas page, in Debian's Chromium (headless, no
# GPU): bench/page_cpu.mjs with playwright-core from web/ (installed with npm ci if missing).
#   [ROUNDS=N] [SECONDS_PER_RUN=S] bench/page_cpu.sh [SITE_DIR] [OPTION...]   (OPTION: no-mouse)
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build-web/site}
shift || true
[ -d web/node_modules/playwright-core ] || (cd web && npm ci --no-audit --no-fund --loglevel=error)
exec node bench/page_cpu.mjs "$site" "$@"
