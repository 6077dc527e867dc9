#!/usr/bin/env bash
# Builds the project and runs the whole test suite (default preset: debug).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
