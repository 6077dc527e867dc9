// Whole-file downloads from the emulated compact camera through the
// remote-API layer (APIGetFile in calls of 0xFE00 bytes, as the library runs
// them), with a session opened by OpenRemoteAPI_X, beside the bandwidth of memcpy over the same bytes measured in the
// same run: download_per_memcpy is the share of the machine's copy bandwidth the whole stack (command tasks, frames,
// the virtual bus and the camera) keeps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "CopyBandwidth.h"
#include "OpenCompactCamera.h"
#include "remote/RemoteAPI.h"

namespace camlink::bench {
namespace {

constexpr const char* kPath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr SInt32 kCallBytes = 0xFE00;  // the library's transfer block



// Downloads the file whole into `file`, each call's block landing at its
// place; false on any failure.
bool download(std::vector<UInt8>& file) {
  SInt32 offset = 0, total = 0;
  do {
    SInt32 length = std::min<SInt32>(kCallBytes, SInt32(file.size()) - offset);
    if (APIGetFile(kPath, file.data() + offset, &length, &total, &offset) != 0 || length <= 0 ||
        size_t(total) != file.size())
      return false;
  } while (offset < total);
  return true;
}

void BM_WholeFileDownload(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  OpenCompactCamera open(OpenThrough::remoteAPI);
  if (!open.ok()) return state.SkipWithError("camera did not open");
  sim::compact::MemoryCard card("A:\\", size + (1 << 20));
  card.addFolder("DCIM\\100QUILL");
  card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", pattern(size));
  open.camera().insertCard(card);
  std::vector<UInt8> file(size);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!download(file)) {
      state.SkipWithError("download failed");
      break;
    }
    benchmark::DoNotOptimize(file.data());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
