#!/usr/bin/env bash
# Configures and builds one preset (default: debug) into build/<preset>.
# CAMLINK_WARNINGS_AS_ERRORS=ON (as CI sets it) makes every warning fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
cmake --preset "$preset" -DCMAKE_COMPILE_WARNING_AS_ERROR="${CAMLINK_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
