// The compact-camera protocol's own cost over the virtual bus: the round trip
// of a small command (the buzzer query) run in place and posted to a command
// task, and the CPU the process uses while idle with a camera open. Compare
// the figures of one run with each other (ratios), not across machines.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <thread>

#include "OpenCompactCamera.h"
#include "lib/CameraCatalogueData.h"
#include "platform/RunLoopTasks.h"
#include "platform/mp/MPTesting.h"
#include "platform/usb/UsbTesting.h"
#include "remote/CameraType.h"
#include "remote/ControlCommands.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/VirtualCompactCamera.h"
#include "usb/CompactCommand.h"
#include "usb/CompactTransport.h"
#include "usb/DeviceList.h"
#include "usb/USBRuntime.h"

namespace camlink::bench {
namespace {

constexpr double kIdleSeconds = 10;

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The handler on the calling thread: frame, vendor request, bulk read, decode.
void BM_BuzzerQueryInPlace(benchmark::State& state) {
  OpenCompactCamera camera;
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
  OpenCompactCamera camera;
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
  OpenCompactCamera camera;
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
