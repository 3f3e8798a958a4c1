#!/usr/bin/env bash
# Builds the game for a web browser and serves the page on http://localhost:${PORT:-8000}/
# (Python's built-in server, on this machine only). Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build/web-build.sh
port="${PORT:-8000}"
echo "zelmot: open http://localhost:$port/ in a browser"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "${WEB_BUILD_DIR:-build-web}/site"
