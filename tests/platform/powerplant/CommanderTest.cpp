// The command chain: the default commander, the target and the commanders on
// duty, commands and keys passed up, sub-commanders deleted with their super.
#include <algorithm>

#include "LCommander.h"
#include "PowerPlantFixture.h"

namespace powerplanttest {
namespace {

using CommanderTest = PowerPlantTest;

// Logs what happens to it into a shared log, and obeys one command.
class LoggingCommander : public LCommander {
 public:
  // The log is held by reference, so the vector passed in must outlive the commander, whose
  // destructor still appends "delete <name>" to it. With the default cmd_Nothing the commander
  // obeys no command, because ObeyCommand also requires the command to differ from cmd_Nothing.
  LoggingCommander(std::string name, LCommander* super, std::vector<std::string>& log, CommandT obeys = cmd_Nothing)
      : LCommander(super), mName(std::move(name)), mLog(log), mObeys(obeys) {}
  ~LoggingCommander() override { mLog.push_back("delete " + mName); }
  // When set, AllowDontBeTarget answers false. SwitchTarget away from this commander is then
  // refused, while ForceTargetSwitch still moves the target, as the switching test checks.
  bool refuseToLetGo = false;

  // Only the one chosen command is obeyed and logged. Any other command goes to the LCommander
  // version, and the expected logs show it reaching the first commander up the chain that obeys
  // it.
  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command == mObeys && command != cmd_Nothing) {
      mLog.push_back(mName + " obeys " + std::to_string(command));
      return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
  }

 protected:
  bool AllowDontBeTarget(LCommander*) override { return !refuseToLetGo; }
  // These hooks only append to the log and never call the LCommander versions. The log therefore
  // records exactly the order in which the chain calls them.
  void BeTarget() override { mLog.push_back(mName + " target"); }
  void DontBeTarget() override { mLog.push_back(mName + " not target"); }
  void PutOnDuty(LCommander*) override { mLog.push_back(mName + " on duty"); }
  void TakeOffDuty() override { mLog.push_back(mName + " off duty"); }

 private:
  std::string mName;
  std::vector<std::string>& mLog;
  CommandT mObeys;
};

TEST_F(CommanderTest, NewCommandersJoinTheDefaultCommander) {
  std::vector<std::string> log;
  TestApplication app;
  EXPECT_EQ(LCommander::GetDefaultCommander(), &app);
  // Built with no super argument, it joins the default commander, which is the TestApplication
  // created just before.
  struct Plain : LCommander {};
  Plain plain;
  EXPECT_EQ(plain.GetSuperCommander(), &app);
  ASSERT_EQ(app.GetSubCommanders().size(), 1u);
  EXPECT_EQ(app.GetSubCommanders()[0], &plain);
  // Clearing the super takes it out of the application's list of subs, which is empty again
  // afterwards.
  plain.SetSuperCommander(nullptr);
  EXPECT_TRUE(app.GetSubCommanders().empty());
}

TEST_F(CommanderTest, SwitchingTargetsMovesDutyAlongTheChain) {
  std::vector<std::string> log;
  // With no super, top is a root outside the application's chain. Deleting top at the end also
  // deletes left, leftChild and right as its subs.
  auto* top = new LoggingCommander("top", nullptr, log);
  auto* left = new LoggingCommander("left", top, log);
  auto* leftChild = new LoggingCommander("leftChild", left, log);
  auto* right = new LoggingCommander("right", top, log);
  // Duty goes on from the root down to the new target, and only then does the target get BeTarget,
  // as the expected log order shows.
  EXPECT_TRUE(LCommander::SwitchTarget(leftChild));
  EXPECT_EQ(log, (std::vector<std::string>{"top on duty", "left on duty", "leftChild on duty", "leftChild target"}));
  EXPECT_TRUE(top->IsOnDuty() && left->IsOnDuty() && leftChild->IsTarget());
  log.clear();
  EXPECT_TRUE(LCommander::SwitchTarget(right));
  // Only the branches that differ change; the common top stays on duty.
  EXPECT_EQ(log, (std::vector<std::string>{"leftChild not target", "leftChild off duty", "left off duty",
                                           "right on duty", "right target"}));
  EXPECT_TRUE(top->IsOnDuty());
  EXPECT_FALSE(left->IsOnDuty());
  log.clear();
  right->refuseToLetGo = true;
  // Right refuses to let go, so the switch fails and right stays the target until the forced
  // switch.
  EXPECT_FALSE(LCommander::SwitchTarget(left));
  EXPECT_TRUE(right->IsTarget());
  LCommander::ForceTargetSwitch(left);
  EXPECT_TRUE(left->IsTarget());
  // No target at all.
  EXPECT_TRUE(LCommander::SwitchTarget(nullptr));
  EXPECT_EQ(LCommander::GetTarget(), nullptr);
  EXPECT_FALSE(top->IsOnDuty());
  delete top;
}

TEST_F(CommanderTest, CommandsTravelUpToTheFirstThatObeys) {
  std::vector<std::string> log;
  LoggingCommander top("top", nullptr, log, 7);
  auto* middle = new LoggingCommander("middle", &top, log, 8);
  auto* bottom = new LoggingCommander("bottom", middle, log);
  LCommander::SwitchTarget(bottom);
  log.clear();
  EXPECT_TRUE(bottom->ProcessCommand(7));
  EXPECT_TRUE(top.ProcessCommand(8));  // given to the target, not to `top`
  EXPECT_FALSE(bottom->ProcessCommand(9));
  EXPECT_EQ(log, (std::vector<std::string>{"top obeys 7", "middle obeys 8"}));
  // No commander in this chain handles keys, so the 'a' keyDown goes unhandled and ProcessKeyPress
  // returns false.
  EventRecord key{keyDown, 'a', 0, {0, 0}, 0};
  EXPECT_FALSE(LCommander::ProcessKeyPress(key));
}

TEST_F(CommanderTest, DeletingACommanderDeletesItsSubsAndMovesTheTargetUp) {
  std::vector<std::string> log;
  LoggingCommander top("top", nullptr, log);
  auto* window = new LoggingCommander("window", &top, log);
  auto* field = new LoggingCommander("field", window, log);
  // No pointer to page is kept; it is freed only as a sub of window.
  new LoggingCommander("page", window, log);
  LCommander::SwitchTarget(field);
  log.clear();
  delete window;
  EXPECT_EQ(LCommander::GetTarget(), &top);
  EXPECT_TRUE(top.GetSubCommanders().empty());
  // Counts, not positions, are compared, so the order in which the subs are deleted is left open.
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete field"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete page"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete window"), 1);
}

TEST_F(CommanderTest, ACommanderCannotGoBelowItself) {
  std::vector<std::string> log;
  LoggingCommander top("top", nullptr, log);
  auto* sub = new LoggingCommander("sub", &top, log);
  // Making top the sub of its own sub would form a cycle. The call is ignored and both links stay
  // as they were.
  top.SetSuperCommander(sub);
  EXPECT_EQ(top.GetSuperCommander(), nullptr);
  EXPECT_EQ(sub->GetSuperCommander(), &top);
}

}  // namespace
}  // namespace powerplanttest
