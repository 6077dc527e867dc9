// The development-parameter dialog driven by the scripted user against an
// emulated compact camera: its tabs, sliders and buttons, what it writes to
// the camera, and the camera failing or going away.
#include "caminfo/CameraParamDialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "caminfo/ParamDialogState.h"
#include "dialogs/DialogToolkit.h"

#include "ParamDialogFixture.h"
#include "sim/compact/DevelopParamFault.h"

namespace camlink::testing {
namespace {

using sim::compact::DevelopParamCommand;
using sim::compact::DevelopParams;

// Items 2, 3, 5, 6, 10, 11, 12, 16 as hilited.
std::vector<ControlPartCode> buttonStates() {
  std::vector<ControlPartCode> states;
  // Hilites are read in the listed item order, so the expected vectors must use that same order.
  for (short item : {2, 3, 5, 6, 10, 11, 12, 16}) states.push_back(testsupport::itemHilite(front(), item));
  return states;
}

// A script that runs out while the dialog waits: the scripted user fails the
// test and throws out of the dialog.
void runParamDialogWithoutSteps() {
  testsupport::ScriptedUser user;
  try {
    DoCameraParamDialog();
  } catch (const testsupport::NoStepLeft&) {
  }
}

// The dialog's state lived on the frame the exception took down: nothing
// points at it any more, and the dialog is gone (its template too: a leak
// shows at the end of the program under the address sanitizer).
TEST_F(ParamDialogTest, ADialogAFailedScriptEndedLeavesNoStateBehind) {
  // The scripted user's failure must mention "waits for input". Any other failure, or none, fails
  // this check.
  EXPECT_NONFATAL_FAILURE(runParamDialogWithoutSteps(), "waits for input");
  EXPECT_EQ(ParamDialog(), nullptr);
  EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(ParamDialogTest, OpensWithATabPerRegisteredSetAndShowsTheChosenOne) {
  // Slot 2 is empty, so only two tabs are made. Sliders show a set's value plus 2, so {-1, 0, 1}
  // shows as {1, 2, 3} and {3, 2, -1} as {5, 4, 1}.
  setCameraSets({CameraSet{-1, 0, 1}, std::nullopt, CameraSet{3, 2, -1}});
  Shown first, second;
  std::vector<ControlPartCode> states;
  std::string hint;
  testsupport::ScriptedUser user;
  user.look([&] {
    first = shown();
    states = buttonStates();
    hint = testsupport::itemText(front(), 4);
  });
  // The second tab (Set 3) is chosen; selectedTab counts tabs from 1.
  clickTab(user, 2).look([&] { second = shown(); }).pressEscape().pressReturn();
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(FrontWindow(), nullptr);

  EXPECT_EQ(first.tabs, (std::vector<std::string>{"Set 1", "Set 3"}));
  EXPECT_EQ(first.selectedTab, 1);
  EXPECT_EQ(first.sliders, (std::array<SInt32, 3>{1, 2, 3}));
  EXPECT_EQ(first.valueNames, (std::array<std::string, 3>{"Lowest", "Low", "Normal"}));
  EXPECT_EQ(first.labels, (std::array<std::string, 3>{"Contrast:", "Sharpness:", "Colour depth:"}));
  // Item 3 is off here, and so stays off for a registered set whose sliders have not moved.
  EXPECT_EQ(states, (std::vector<ControlPartCode>{kOn, kOff, kOn, kOn, kOn, kOn, kOn, kOn}))
      << "a registered, unchanged set needs no registering";
  EXPECT_FALSE(hint.empty());
  EXPECT_EQ(second.selectedTab, 2);
  EXPECT_EQ(second.sliders, (std::array<SInt32, 3>{5, 4, 1}));
  EXPECT_EQ(second.valueNames, (std::array<std::string, 3>{"Highest", "High", "Lightest"}));
  EXPECT_EQ(cameraSet(1), (DevelopParams{1, 0, 0, 1, -1})) << "closing writes nothing";
}

TEST_F(ParamDialogTest, WithoutSetsOnlyAddingIsOfferedAndANewSetMustBeRegistered) {
  setCameraSets({});
  std::vector<ControlPartCode> empty;
  Shown added;
  ControlPartCode registerAfterAdding = 0, registerAfterRegistering = 0;
  std::string leaveQuestion;
  testsupport::ScriptedUser user;
  // With no sets, item 16 is the only active button. Adding set 1 turns item 3 on, and leaving
  // through item 1 asks about the unregistered set. Escape stays in the dialog; item 3 with Return
  // registers the set, which turns item 3 off again.
  user.look([&] { empty = buttonStates(); })
      .clickItem(16)
      .pressReturn()  // the add dialog: its first entry, set 1
      .look([&] {
        added = shown();
        registerAfterAdding = testsupport::itemHilite(front(), 3);
      })
      .clickItem(1)
      .look([&] { leaveQuestion = testsupport::frontDialogText(); })
      .pressEscape()  // stay
      .clickItem(3)
      .pressReturn()  // register
      .look([&] { registerAfterRegistering = testsupport::itemHilite(front(), 3); })
      .clickItem(1);
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());

  EXPECT_EQ(empty, (std::vector<ControlPartCode>{kOff, kOff, kOff, kOff, kOff, kOff, kOff, kOn}));
  EXPECT_EQ(added.tabs, (std::vector<std::string>{"Set 1"}));
  // A new set starts at the camera's 0 for each value, shown as slider 2.
  EXPECT_EQ(added.sliders, (std::array<SInt32, 3>{2, 2, 2})) << "the camera's 0";
  EXPECT_EQ(registerAfterAdding, kOn);
  EXPECT_NE(leaveQuestion.find("not registered"), std::string::npos) << leaveQuestion;
  EXPECT_EQ(registerAfterRegistering, kOff);
  EXPECT_EQ(cameraSet(1), (DevelopParams{1, 0, 0, 0, 0}));
}

TEST_F(ParamDialogTest, AddedSetsTakeTheirPlaceInSetOrder) {
  using Script = std::function<void(testsupport::ScriptedUser&)>;
  struct Row {
    const char* name;
    std::array<std::optional<CameraSet>, 3> sets;
    Script answer;  // the add dialog, when there is one
    std::vector<std::string> tabs;
    SInt32 selectedTab;
    ControlPartCode addAfter;
  } rows[] = {
      {"one missing is added without asking",
       {CameraSet{}, std::nullopt, CameraSet{}},
       [](auto&) {},
       {"Set 1", "Set 2", "Set 3"},
       2,
       kOff},
      {"set 2 before set 3",
       {std::nullopt, std::nullopt, CameraSet{}},
       [](auto& u) { u.look([] { PutDlgControlValue(front(), 4, 2); }).pressReturn(); },
       {"Set 2", "Set 3"},
       1,
       kOn},
      {"set 1 before set 2",
       {std::nullopt, CameraSet{}, std::nullopt},
       [](auto& u) { u.pressReturn(); },
       {"Set 1", "Set 2"},
       1,
       kOn},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setCameraSets(row.sets);
    Shown after;
    ControlPartCode add = 0;
    testsupport::ScriptedUser user;
    user.clickItem(16);
    row.answer(user);
    user.look([&] {
          after = shown();
          add = testsupport::itemHilite(front(), 16);
        })
        .clickItem(1)
        .pressReturn();  // leave with the new, unregistered set
    EXPECT_EQ(DoCameraParamDialog(), 1);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(after.tabs, row.tabs);
    EXPECT_EQ(after.selectedTab, row.selectedTab) << "the new tab is selected";
    EXPECT_EQ(after.sliders, (std::array<SInt32, 3>{2, 2, 2})) << "the new set is shown";
    EXPECT_EQ(add, row.addAfter);
  }
}

TEST_F(ParamDialogTest, SlidersNameTheirValueAsTheyMoveAndRegisteringWritesThem) {
  setCameraSets({CameraSet{0, 0, 0}, std::nullopt, std::nullopt});
  Shown dragged;
  ControlPartCode registerAfterDrag = 0, registerAfterRegistering = 0;
  testsupport::ScriptedUser user;
  // Slider 10 goes to 4 ("High") and slider 12 to 1 ("Lightest"). The middle slider stays at 2
  // ("Low"), since each slider names the position it stands at.
  user.dragItemSlider(10, 4)
      .dragItemSlider(12, 1)
      .look([&] {
        dragged = shown();
        registerAfterDrag = testsupport::itemHilite(front(), 3);
      })
      .clickItem(3)
      .pressReturn()
      .look([&] { registerAfterRegistering = testsupport::itemHilite(front(), 3); })
      .clickItem(1);
  EXPECT_EQ(DoCameraParamDialog(), 1);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(dragged.sliders, (std::array<SInt32, 3>{4, 2, 1}));
  EXPECT_EQ(dragged.valueNames, (std::array<std::string, 3>{"High", "Low", "Lightest"}));
  // Moving a slider on a registered set turns item 3 back on.
  EXPECT_EQ(registerAfterDrag, kOn) << "a changed set may be registered again";
  EXPECT_EQ(registerAfterRegistering, kOff);
  EXPECT_EQ(cameraSet(1), (DevelopParams{1, 0, 0, -1, 2}));
}

}  // namespace
}  // namespace camlink::testing
