#!/usr/bin/env bash
# Configures and builds one preset (default: debug) into build/<preset>; any
# further arguments name the targets to build instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
