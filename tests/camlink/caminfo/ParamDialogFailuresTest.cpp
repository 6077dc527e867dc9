// Deleting sets, and the camera failing a read, a registration or a delete,
// or going away while the parameter dialog is open.
#include <gtest/gtest.h>

#include <functional>

#include "ParamDialogFixture.h"
#include "caminfo/CameraParamDialog.h"
#include "sim/compact/DevelopParamFault.h"

namespace camlink::testing {
namespace {

using sim::compact::DevelopParamCommand;
using sim::compact::DevelopParams;
using Script = std::function<void(testsupport::ScriptedUser&)>;
constexpr std::uint32_t kRefused = 0x02000086;

// The messages of STR# 25101 the dialog shows.
constexpr const char* kSetsNotRead = "The development parameters could not be read from the camera.";
constexpr const char* kSetNotChanged = "The parameter set could not be changed in the camera.";

TEST_F(ParamDialogTest, DeletingAsksForARegisteredSetAndClearsItInTheCamera) {
  const DevelopParams registered{1, 1, 0, 1, 1};
  struct Row {
    const char* name;
    Script deleteAnswer;  // after Delete on set 1's tab
    std::vector<std::string> tabs;
    DevelopParams set1;
    bool asked;
  } rows[] = {
      {"confirmed", [](auto& u) { u.pressReturn(); }, {"Set 2"}, {}, true},
      {"refused", [](auto& u) { u.pressEscape(); }, {"Set 1", "Set 2"}, registered, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setCameraSets({CameraSet{1, 1, 1}, CameraSet{}, std::nullopt});
    Shown after;
    std::string question;
    testsupport::ScriptedUser user;
    user.clickItem(2).look([&] { question = testsupport::frontDialogText(); });
    row.deleteAnswer(user);
    user.look([&] { after = shown(); }).pressReturn();
    EXPECT_EQ(DoCameraParamDialog(), 1);
    EXPECT_TRUE(user.finished());
    EXPECT_NE(question.find("Set 1"), std::string::npos) << question;
    EXPECT_EQ(after.tabs, row.tabs);
    EXPECT_EQ(after.selectedTab, 1);
    EXPECT_EQ(cameraSet(1), row.set1);
  }
}

// A set added in the dialog is not in the camera: it goes without a
// question, and with the last tab gone only adding is left.
TEST_F(ParamDialogTest, DeletingAnUnregisteredSetDoesNotAskAndTheLastTabLeavesNoSet) {
  setCameraSets({});
  Shown empty;
  std::vector<ControlPartCode> states;
  testsupport::ScriptedUser user;
  user.clickItem(16)
      .pressReturn()  // add set 1
      .clickItem(2)   // delete it: no question
      .look([&] {
        empty = shown();
        for (short item : {2, 3, 5, 6, 10, 11, 12, 16}) states.push_back(testsupport::itemHilite(front(), item));
      })
      .clickItem(1);
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_TRUE(empty.tabs.empty());
  EXPECT_EQ(empty.valueNames, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(states, (std::vector<ControlPartCode>{kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOn}));
  EXPECT_EQ(cameraSet(1), DevelopParams{});
}

TEST_F(ParamDialogTest, AFailedDeleteAlertsAndKeepsTheTabAndTheSet) {
  setCameraSets({CameraSet{1, 1, 1}, CameraSet{}, std::nullopt});
  camera().failDevelopParams(DevelopParamCommand::remove, kRefused);
  std::string alert;
  Shown after;
  testsupport::ScriptedUser user;
  user.clickItem(2)
      .pressReturn()  // delete set 1
      .look([&] { alert = testsupport::frontDialogText(); })
      .pressReturn()
      .look([&] { after = shown(); })
      .pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, kSetNotChanged);
  EXPECT_EQ(after.tabs, (std::vector<std::string>{"Set 1", "Set 2"}));
  EXPECT_EQ(after.sliders, (std::array<SInt32, 3>{3, 3, 3}));
  EXPECT_EQ(cameraSet(1), (DevelopParams{1, 1, 0, 1, 1}));
}

// The set stays marked registered with its change mark: the register button
// stays on and leaving asks.
TEST_F(ParamDialogTest, AFailedRegistrationKeepsTheChangeMark) {
  setCameraSets({CameraSet{0, 0, 0}, std::nullopt, std::nullopt});
  camera().failDevelopParams(DevelopParamCommand::write, kRefused);
  std::string alert, leaveQuestion;
  ControlPartCode registerAfter = 0;
  testsupport::ScriptedUser user;
  user.dragItemSlider(10, 5)
      .clickItem(3)
      .pressReturn()  // register
      .look([&] { alert = testsupport::frontDialogText(); })
      .pressReturn()
      .look([&] { registerAfter = testsupport::itemHilite(front(), 3); })
      .clickItem(1)
      .look([&] { leaveQuestion = testsupport::frontDialogText(); })
      .pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, kSetNotChanged);
  EXPECT_EQ(registerAfter, kOn);
  EXPECT_NE(leaveQuestion.find("not registered"), std::string::npos) << leaveQuestion;
  EXPECT_EQ(cameraSet(1), (DevelopParams{1, 0, 0, 0, 0}));
}

TEST_F(ParamDialogTest, SetsThatCannotBeReadShowTheAlertAndNoDialog) {
  camera().failDevelopParams(DevelopParamCommand::read, kRefused);
  std::string alert;
  testsupport::ScriptedUser user;
  user.look([&] { alert = testsupport::frontDialogText(); }).pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 0);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(alert, kSetsNotRead);
  EXPECT_EQ(FrontWindow(), nullptr);
}

// The filter's keep-alive finds the camera gone while the user does nothing.
TEST_F(ParamDialogTest, TheCameraLostEndsTheDialog) {
  setCameraSets({CameraSet{}, std::nullopt, std::nullopt});
  testsupport::ScriptedUser user;
  user.clickItem(11).then([this] { platform::usb::VirtualBus::instance().unplug(*device); });
  EXPECT_EQ(DoCameraParamDialog(), 0);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(FrontWindow(), nullptr);
}

// The hint line names the item under the mouse, found while the user only
// moves it.
TEST_F(ParamDialogTest, TheHintFollowsTheMouse) {
  setCameraSets({CameraSet{}, std::nullopt, std::nullopt});
  std::string overRegister, overSlider;
  auto pointAt = [](short item) {
    return [item] {
      DialogRef dialog = front();
      Rect box{};
      GetDialogItem(dialog, item, nullptr, nullptr, &box);
      Point centre{short((box.top + box.bottom) / 2), short((box.left + box.right) / 2)};
      SetPortWindowPort(GetDialogWindow(dialog));
      LocalToGlobal(&centre);
      platform::events::moveMouse(centre);
    };
  };
  testsupport::ScriptedUser user;
  user.then(pointAt(3))
      .look([&] { overRegister = testsupport::itemText(front(), 4); })
      .then(pointAt(12))
      .look([&] { overSlider = testsupport::itemText(front(), 4); })
      .pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(overRegister, "Registers the set shown in the camera.");
  EXPECT_EQ(overSlider, "Colour depth: how strong the colours are.");
}

}  // namespace
}  // namespace camlink::testing
