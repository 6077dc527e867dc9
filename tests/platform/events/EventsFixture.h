// Event Manager tests start from an empty queue, the mouse up at (0, 0), no
// input source and real time: the platform's one reset ends each test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <string_view>

#include "Events.h"
#include "OSUtils.h"
#include "Waits.h"
#include "platform/Clock.h"
#include "platform/PlatformTesting.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/Input.h"

namespace eventstest {

class EventsTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

// The value of `result` once the call made in the background has returned,
// waiting at most the wait bound. One that has not returned by then fails the
// test, naming `what`, and manual time jumps past the longest sleep a call
// may ask for, so that the call ends and the binary goes on.
template <class T>
T resultOf(std::future<T>& result, std::string_view what) {
  return testsupport::resultOf(result, what, [] {
    platform::clock::useManualTime();
    platform::clock::advanceTicks(std::uint64_t{std::numeric_limits<UInt32>::max()} + 1);
  });
}

// A call that should not have returned yet: still pending after a short
// real-time grace period (can only miss a fault, never invent one).
template <class T>
bool stillBlocked(std::future<T>& result) {
  return result.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout;
}

inline Point at(short h, short v) { return {v, h}; }

}  // namespace eventstest
