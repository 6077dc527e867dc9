// The test main's guard for tests without a scripted user, as a loop on the
// test's thread meets it: input that comes from elsewhere keeps it quiet.
#include <atomic>
#include <chrono>
#include <thread>

#include "EventsFixture.h"
#include "UnansweredWait.h"

namespace {

using namespace platform;
using eventstest::EventsTest;

TEST_F(EventsTest, AnIdleLoopThatKeepsGettingInputIsNoUnansweredWait) {
  std::atomic<bool> done{false};
  testsupport::TestThread typist("the typist", [&] {
    while (!done) {
      events::pressKey('k', 40);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  // Also when the guard ends the test: the typist stops before it is joined.
  struct StopTyping {
    std::atomic<bool>& done;
    ~StopTyping() { done = true; }
  } stopTyping{done};
  // Twice the guard's second of idle asks, with a key every fifth of one.
  const auto end = std::chrono::steady_clock::now() + 2 * testsupport::kNoStepGrace;
  int keys = 0;
  EventRecord e;
  while (std::chrono::steady_clock::now() < end) {
    if (WaitNextEvent(everyEvent, &e, 3, nullptr) && e.what == keyDown) ++keys;
  }
  done = true;
  typist.join();
  FlushEvents(everyEvent, 0);
  EXPECT_GE(keys, 5);
}

}  // namespace
