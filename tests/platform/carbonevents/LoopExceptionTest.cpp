// A modal loop or a command that an exception ends (a test's guard against
// input nobody gives, thrown out of the wait) leaves nothing behind for the
// next test: no loop record, no event.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "CarbonEvents.h"
#include "MacErrors.h"
#include "UnansweredWait.h"
#include "platform/PlatformTesting.h"

namespace {

class LoopExceptionTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

// The window whose loop EXPECT_NONFATAL_FAILURE's statement runs (it sees no
// locals).
WindowRef gLoopWindow = nullptr;

// Nobody answers: the test main's guard fails the test and throws out of
// the loop's wait, which has no deadline.
void runLoopNobodyAnswers() {
  try {
    RunAppModalLoopForWindow(gLoopWindow);
  } catch (const testsupport::NoStepLeft&) {
  }
}

TEST_F(LoopExceptionTest, ALoopEndedByAnExceptionIsNoLongerRunning) {
  Rect bounds{100, 100, 200, 300};
  gLoopWindow = NewCWindow(nullptr, &bounds, nullptr, true, movableDBoxProc, kFirstWindowOfClass, false, nullptr);
  EXPECT_NONFATAL_FAILURE(runLoopNobodyAnswers(), "waits for input");
  EXPECT_EQ(QuitAppModalLoopForWindow(gLoopWindow), paramErr) << "no loop runs for the window";
  DisposeWindow(gLoopWindow);
}

OSStatus throwingCommandHandler(EventHandlerCallRef, EventRef, void*) { throw std::runtime_error("handler"); }

// What the command's event holds is freed on the way out (a leak shows at
// the end of the program under the address sanitizer).
TEST_F(LoopExceptionTest, ACommandEndedByAnExceptionLeavesNoEvent) {
  Rect bounds{100, 100, 200, 300};
  WindowRef window =
      NewCWindow(nullptr, &bounds, nullptr, true, movableDBoxProc, kFirstWindowOfClass, false, nullptr);
  const EventTypeSpec command[] = {{kEventClassCommand, kEventCommandProcess}};
  InstallWindowEventHandler(window, NewEventHandlerUPP(throwingCommandHandler), 1, command, nullptr, nullptr);
  const HICommand ok{0, FOUR_CHAR_CODE("ok  "), {nullptr, 0}};
  EXPECT_THROW(ProcessHICommand(&ok), std::runtime_error);
  DisposeWindow(window);
}

}  // namespace
