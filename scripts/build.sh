#!/usr/bin/env bash
# Configures and builds one preset (default: debug) into build/<preset>; any
# further arguments name the targets to build instead of everything.
# In the environment, CAMLINK_HEADER_CHECK=OFF leaves out the build's check
# that every header compiles alone, and CAMLINK_BENCHMARKS=OFF the
# benchmarks: CI's second sanitizer run, whose sources the first compiled,
# leaves out both.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# A build folder an older checkout configured with Make is configured afresh
# for Ninja, the presets' generator (its objects come from the compiler cache).
cache="build/$preset/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  rm -rf "$cache" "build/$preset/CMakeFiles"
fi
cmake --preset "$preset" -DCAMLINK_HEADER_CHECK="${CAMLINK_HEADER_CHECK:-ON}" \
  -DCAMLINK_BENCHMARKS="${CAMLINK_BENCHMARKS:-ON}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
