// An input source that another thread gives something to do: askForInputAgain
// has the waiting call ask it once more, though no input came.
#include <atomic>
#include <future>

#include "EventsFixture.h"

namespace {

using namespace platform;
using eventstest::EventsTest;
using eventstest::resultOf;
using eventstest::stillBlocked;

TEST_F(EventsTest, AskingAgainHasAWaitingCallAskItsInputSourceOnceMore) {
  clock::useManualTime();
  std::atomic<int> asks{0};
  events::setInputSource([&] {
    // The first ask gives nothing; the second, once asked again, a key.
    if (++asks == 2) events::pressKey('q', 12);
  });
  std::size_t before = clock::blockedWaiters();
  auto waiting = std::async(std::launch::async, [] {
    EventRecord e{};
    WaitNextEvent(everyEvent, &e, 0xFFFFFFFF, nullptr);
    return e;
  });
  ASSERT_TRUE(clock::waitForBlockedWaiters(before + 1));
  EXPECT_TRUE(stillBlocked(waiting)) << "no input came";
  EXPECT_EQ(asks.load(), 1);
  events::askForInputAgain();
  EXPECT_EQ(resultOf(waiting, "WaitNextEvent to return").what, keyDown);
  EXPECT_EQ(asks.load(), 2);
}

}  // namespace
