// Waits of the code under test that ask for input nobody gives. A modal loop
// whose window or alert nothing answers would wait for ever; instead the
// test fails and NoStepLeft, thrown out of the toolbox's wait, ends it. A
// wait that ends by itself may ask meanwhile (a loop's last pass, a blinking
// caret): it is asked again every tick, so that no long deadline outlasts the
// bound, and fails the test once its asks have gone unanswered for the bound
// of real time.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace testsupport {

// Thrown out of the toolbox's wait when it asks for input that nobody gives.
struct NoStepLeft : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How long code may go on asking for input that nobody gives.
inline constexpr std::chrono::seconds kNoStepGrace{1};

// The wait asking for input (platform::events::askingWaitDeadline) cannot
// end by itself: it has no deadline, or its deadline is in manual time that
// nobody advances.
bool askingWaitIsEndless();

class UnansweredWait {
 public:
  // The asking wait gets no input this time, for the reason `why`. Fails the
  // test and throws NoStepLeft when the wait cannot end by itself or the asks
  // have gone unanswered for `bound`; otherwise has the wait ask again within
  // a tick, and at the latest when the bound ends.
  void unanswered(const std::string& why, std::chrono::steady_clock::duration bound);
  // Input was given: the next unanswered ask starts a new bound.
  void answered() { since_.reset(); }

 private:
  std::optional<std::chrono::steady_clock::time_point> since_;
};

}  // namespace testsupport
