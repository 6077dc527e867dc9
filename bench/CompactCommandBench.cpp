// The compact-camera protocol's own cost over the virtual bus: the round trip
// of a small command (the buzzer query) run in place and posted to a command
// task, beside what the machine charges for a thread's life (create and join)
// and for a round trip between two threads (a mutex and condition variable
// ping-pong), and the CPU the process uses while idle with a camera open.
// Compare the figures of one run with each other, not across machines: the
// run ends with their ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// A thread made and joined, doing nothing: what a task used to cost.
void BM_ThreadCreateJoin(benchmark::State& state) {
  for (auto _ : state) std::thread([] {}).join();
}
BENCHMARK(BM_ThreadCreateJoin)->UseRealTime();

// One round trip between two threads: the turn goes to the partner and back
// under one mutex and condition variable, two thread switches, as a posted
// command's start and termination message are.
void BM_CondvarPingPong(benchmark::State& state) {
  std::mutex mutex;
  std::condition_variable turnChanged;
  bool partnersTurn = false;  // guarded by mutex
  bool stop = false;          // guarded by mutex
  std::thread partner([&] {
    std::unique_lock lock(mutex);
    for (;;) {
      turnChanged.wait(lock, [&] { return partnersTurn || stop; });
      if (stop) return;
      partnersTurn = false;
      turnChanged.notify_all();
    }
  });
  for (auto _ : state) {
    std::unique_lock lock(mutex);
    partnersTurn = true;
    turnChanged.notify_all();
    turnChanged.wait(lock, [&] { return !partnersTurn; });
  }
  {
    std::lock_guard guard(mutex);
    stop = true;
    turnChanged.notify_all();
  }
  partner.join();
}
BENCHMARK(BM_CondvarPingPong)->UseRealTime();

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

// The console report, and at its end the posted command's cost against the
// other round trips of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured on a terminal only, as the library's own console report.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions, the median stands for the benchmark.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto& entry = secondsByName_[run.run_name.function_name];
      if (median || !entry.fromMedian) entry = {seconds, median};
    }
  }

  void printRatios() const {
    const char* posted = "BM_BuzzerQueryPosted";
    struct Row {
      const char* against;
      const char* label;
      const char* target;
    };
    const Row rows[] = {
        {"BM_BuzzerQueryInPlace", "handler in place", ""},
        {"BM_ThreadCreateJoin", "thread create+join", " (target: at most 0.5)"},
        {"BM_CondvarPingPong", "condvar ping-pong", " (target: at most 2)"},
    };
    if (!secondsByName_.count(posted)) return;
    std::printf("\nposted command / ...\n");
    for (const Row& row : rows) {
      auto found = secondsByName_.find(row.against);
      if (found == secondsByName_.end() || found->second.seconds <= 0) continue;
      std::printf("  %-20s %8.3f%s\n", row.label, secondsByName_.at(posted).seconds / found->second.seconds,
                  row.target);
    }
  }

 private:
  struct Measured {
    double seconds = 0;
    bool fromMedian = false;
  };
  std::map<std::string, Measured> secondsByName_;
};

}  // namespace
}  // namespace camlink::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  camlink::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
