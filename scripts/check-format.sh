#!/usr/bin/env bash
# Checks that every C and C++ source of the project is laid out as .clang-format says; names
# each file that is not (clang-format -i FILE mends it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
