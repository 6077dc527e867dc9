/*
 * Implements the bounded waits: a latch on a mutex and condition variable, a polling waitUntil,
 * and a thread whose join escalates from a test failure to a clock jump and then to aborting the
 * process.
 */
#include "Waits.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Clock.h"

namespace testsupport {
namespace {

constexpr auto kRecheckPeriod = std::chrono::milliseconds(1);
constexpr platform::clock::Nanoseconds kOneDay = 24 * 3600 * platform::clock::kNanosecondsPerSecond;

// Moves the platform clock a day ahead in either mode, so that every wait
// with a deadline ends.
void jumpClockADayAhead() {
  // Manual time is switched on only so that the clock can be advanced; a clock that was in real
  // time goes back to real time after the jump.
  const bool wasManual = platform::clock::isManualTime();
  platform::clock::useManualTime();
  platform::clock::advance(kOneDay);
  if (!wasManual) platform::clock::useRealTime();
}

}  // namespace

::testing::AssertionResult waitResult(bool ended, std::string_view what) {
  if (ended) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "gave up after " << kWaitBound.count() << " s waiting for " << what;
}

void Latch::open() {
  std::lock_guard lock(mutex_);
  open_ = true;
  opened_.notify_all();
}

bool Latch::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

::testing::AssertionResult Latch::wait(std::string_view what) {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups and an open() that came before the wait; wait_for
  // returns its last value, which is false on timeout.
  return waitResult(opened_.wait_for(lock, kWaitBound, [this] { return open_; }), what);
}

::testing::AssertionResult waitUntil(std::string_view what, const std::function<bool()>& holds) {
  const auto giveUp = std::chrono::steady_clock::now() + kWaitBound;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= giveUp) return waitResult(false, what);
    std::this_thread::sleep_for(kRecheckPeriod);
  }
  return waitResult(true, what);
}

TestThread::TestThread(std::string name, std::function<void()> body)
    : name_(std::move(name)), thread_([this, body = std::move(body)] {
        body();
        ended_.open();
      }) {}

TestThread::~TestThread() { join(); }

void TestThread::join() {
  // A second join, or the destructor after an explicit join, returns here.
  if (!thread_.joinable()) return;
  ::testing::AssertionResult ended = ended_.wait(name_ + " to end");
  if (!ended) {
    ADD_FAILURE() << ended.message();
    jumpClockADayAhead();
    // A second full kWaitBound lets the body notice that its deadlines have passed.
    if (!ended_.wait(name_ + " to end after the clock jumped a day")) {
      std::fprintf(stderr, "%s never ended: stopping the test binary\n", name_.c_str());
      std::abort();
    }
  }
  thread_.join();
}

}  // namespace testsupport
