#!/usr/bin/env bash
# Configures and builds one preset (default: debug) into build/<preset>; any
# further arguments name the targets to build instead of everything.
# CAMLINK_HEADER_CHECK=OFF in the environment leaves out the build's check
# that every header compiles alone; CAMLINK_SOURCE_CHECK=OFF lets a unity
# build compile the test programs in unity too (cmake/SourceCheck.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --preset "$preset" -DCAMLINK_HEADER_CHECK="${CAMLINK_HEADER_CHECK:-ON}" \
  -DCAMLINK_SOURCE_CHECK="${CAMLINK_SOURCE_CHECK:-ON}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
