// A fixture for Multiprocessing Services tests: every test starts from no
// tasks, queues or semaphores, in real time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string_view>

#include "Multiprocessing.h"
#include "Waits.h"
#include "platform/PlatformTesting.h"

namespace mptest {

class MPTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

// A status as it travels in a message parameter.
inline void* statusParameter(OSStatus status) { return reinterpret_cast<void*>(std::intptr_t(status)); }

// A pointer parameter that stands for the number `n`.
inline void* tag(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

// How long a real-time test waits for a message or a semaphore it expects.
constexpr Duration kExpectedWait = Duration(testsupport::kWaitBound.count()) * kDurationSecond;

// The value of `result` once it is ready, waiting at most the wait bound. One
// that is not ready by then fails the test, naming `what`, and the platform
// reset deletes every queue and semaphore, so that a thread blocked on one
// ends and the binary goes on.
template <class T>
T resultOf(std::future<T>& result, std::string_view what) {
  return testsupport::resultOf(result, what, [] { platform::resetForTests(); });
}

// True when `result` is still pending after a short real-time grace period:
// a check that a call has not returned, which can only miss a fault, never
// report one that is not there.
template <class T>
bool stillBlocked(std::future<T>& result) {
  return result.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout;
}

}  // namespace mptest
