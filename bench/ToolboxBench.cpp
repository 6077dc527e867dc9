// The user-interface toolbox's own cost: a full redraw of a dialog-sized
// window (twenty items: frames, buttons, text; and twenty real controls) and
// of a Dialog Manager dialog of twenty items, each as a ratio to a memset of
// its pixel buffer, and the CPU an idle event loop and a modal dialog waiting
// for input use. Compare the figures of one run with each other, not across
// machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "ControlDefinitions.h"
#include "Dialogs.h"
#include "MacWindows.h"
#include "QuickDraw.h"
#include "platform/PlatformTesting.h"
#include "platform/events/Input.h"
#include "platform/quickdraw/Ports.h"
#include "platform/resources/DialogTemplates.h"
#include "platform/resources/ResourceContainer.h"
#include "platform/resources/ResourceFiles.h"
#include "platform/windows/WindowsTesting.h"

namespace {

constexpr short kWidth = 420;
constexpr short kHeight = 300;
constexpr int kItems = 20;
constexpr int kMemsetRounds = 200;

const unsigned char kLabel[] =
    "\x0D"
    "Owner name: A";

void redraw(WindowRef window) {
  SetPortWindowPort(window);
  Rect all = {0, 0, kHeight, kWidth};
  EraseRect(&all);
  for (int i = 0; i < kItems; ++i) {
    short top = short(10 + (i / 2) * 28);
    short left = short(10 + (i % 2) * 205);
    Rect item = {top, left, short(top + 22), short(left + 195)};
    if (i % 4 == 0) {
      FrameRoundRect(&item, 8, 8);
    } else {
      FrameRect(&item);
    }
    MoveTo(short(left + 6), short(top + 16));
    DrawString(kLabel);
  }
}

// Seconds one memset of the window's pixel buffer takes, measured here.
double memsetSeconds(void* pixels, std::size_t bytes) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMemsetRounds; ++i) {
    std::memset(pixels, i, bytes);
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kMemsetRounds;
}

void BM_FullRedrawOfADialogWindow(benchmark::State& state) {
  Rect bounds = {100, 100, short(100 + kHeight), short(100 + kWidth)};
  WindowRef window = NewCWindow(nullptr, &bounds, nullptr, true, dBoxProc, kFirstWindowOfClass, false, nullptr);
  auto& pixels = platform::quickdraw::portPixels(GetWindowPort(window));
  redraw(window);  // glyphs rendered once, as a running dialog has them
  double memsetTime = memsetSeconds(pixels.pixels().data(), pixels.pixels().size_bytes());
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    redraw(window);
    benchmark::ClobberMemory();
  }
  double redrawTime =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["memset_us"] = memsetTime * 1e6;
  state.counters["redraw_vs_memset"] = redrawTime / memsetTime;
  platform::windows::resetForTests();
}
BENCHMARK(BM_FullRedrawOfADialogWindow)->Unit(benchmark::kMicrosecond);

// Twenty controls of the kinds dialogs hold, two columns of ten.
void addControls(WindowRef window) {
  const SInt16 kinds[] = {pushButProc,
                          checkBoxProc,
                          radioButProc,
                          kControlEditTextProc,
                          kControlStaticTextProc,
                          kControlSliderProc,
                          kControlProgressBarProc,
                          kControlGroupBoxTextTitleProc,
                          kControlClockDateProc,
                          scrollBarProc};
  for (int i = 0; i < kItems; ++i) {
    short top = short(10 + (i / 2) * 28);
    short left = short(10 + (i % 2) * 205);
    Rect item = {top, left, short(top + 22), short(left + 195)};
    NewControl(window, &item, kLabel, true, 1, 0, 2, kinds[i % 10], nullptr);
  }
}

