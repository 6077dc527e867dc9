/*
 * Routes the toolbox's asks for input, while no other source is set, to an UnansweredWait. Each
 * test start, and each posted input between asks, restarts its bound.
 */
#include "UnscriptedWaits.h"

#include "platform/events/EventsTesting.h"

namespace testsupport {

UnscriptedWaits::UnscriptedWaits() : testThread_(std::this_thread::get_id()) {
  platform::events::setFallbackInputSource([this] { asked(); });
}

UnscriptedWaits::~UnscriptedWaits() { platform::events::setFallbackInputSource(nullptr); }

void UnscriptedWaits::OnTestStart(const ::testing::TestInfo&) { wait_.answered(); }

void UnscriptedWaits::asked() {
  if (std::this_thread::get_id() != testThread_) return;
  const std::uint64_t input = platform::events::postedInputCount();
  if (input != inputSeen_) {
    inputSeen_ = input;
    wait_.answered();
  }
  // Runs after a reset too, so the fresh bound starts at this ask.
  wait_.unanswered("the test has no scripted user to give it (a window or alert it does not expect?)", kNoStepGrace);
}

}  // namespace testsupport
