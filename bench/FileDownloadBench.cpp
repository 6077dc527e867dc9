// Whole-file downloads from the emulated compact camera through the posting
// function, as the library runs them (the size, then calls of 0xFE00 bytes),
// beside the bandwidth of memcpy over the same bytes measured in the same
// run: download_per_memcpy is the share of the machine's copy bandwidth the
// whole stack (command tasks, frames, the virtual bus and the camera) keeps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "OpenCompactCamera.h"
#include "remote/CameraInfo.h"
#include "usb/CompactCommand.h"

namespace camlink::bench {
namespace {

constexpr const char* kPath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr SInt32 kCallBytes = 0xFE00;  // the library's transfer block
constexpr int kMemcpyRounds = 20;

std::vector<UInt8> pattern(size_t size) {
  std::vector<UInt8> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = UInt8(i * 31 + i / 4093);
  return out;
}

// Bytes per second that memcpy moves from one buffer of `size` bytes to
// another, the best of kMemcpyRounds.
double memcpyBytesPerSecond(size_t size) {
  std::vector<UInt8> from = pattern(size), to(size);
  double best = 0;
  for (int round = 0; round < kMemcpyRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), size);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > 0) best = std::max(best, double(size) / seconds);
  }
  return best;
}

// Downloads the file whole into `file` as the library does; false on any
// failure.
bool download(std::vector<UInt8>& file, std::vector<UInt8>& block) {
  SInt32 size = 0;
  if (QLUSBGetFileSize_Cmd(kPath, &size) != 0 || size_t(size) != file.size()) return false;
  SInt32 offset = 0;
  while (offset < size) {
    SInt32 length = kCallBytes, total = 0, at = offset;
    if (QLUSBGetFile_Cmd(kPath, block.data(), &length, &total, &at, 0) != 0 || length <= 0) return false;
    std::memcpy(file.data() + offset, block.data(), size_t(length));  // the host's stream takes the block
    offset = at;
  }
  return true;
}

void BM_WholeFileDownload(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  OpenCompactCamera open;
  if (!open.ok() || InitAPIMemory() != 0) return state.SkipWithError("camera did not open");
  sim::compact::MemoryCard card("A:\\", size + (1 << 20));
  card.addFolder("DCIM\\100QUILL");
  card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", pattern(size));
  open.camera().insertCard(card);
  if (QLUSBGetCameraFunctionInfo_Cmd(GetCameraInfoBuf()) != 0) {
    FreeAPIMemory();
    return state.SkipWithError("no function information");
  }
  std::vector<UInt8> file(size), block(kCallBytes);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!download(file, block)) {
      state.SkipWithError("download failed");
      break;
    }
    benchmark::DoNotOptimize(file.data());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  FreeAPIMemory();
  if (file != pattern(size)) return state.SkipWithError("the file came wrong");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
  double downloadPerSecond = double(size) * double(state.iterations()) / seconds;
  double memcpyPerSecond = memcpyBytesPerSecond(size);
  state.counters["download_B_per_s"] = downloadPerSecond;
  state.counters["memcpy_B_per_s"] = memcpyPerSecond;
  state.counters["download_per_memcpy"] = downloadPerSecond / memcpyPerSecond;
}
BENCHMARK(BM_WholeFileDownload)->Arg(1 << 20)->Arg(16 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
