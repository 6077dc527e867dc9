// Whole-file downloads from the emulated compact camera through the
// remote-API layer (APIGetFile in calls of 0xFE00 bytes, as the library runs
// them), with a session opened by OpenRemoteAPI_X, beside the bandwidth of memcpy over the same bytes measured in the
// same run: download_per_memcpy is the share of the machine's copy bandwidth the whole stack (command tasks, frames,
// the virtual bus and the camera) keeps.
#include <benchmark/benchmark.h>

#include "DownloadMeasure.h"
#include "OpenCompactCamera.h"
#include "remote/RemoteAPI.h"

namespace camlink::bench {
namespace {

constexpr const char* kPath = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
void BM_WholeFileDownload(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  OpenCompactCamera open(OpenThrough::remoteAPI);
  if (!open.ok()) return state.SkipWithError("camera did not open");
  sim::compact::MemoryCard card("A:\\", size + (1 << 20));
  card.addFolder("DCIM\\100QUILL");
  card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", pattern(size));
  open.camera().insertCard(card);
  measureDownloads(state, size, [](UInt8* data, SInt32* length, SInt32* total, SInt32* offset) {
    return APIGetFile(kPath, data, length, total, offset);
  });
}
BENCHMARK(BM_WholeFileDownload)->Arg(1 << 20)->Arg(16 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
