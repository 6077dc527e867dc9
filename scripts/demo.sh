#!/usr/bin/env bash
# Installs what is missing, builds the host program and runs the main job: a short
# scripted run of camlink-host against the emulated cameras.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The host and the bundles it loads: the demo needs nothing else.
scripts/build.sh release camlink-host
host=build/release/camlink-host
images=$(mktemp -d "${TMPDIR:-/tmp}/camlink-demo-XXXXXX")
run() {
  echo
  echo "\$ camlink-host $*"
  "$host" "$@"
}
run list
run --reflex list
run info
run ls 'A:\DCIM\100QUILL'
run get 'A:\DCIM\100QUILL\IMG_0001.JPG' "$images/IMG_0001.JPG"
run put "$images/IMG_0001.JPG" 'A:\DCIM\100QUILL\IMG_0004.JPG'
run capture "$images"
run --reflex --camera 2 ls 'A:\DCIM\100REFLX'
run --ptp --camera 2 get 'A:\DCIM\100VOREL\IMG_0002.JPG' "$images/PTP_0002.JPG"
echo
echo "Downloaded and captured images are in $images"
