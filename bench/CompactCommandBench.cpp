// The compact-camera protocol's own cost over the virtual bus: the round trip
// of a small command (the buzzer query) run in place and posted to a command
// task, and the CPU the process uses while idle with a camera open. Compare
// the figures of one run with each other (ratios), not across machines.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <thread>

#include "platform/RunLoopTasks.h"
#include "platform/mp/MPTesting.h"
#include "platform/usb/UsbTesting.h"
#include "remote/CompactCommandHandlers.h"
#include "remote/ControlCommands.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CameraType.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink::bench {
namespace {

constexpr double kIdleSeconds = 10;

// The runtime built and an emulated compact camera opened by the device task
// and woken, for the length of one benchmark.
class OpenCamera {
 public:
  OpenCamera() {
    camera_ = std::make_shared<sim::compact::VirtualCompactCamera>(
        sim::compact::catalogueModel(kMakerVendorID, UInt16(kProductIDQuill300), "Quill 300"));
    camera_->camera().setRecording(false);
    InstallCompactCommandHandlers();
    ok_ = Create_X() == noErr && InitUSBCommunication() == 0 &&
          platform::usb::VirtualBus::instance().plug(camera_) != 0 && CreateDeviceTask(kProductIDQuill300) == noErr;
    UInt8 deviceID[kDeviceIDReplyBytes] = {};
    ok_ = ok_ && InitPipe(GetThisInterface()) == kIOReturnSuccess &&
          QLUSBWakeUpProcess(GetThisInterface(), deviceID) == 0;
  }
  ~OpenCamera() {
    RemoveDeviceTask();
    Terminate_X();
    FreeUSBCommunication();
    gCameraType = kCameraTypeCompact;
    ReleaseDeviceArray();
    platform::usb::resetForTests();
    platform::cf::resetRunLoops();
    platform::mp::resetForTests();
  }
  OpenCamera(const OpenCamera&) = delete;
  OpenCamera& operator=(const OpenCamera&) = delete;

  bool ok() const { return ok_; }

 private:
  std::shared_ptr<sim::compact::VirtualCompactCamera> camera_;
  bool ok_ = false;
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The handler on the calling thread: frame, vendor request, bulk read, decode.
void BM_BuzzerQueryInPlace(benchmark::State& state) {
  OpenCamera camera;
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  UInt32 onOff = 0;
  MyCommand cmd{kCmdGetBuzzerSetting, GetThisInterface(), &onOff, 0};
  for (auto _ : state) {
    if (CommandTask(&cmd) != 0) return state.SkipWithError("command failed");
    benchmark::DoNotOptimize(onOff);
  }
}
BENCHMARK(BM_BuzzerQueryInPlace)->UseRealTime();

// The whole posting path: a command task of its own per command.
void BM_BuzzerQueryPosted(benchmark::State& state) {
  OpenCamera camera;
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  UInt32 onOff = 0;
  for (auto _ : state) {
    if (QLUSBGetBuzzerSetting_Cmd(&onOff) != 0) return state.SkipWithError("command failed");
    benchmark::DoNotOptimize(onOff);
  }
}
BENCHMARK(BM_BuzzerQueryPosted)->UseRealTime();

// CPU time of the whole process over kIdleSeconds of wall time with the
// camera open, its interrupt read pending: cpu_per_wall should be near 0.
void BM_IdleWithCameraOpen(benchmark::State& state) {
  OpenCamera camera;
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  double cpu = 0;
  for (auto _ : state) {
    double before = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    cpu += processCpuSeconds() - before;
  }
  state.counters["cpu_per_wall"] = cpu / (kIdleSeconds * double(state.iterations()));
}
BENCHMARK(BM_IdleWithCameraOpen)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace camlink::bench

BENCHMARK_MAIN();
