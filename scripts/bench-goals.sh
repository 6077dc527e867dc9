#!/usr/bin/env bash
# Measures the download path's goals the way they are stated: each figure a
# ratio taken within one process against its floor measured in the same run,
# the median of RUNS processes (default 5), every process pinned to CORES
# (default 4,5: two cores). Prints each figure beside its goal.
set -euo pipefail
cd "$(dirname "$0")/.."
cores="${CORES:-4,5}"
runs="${RUNS:-5}"
scripts/build.sh release camlink-host bench_qll bench_compact_commands >/dev/null
bench=build/release/bench
host=build/release/camlink-host
out=$(mktemp -d "${TMPDIR:-/tmp}/camlink-goals-XXXXXX")
trap 'rm -rf "$out"' EXIT

pinned() { taskset -c "$cores" "$@"; }

for run in $(seq "$runs"); do
  # One benchmark's counters per CSV file: the report wants the same columns in every row.
  pinned "$bench/bench_qll" --benchmark_filter='GetFile' \
    --benchmark_out="$out/downloads$run.csv" --benchmark_out_format=csv >/dev/null 2>&1
  pinned "$bench/bench_qll" --benchmark_filter='Owner' \
    --benchmark_out="$out/reads$run.csv" --benchmark_out_format=csv >/dev/null 2>&1
  pinned "$bench/bench_compact_commands" --benchmark_filter='PostedAgainstFloors' \
    --benchmark_out="$out/commands$run.csv" --benchmark_out_format=csv >/dev/null 2>&1
  for camera in compact ptp; do
    if [[ $camera == ptp ]]; then
      args=(--ptp --camera 2 get 'A:\DCIM\100VOREL\IMG_0003.JPG')
    else
      args=(get 'A:\DCIM\100QUILL\IMG_0003.JPG')
    fi
    # Max RSS in KB of a get of the largest sample picture.
    pinned /usr/bin/time -f %M -o "$out/rss-$camera$run" "$host" "${args[@]}" - >/dev/null 2>&1
  done
done
# Idle takes its own seconds: one run each.
pinned "$bench/bench_compact_commands" --benchmark_filter='Idle' \
  --benchmark_out="$out/idle-commands.csv" --benchmark_out_format=csv >/dev/null 2>&1
pinned "$bench/bench_qll" --benchmark_filter='Idle' \
  --benchmark_out="$out/idle-qll.csv" --benchmark_out_format=csv >/dev/null 2>&1

# The value of COUNTER for the benchmark whose name starts with NAME in each
# CSV file given, one a line.
counter() {
  local name=$1 column=$2
  shift 2
  awk -F, -v name="\"$name" -v column="$column" '
    FNR == 1 { at = 0 }
    /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == column) at = i }; next }
    index($1, name) == 1 && at { print $at }' "$@"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

row() {
  printf '%-52s %10s   %s\n' "$1" "$2" "$3"
}

echo "median of $runs processes on cores $cores"
row "qllGetFile, compact camera, 1 MiB / memcpy" \
  "$(counter 'BM_QllGetFile/1048576/' download_per_memcpy "$out"/downloads*.csv | median)" "goal >= 0.08"
row "qllGetFile, compact camera, 16 MiB / memcpy" \
  "$(counter 'BM_QllGetFile/16777216/' download_per_memcpy "$out"/downloads*.csv | median)" "goal >= 0.15"
row "qllGetFile, PTP camera, 16 MiB / memcpy" \
  "$(counter 'BM_QllPtpGetFile/16777216/' download_per_memcpy "$out"/downloads*.csv | median)" "goal >= 0.25"
row "posted command / thread create+join" \
  "$(counter BM_PostedAgainstFloors per_thread_create_join "$out"/commands*.csv | median)" "goal <= 0.5"
row "posted command / mutex+condvar ping-pong" \
  "$(counter BM_PostedAgainstFloors per_condvar_ping_pong "$out"/commands*.csv | median)" "goal <= 1.5"
row "qllReadSetting (owner) / thread create+join" \
  "$(counter BM_QllReadOwnerName read_per_thread_create_join "$out"/reads*.csv | median)" "goal <= 0.5"
row "max RSS of camlink-host get, compact camera (KB)" "$(cat "$out"/rss-compact* | median)" "goal < 8192"
row "max RSS of camlink-host get, PTP camera (KB)" "$(cat "$out"/rss-ptp* | median)" ""
row "library wake-ups per second, idle, camera open" \
  "$(counter BM_IdleWithCameraOpen wakeups_per_s "$out"/idle-commands.csv)" "goal 0"
row "  the same under a host idling through qll" \
  "$(counter BM_QllIdleWithCameraOpen wakeups_per_s "$out"/idle-qll.csv)" "goal 0"