void BM_FullRedrawOfTwentyControls(benchmark::State& state) {
  Rect bounds = {100, 100, short(100 + kHeight), short(100 + kWidth)};
  WindowRef window = NewCWindow(nullptr, &bounds, nullptr, true, dBoxProc, kFirstWindowOfClass, false, nullptr);
  SetPortWindowPort(window);
  addControls(window);
  auto& pixels = platform::quickdraw::portPixels(GetWindowPort(window));
  double memsetTime = memsetSeconds(pixels.pixels().data(), pixels.pixels().size_bytes());
  Rect all = {0, 0, kHeight, kWidth};
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    EraseRect(&all);
    DrawControls(window);
    benchmark::ClobberMemory();
  }
  double redrawTime =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["memset_us"] = memsetTime * 1e6;
  state.counters["redraw_vs_memset"] = redrawTime / memsetTime;
  platform::windows::resetForTests();
}
BENCHMARK(BM_FullRedrawOfTwentyControls)->Unit(benchmark::kMicrosecond);

// A loop waiting for events with nothing to do: it blocks, so the CPU it uses
// stays near zero whatever the wall-clock time.
void BM_IdleEventLoopCpu(benchmark::State& state) {
  for (auto _ : state) {
    std::clock_t cpuStart = std::clock();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    EventRecord event;
    while (std::chrono::steady_clock::now() < end) WaitNextEvent(everyEvent, &event, 15, nullptr);
    state.counters["cpu_seconds_per_idle_second"] = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  }
}
BENCHMARK(BM_IdleEventLoopCpu)->Iterations(1)->Unit(benchmark::kSecond);

namespace res = platform::resources;

// DLOG and DITL 128, opened as a resource file of their own: twenty items
// (buttons, check boxes, radio buttons, static texts) and no edit text, so
// that nothing blinks while the dialog waits.
void openTwentyItemDialogResources() {
  res::DialogTemplate dialog;
  dialog.bounds = {100, 100, short(100 + kHeight), short(100 + kWidth)};
  dialog.procID = dBoxProc;
  dialog.itemsID = 128;
  std::vector<res::DialogItem> items;
  const UInt8 kinds[] = {res::kItemButton, res::kItemCheckBox, res::kItemRadioButton,
                         res::kItemStaticText | res::kItemDisabled};
  for (int i = 0; i < kItems; ++i) {
    short top = short(10 + (i / 2) * 28);
    short left = short(10 + (i % 2) * 205);
    items.push_back({kinds[i % 4], {top, left, short(top + 22), short(left + 195)}, "Owner name: A", 0});
  }
  res::openResourcesForTests({{FOUR_CHAR_CODE("DLOG"), 128, "", res::encodeDialogTemplate(dialog)},
                              {FOUR_CHAR_CODE("DITL"), 128, "", res::encodeItemList(items)}});
}

void BM_FullRedrawOfATwentyItemDialog(benchmark::State& state) {
  openTwentyItemDialogResources();
  DialogRef dialog = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  if (!dialog) return state.SkipWithError("no dialog");
  auto& pixels = platform::quickdraw::portPixels(GetDialogPort(dialog));
  DrawDialog(dialog);
  double memsetTime = memsetSeconds(pixels.pixels().data(), pixels.pixels().size_bytes());
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    DrawDialog(dialog);
    benchmark::ClobberMemory();
  }
  double redrawTime =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["memset_us"] = memsetTime * 1e6;
  state.counters["redraw_vs_memset"] = redrawTime / memsetTime;
  platform::resetForTests();
}
BENCHMARK(BM_FullRedrawOfATwentyItemDialog)->Unit(benchmark::kMicrosecond);

// ModalDialog waiting a second for the user, who then presses Return from
// another thread: the wait blocks, so the CPU stays near zero.
void BM_ModalDialogWaitingCpu(benchmark::State& state) {
  openTwentyItemDialogResources();
  DialogRef dialog = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  if (!dialog) return state.SkipWithError("no dialog");
  for (auto _ : state) {
    std::thread user([] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      platform::events::pressKey(13, 0x24);
    });
    std::clock_t cpuStart = std::clock();
    DialogItemIndex item = 0;
    ModalDialog(nullptr, &item);
    state.counters["cpu_seconds_per_waiting_second"] = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    user.join();
  }
  platform::resetForTests();
}
BENCHMARK(BM_ModalDialogWaitingCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
