// The test support's promise about alerts nobody answers: a test whose code
// shows an alert its script does not answer fails within a second and goes
// on, whether it has no scripted user, a script without steps, one written
// for another window, or one whose last step only looks.
#include <gtest/gtest-spi.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "DialogsFixture.h"
#include "ScriptedUser.h"
#include "platform/Clock.h"
#include "platform/events/EventsTesting.h"
#include "platform/events/Input.h"

namespace {

using namespace dialogstest;
using testsupport::ScriptedUser;

// What a person waits at most for a test to give up on an alert: the second
// the support promises, and as much again for a machine under load.
constexpr auto kUnansweredAlertLimit = std::chrono::seconds(2);

struct UnansweredAlertRow {
  const char* name;
  bool manualTime;
  // Makes the test's scripted user, or none.
  std::function<std::unique_ptr<ScriptedUser>()> script;
};

void PrintTo(const UnansweredAlertRow& row, std::ostream* out) { *out << row.name; }

std::unique_ptr<ScriptedUser> noScriptedUser() { return nullptr; }
std::unique_ptr<ScriptedUser> scriptWithoutSteps() { return std::make_unique<ScriptedUser>(); }
// A click where another window would be: the alert is not what it expects.
std::unique_ptr<ScriptedUser> scriptForAnotherWindow() {
  auto user = std::make_unique<ScriptedUser>();
  user->click({700, 900});
  return user;
}
std::unique_ptr<ScriptedUser> scriptThatOnlyLooks() {
  auto user = std::make_unique<ScriptedUser>();
  user->look([] {});
  return user;
}

// One test each, so that no row's failure counts in another's (a scripted
// user gives nothing once its test has failed).
const UnansweredAlertRow kUnansweredAlertRows[] = {
    {"NoScriptedUser", false, noScriptedUser},
    {"NoScriptedUserInManualTime", true, noScriptedUser},
    {"AScriptWithoutSteps", false, scriptWithoutSteps},
    {"AScriptForAnotherWindow", false, scriptForAnotherWindow},
    {"AScriptWhoseLastStepOnlyLooks", false, scriptThatOnlyLooks},
    {"AScriptWhoseLastStepOnlyLooksInManualTime", true, scriptThatOnlyLooks},
};

// The row EXPECT_NONFATAL_FAILURE's statement runs (it sees no locals), and
// what the run came to.
const UnansweredAlertRow* gUnansweredRow = nullptr;
std::chrono::steady_clock::duration gUnansweredTook{};
bool gUnansweredEndedTheRun = false;

// Presses Return from another thread, as a person would, when the run has
// not ended by the limit, and lets manual time pass until it has (the button
// blinks before the alert goes): support that breaks its promise makes the
// test fail instead of hang.
class AlertRescue {
 public:
  AlertRescue()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, kUnansweredAlertLimit, [this] { return runEnded_; })) return;
          platform::events::pressKey(13, 0x24);
          while (!ended_.wait_for(lock, std::chrono::milliseconds(10), [this] { return runEnded_; })) {
            if (platform::clock::isManualTime()) platform::clock::advanceTicks(1);
          }
        }) {}
  ~AlertRescue() {
    {
      std::lock_guard lock(mutex_);
      runEnded_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  AlertRescue(const AlertRescue&) = delete;
  AlertRescue& operator=(const AlertRescue&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool runEnded_ = false;
  std::thread thread_;
};

void showAlertNobodyAnswers() {
  std::unique_ptr<ScriptedUser> user = gUnansweredRow->script();
  const auto start = std::chrono::steady_clock::now();
  AlertRescue rescue;
  try {
    Alert(200, nullptr);
  } catch (const testsupport::NoStepLeft&) {
    gUnansweredEndedTheRun = true;
  }
  gUnansweredTook = std::chrono::steady_clock::now() - start;
}

class UnansweredAlertTest : public DialogsTest, public ::testing::WithParamInterface<UnansweredAlertRow> {};

TEST_P(UnansweredAlertTest, FailsTheTestWithinASecond) {
  // The guard of tests without a script outlives the Event Manager's reset.
  platform::events::resetForTests();
  if (GetParam().manualTime) platform::clock::useManualTime();
  gUnansweredRow = &GetParam();
  gUnansweredEndedTheRun = false;
  EXPECT_NONFATAL_FAILURE(showAlertNobodyAnswers(), "waits for input");
  EXPECT_TRUE(gUnansweredEndedTheRun);
  EXPECT_LT(gUnansweredTook, kUnansweredAlertLimit);
}

INSTANTIATE_TEST_SUITE_P(Scripts, UnansweredAlertTest, ::testing::ValuesIn(kUnansweredAlertRows),
                         [](const ::testing::TestParamInfo<UnansweredAlertRow>& row) { return row.param.name; });

}  // namespace
