#!/usr/bin/env bash
# Builds the project and runs the whole test suite, by default under
# AddressSanitizer + UndefinedBehaviorSanitizer (preset asan); name another
# preset to run it there (debug, tsan, release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$((2 * $(nproc)))"
