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
cmake --preset "$preset" -DCAMLINK_HEADER_CHECK="${CAMLINK_HEADER_CHECK:-ON}" \
  -DCAMLINK_BENCHMARKS="${CAMLINK_BENCHMARKS:-ON}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
