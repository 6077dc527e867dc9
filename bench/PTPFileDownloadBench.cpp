// Whole-file downloads from the emulated PTP camera through PTP_GetFile (in
// calls of 0xFE00 bytes, as the library runs them), with a session opened by
// OpenRemoteAPI_X through the device watcher's PTP branch, beside the
// bandwidth of memcpy over the same bytes measured in the same run:
// download_per_memcpy is the share of the machine's copy bandwidth the PTP
// link (object lookups, partial-object transactions, the virtual bus and the
// camera) keeps.
#include <benchmark/benchmark.h>

#include <memory>

#include "DownloadMeasure.h"
#include "Resources.h"
#include "platform/RunLoopTasks.h"
#include "platform/mp/MPTesting.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/usb/UsbTesting.h"
#include "ptp/PTPEntries.h"
#include "ptp/PTPFileOperations.h"
#include "remote/RemoteAPI.h"
#include "sim/ptp/VirtualPtpCamera.h"
#include "tools/CameraCatalogue.h"
#include "usb/DeviceList.h"
#include "usb/PTPLink.h"
#include "usb/USBRuntime.h"

namespace camlink::bench {
namespace {

constexpr const char* kPath = "A:\\DCIM\\100XXXXX\\IMG_0001.JPG";

// The library started with the PTP link, the emulated PTP camera holding
// one file of `size` bytes plugged and a session open, for one benchmark.
class OpenPTPCamera {
 public:
  explicit OpenPTPCamera(size_t size) {
    sim::ptp::PtpCameraModel model;
    const bool listed = readWorldPTPList();
    InstallPTPEntries();
    auto device = std::make_shared<sim::ptp::VirtualPtpCamera>(model);
    device->camera().setRecording(false);
    device->camera().addStorage(sim::ptp::StorageSpec{});
    sim::ptp::FileSpec file;
    file.data = pattern(size);
    device->camera().addFile(sim::ptp::StorageSpec{}.id, "DCIM\\100XXXXX\\IMG_0001.JPG", file);
    ok_ = listed && Create_X() == noErr && InitAPI() == 0 && platform::usb::VirtualBus::instance().plug(device) != 0 &&
          OpenRemoteAPI_X(model.productId) == 0;
  }
  ~OpenPTPCamera() {
    CloseRemoteAPI_X();
    FreeAPI();
    InstallPTPEntryPoints(nullptr);
    InstallPTPLink(nullptr);
    Terminate_X();
    ReleaseDeviceArray();
    platform::usb::resetForTests();
    platform::cf::resetRunLoops();
    platform::mp::resetForTests();
  }
  OpenPTPCamera(const OpenPTPCamera&) = delete;
  OpenPTPCamera& operator=(const OpenPTPCamera&) = delete;

  bool ok() const { return ok_; }

 private:
  // The emulated world's resources name its PTP camera's product.
  static bool readWorldPTPList() {
    SInt16 current = CurResFile();
    SInt16 refNum = platform::resources::openResourceFile(SIM_WORLD_RESOURCES);
    if (refNum <= 0) return false;
    ReadPTPProductList();
    CloseResFile(refNum);
    UseResFile(current);
    return true;
  }

  bool ok_ = false;
};

void BM_PTPWholeFileDownload(benchmark::State& state) {
  const size_t size = size_t(state.range(0));
  OpenPTPCamera open(size);
  if (!open.ok()) return state.SkipWithError("camera did not open");
  measureDownloads(state, size, [](UInt8* data, SInt32* length, SInt32* total, SInt32* offset) {
    return PTP_GetFile(kPath, data, length, total, offset, 0);
  });
}
BENCHMARK(BM_PTPWholeFileDownload)->Arg(1 << 20)->Arg(16 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
