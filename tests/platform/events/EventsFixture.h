// Event Manager tests start from an empty queue, the mouse up at (0, 0), no
// input source and real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "Events.h"
#include "OSUtils.h"
#include "platform/Clock.h"
#include "platform/CoreTesting.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/Input.h"

namespace eventstest {

class EventsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::events::resetForTests();
    platform::core::resetForTests();
  }
};

// A call that should not have returned yet: still pending after a short
// real-time grace period (can only miss a fault, never invent one).
template <class T>
bool stillBlocked(std::future<T>& result) {
  return result.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout;
}

inline Point at(short h, short v) { return {v, h}; }

}  // namespace eventstest
