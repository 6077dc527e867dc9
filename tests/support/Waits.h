// Bounded waits for tests: every wait of a test ends within kWaitBound, and
// one that gives up fails the test with the name of what it waited for, so
// that a fault shows as a failure instead of a hang and the binary's later
// tests still run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

// How long a test waits for anything it expects (real time).
inline constexpr std::chrono::seconds kWaitBound{10};

// A bounded wait's outcome as a test assertion: `ended` false means it gave
// up after kWaitBound, and the failure names `what` it waited for.
::testing::AssertionResult waitResult(bool ended, std::string_view what);

// A one-shot signal between threads.
class Latch {
 public:
  void open();
  bool isOpen() const;
  // Waits until the latch is open, at most kWaitBound; the failure names `what`.
  [[nodiscard]] ::testing::AssertionResult wait(std::string_view what);

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Re-checks `holds` every millisecond until it is true, at most kWaitBound;
// the failure names `what`. Only for state that nothing signals: where the
// state comes with a signal (a latch, a camera's record of what the host did,
// a Multiprocessing wait), wait on that instead.
[[nodiscard]] ::testing::AssertionResult waitUntil(std::string_view what, const std::function<bool()>& holds);

// The value of `result` once it is ready, waiting at most kWaitBound. One
// that is not ready by then fails the test, naming `what`, and `release` runs
// to end what the result waits for, so that the binary goes on.
template <class T>
T resultOf(std::future<T>& result, std::string_view what, const std::function<void()>& release) {
  ::testing::AssertionResult ready = waitResult(result.wait_for(kWaitBound) == std::future_status::ready, what);
  if (!ready) {
    ADD_FAILURE() << ready.message();
    release();
  }
  return result.get();
}

// A thread that a test starts and waits for. join() waits at most kWaitBound
// for the body to return. A body still running then fails the test, naming
// the thread, and the platform clock jumps a day ahead so that every
// platform wait with a deadline ends; a body that runs on even then is beyond
// saving, and the process ends with a message rather than hang. The
// destructor joins.
class TestThread {
 public:
  TestThread(std::string name, std::function<void()> body);
  ~TestThread();
  TestThread(const TestThread&) = delete;
  TestThread& operator=(const TestThread&) = delete;

  // The body has returned.
  bool ended() const { return ended_.isOpen(); }
  void join();

 private:
  std::string name_;
  Latch ended_;
  std::thread thread_;
};

}  // namespace testsupport
