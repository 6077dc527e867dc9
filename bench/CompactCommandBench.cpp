// The compact-camera protocol's own cost over the virtual bus: the round trip
// of a small command (the buzzer query) run in place and posted to a command
// task, beside what the machine charges for a thread's life (create and join)
// and for a round trip between two threads (a mutex and condition variable
// ping-pong), the same ratios with the floors interleaved in every iteration
// (BM_PostedAgainstFloors), and the CPU and thread wake-ups of the process
// while idle with a camera open.
// Compare the figures of one run with each other, not across machines: the
// run ends with their ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OpenCompactCamera.h"
#include "Median.h"
#include "ProcessMeasure.h"
#include "SecondsPerCall.h"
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

// A thread made and joined, doing nothing: what a task used to cost.
void BM_ThreadCreateJoin(benchmark::State& state) {
  for (auto _ : state) std::thread([] {}).join();
}
BENCHMARK(BM_ThreadCreateJoin)->UseRealTime();

// A partner thread for round trips: the turn goes to the partner and back
// under one mutex and condition variable, two thread switches, as a posted
// command's start and termination message are.
class PingPongPartner {
 public:
  PingPongPartner() : partner_([this] { answer(); }) {}
  ~PingPongPartner() {
    {
      std::lock_guard guard(mutex_);
      stop_ = true;
      turnChanged_.notify_all();
    }
    partner_.join();
  }

  void roundTrip() {
    std::unique_lock lock(mutex_);
    partnersTurn_ = true;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [&] { return !partnersTurn_; });
  }

 private:
  void answer() {
    std::unique_lock lock(mutex_);
    for (;;) {
      turnChanged_.wait(lock, [&] { return partnersTurn_ || stop_; });
      if (stop_) return;
      partnersTurn_ = false;
      turnChanged_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable turnChanged_;
  bool partnersTurn_ = false;  // guarded by mutex_
  bool stop_ = false;          // guarded by mutex_
  std::thread partner_;        // last: starts once the rest is made
};

void BM_CondvarPingPong(benchmark::State& state) {
  PingPongPartner partner;
  for (auto _ : state) partner.roundTrip();
}
BENCHMARK(BM_CondvarPingPong)->UseRealTime();

// The posted command against its floors with the floors interleaved: every
// iteration times a batch of posted commands, of thread creates and joins
// and of ping-pong round trips one after the other, so that each ratio is
// taken on the same machine state; the counters are the medians over
// iterations.
void BM_PostedAgainstFloors(benchmark::State& state) {
  constexpr int kBatch = 20;
  OpenCompactCamera camera;
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  PingPongPartner partner;
  UInt32 onOff = 0;
  bool failed = false;
  std::vector<double> perThread, perPingPong;
  for (auto _ : state) {
    double posted = secondsPerCall(kBatch, [&] { failed |= QLUSBGetBuzzerSetting_Cmd(&onOff) != 0; });
    double thread = secondsPerCall(kBatch, [] { std::thread([] {}).join(); });
    double pingPong = secondsPerCall(kBatch, [&] { partner.roundTrip(); });
    if (failed) return state.SkipWithError("command failed");
    perThread.push_back(posted / thread);
    perPingPong.push_back(posted / pingPong);
  }
  state.counters["per_thread_create_join"] = median(perThread);
  state.counters["per_condvar_ping_pong"] = median(perPingPong);
}
BENCHMARK(BM_PostedAgainstFloors)->UseRealTime()->MinTime(2);

// CPU time of the whole process over kIdleSeconds of wall time with the
// camera open, its interrupt read pending, once the threads parked after
// opening it have left: cpu_per_wall should be near 0, and the other threads
// should not wake at all (wakeups_per_s 0).
void BM_IdleWithCameraOpen(benchmark::State& state) {
  OpenCompactCamera camera;
  if (!camera.ok()) return state.SkipWithError("camera did not open");
  for (auto _ : state) reportIdle(state, kIdleSeconds, [] { return true; });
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
      bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !isMedian) continue;
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto& entry = secondsByName_[run.run_name.function_name];
      if (isMedian || !entry.fromMedian) entry = {seconds, isMedian};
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
        {"BM_CondvarPingPong", "condvar ping-pong", " (target: at most 1.5)"},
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
