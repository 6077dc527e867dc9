// The qll interface as a host sees it: camlink's bundle bound by name (as
// camlink-host does), the sample compact camera on the virtual bus.
//   BM_QllGetFile, BM_QllPtpGetFile: a whole download from the compact or the
//     PTP camera through qllGetFile into the host's memory stream, as a share
//     of memcpy's bandwidth, a memcpy of the same bytes timed before every
//     download (after a first download, timed on its own and against a
//     repeated one).
//   BM_QllReadOwnerName: the round trip of qllReadSetting (owner name), as a
//     multiple of a bare thread create and join, batches of each in turn.
//   BM_QllIdleWithCameraOpen: the process's CPU over wall time, and the
//     wake-ups of every thread but the host's, while the host calls
//     qllCameraIdle ten times a second with a camera open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "DownloadMeasure.h"
#include "HostStreams.h"
#include "Median.h"
#include "OpenQllHost.h"
#include "ProcessMeasure.h"

namespace camlink::bench {
namespace {

constexpr double kIdleSeconds = 5;
constexpr UInt32 kOwnerTag = 2;


double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}


double threadCreateJoinSeconds(int rounds) {
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) std::thread([] {}).join();
  return secondsSince(start) / rounds;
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
  // A memcpy of the same bytes right before every download, so that each
  // ratio is taken on the same machine state; the median stands for the run.
  const std::vector<UInt8> from = pattern(size);
  std::vector<UInt8> to(size);
  std::vector<double> shares, seconds;
  for (auto _ : state) {
    auto copyStart = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), size);
    benchmark::ClobberMemory();
    auto downloadStart = std::chrono::steady_clock::now();
    sink.data.clear();
    if (host.qll.qllGetFile(host.connH, path, &record) != 0 || sink.data.size() != size) {
      state.SkipWithError("download failed");
      break;
    }
    benchmark::DoNotOptimize(sink.data.data());
    double download = secondsSince(downloadStart);
    state.SetIterationTime(download);
    seconds.push_back(download);
    shares.push_back(std::chrono::duration<double>(downloadStart - copyStart).count() / download);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  double repeated = median(seconds);
  state.counters["first_download_s"] = firstSeconds;
  state.counters["first_per_repeated"] = repeated > 0 ? firstSeconds / repeated : 0;
  state.counters["download_per_memcpy"] = median(shares);
}

void BM_QllGetFile(benchmark::State& state) { qllGetFile(state, QllCamera::compact, kQllFilePath); }
BENCHMARK(BM_QllGetFile)->Arg(1 << 20)->Arg(16 << 20)->MinTime(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QllPtpGetFile(benchmark::State& state) { qllGetFile(state, QllCamera::ptp, kQllPtpFilePath); }
BENCHMARK(BM_QllPtpGetFile)->Arg(1 << 20)->Arg(16 << 20)->MinTime(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Batches of reads and of thread creates and joins in turn, so that each
// ratio is taken on the same machine state; the medians stand for the run.
void BM_QllReadOwnerName(benchmark::State& state) {
  constexpr int kBatch = 20;
  OpenHost host(1024);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  char owner[256];
  std::vector<double> reads, threads, shares;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kBatch; ++round) {
      if (host.qll.qllReadSetting(host.connH, kOwnerTag, owner) != 0) return state.SkipWithError("the read failed");
      benchmark::DoNotOptimize(owner);
    }
    double read = secondsSince(start) / kBatch;
    double thread = threadCreateJoinSeconds(kBatch);
    reads.push_back(read);
    threads.push_back(thread);
    shares.push_back(read / thread);
  }
  state.counters["read_s"] = median(reads);
  state.counters["thread_create_join_s"] = median(threads);
  state.counters["read_per_thread_create_join"] = median(shares);
}
BENCHMARK(BM_QllReadOwnerName)->UseRealTime()->MinTime(2)->Unit(benchmark::kMicrosecond);

// Wake-ups of every thread but the host's own (which wakes ten times a
// second), once the threads parked after opening the camera have left.
void BM_QllIdleWithCameraOpen(benchmark::State& state) {
  OpenHost host(1024);
  if (!host.ok()) return state.SkipWithError("the camera did not open through qll");
  for (auto _ : state) {
    bool ok = reportIdle(state, kIdleSeconds, [&host] { return host.qll.qllCameraIdle(host.connH) == 0; });
    if (!ok) return state.SkipWithError("the idle call failed");
  }
}
BENCHMARK(BM_QllIdleWithCameraOpen)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
