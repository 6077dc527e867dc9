// The qll interface as a host sees it: camlink's bundle bound by name (as
// camlink-host does), the sample compact camera on the virtual bus.
//   BM_QllGetFile, BM_QllPtpGetFile: a whole download from the compact or the
//     PTP camera through qllGetFile into the host's memory stream, as a share
//     of memcpy's bandwidth measured in the same run (after a first download,
//     timed on its own and against a repeated one).
//   BM_QllReadOwnerName: the round trip of qllReadSetting (owner name), as a
//     multiple of a bare thread create and join measured in the same run.
//   BM_QllIdleWithCameraOpen: the process's CPU over wall time while the host
//     calls qllCameraIdle ten times a second with a camera open.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "DownloadMeasure.h"
#include "HostStreams.h"
#include "OpenQllHost.h"

namespace camlink::bench {
namespace {

constexpr int kThreadRounds = 200;
constexpr double kIdleSeconds = 5;
constexpr UInt32 kOwnerTag = 2;


double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}


double threadCreateJoinSeconds() {
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kThreadRounds; ++round) std::thread([] {}).join();
  return secondsSince(start) / kThreadRounds;
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A whole download of `path` from a camera of `kind` through qllGetFile.
void qllGetFile(benchmark::State& state, QllCamera kind, const char* path) {
  const std::size_t size = std::size_t(state.range(0));
  OpenHost host(size, kind);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  sim::host::MemoryStream sink;
  qllStream record = sink.record(kStreamProgressNever);
  // The host's memory is made ready before the first download, as it is for
  // every later one, so that first_download_s is the library's and the
  // emulated world's cost alone (this machine's first touch of fresh pages
  // costs more than the transfer itself).
  sink.data.assign(size, 0);
  sink.data.clear();
  auto first = std::chrono::steady_clock::now();
  if (host.qll.qllGetFile(host.connH, path, &record) != 0 || sink.data.size() != size) {
    return state.SkipWithError("download failed");
  }
  double firstSeconds = secondsSince(first);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sink.data.clear();
    if (host.qll.qllGetFile(host.connH, path, &record) != 0 || sink.data.size() != size) {
      state.SkipWithError("download failed");
      break;
    }
    benchmark::DoNotOptimize(sink.data.data());
  }
  double seconds = secondsSince(start);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  double downloadPerSecond = double(size) * double(state.iterations()) / seconds;
  double memcpyPerSecond = memcpyBytesPerSecond(size);
  state.counters["first_download_s"] = firstSeconds;
  state.counters["first_per_repeated"] = firstSeconds / (seconds / double(state.iterations()));
  state.counters["download_B_per_s"] = downloadPerSecond;
  state.counters["memcpy_B_per_s"] = memcpyPerSecond;
  state.counters["download_per_memcpy"] = downloadPerSecond / memcpyPerSecond;
}

void BM_QllGetFile(benchmark::State& state) { qllGetFile(state, QllCamera::compact, kQllFilePath); }
BENCHMARK(BM_QllGetFile)->Arg(1 << 20)->Arg(16 << 20)->MinTime(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_QllPtpGetFile(benchmark::State& state) { qllGetFile(state, QllCamera::ptp, kQllPtpFilePath); }
BENCHMARK(BM_QllPtpGetFile)->Arg(1 << 20)->Arg(16 << 20)->MinTime(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_QllReadOwnerName(benchmark::State& state) {
  OpenHost host(1024);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  char owner[256];
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (host.qll.qllReadSetting(host.connH, kOwnerTag, owner) != 0) {
      state.SkipWithError("the read failed");
      break;
    }
    benchmark::DoNotOptimize(owner);
  }
  double perCall = secondsSince(start) / double(state.iterations());
  double thread = threadCreateJoinSeconds();
  state.counters["read_s"] = perCall;
  state.counters["thread_create_join_s"] = thread;
  state.counters["read_per_thread_create_join"] = perCall / thread;
}
BENCHMARK(BM_QllReadOwnerName)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_QllIdleWithCameraOpen(benchmark::State& state) {
  OpenHost host(1024);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  double cpu = 0;
  for (auto _ : state) {
    double before = processCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    while (secondsSince(start) < kIdleSeconds) {
      if (host.qll.qllCameraIdle(host.connH) != 0) return state.SkipWithError("the idle call failed");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    cpu += processCpuSeconds() - before;
  }
  state.counters["cpu_per_wall"] = cpu / (kIdleSeconds * double(state.iterations()));
}
BENCHMARK(BM_QllIdleWithCameraOpen)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
