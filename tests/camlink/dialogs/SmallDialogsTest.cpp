// The short questions: slot choice, format confirmation and progress, and the
// parameter-set confirmations, each answered by the scripted user.
#include "dialogs/SmallDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../tools/PascalText.h"
#include "ControlDefinitions.h"
#include "DialogsFixture.h"
#include "Menus.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "dialogs/DialogToolkit.h"

namespace camlink::testing {
namespace {

using Script = std::function<void(testsupport::ScriptedUser&)>;

class SmallDialogsTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
  }
};

// Rows are played in turn against one fixture. Items 4 and 5 are the slot 1 and slot 2 choices,
// item 1 is OK and item 2 is Cancel, as the scripted clicks show.
TEST_F(SmallDialogsTest, SlotChoice) {
  struct Row {
    const char* name;
    SInt16 preselected;
    // The only flag the rows set is bit 0. The last row sets it and expects the click on item 4 to
    // be ignored, so slot 2 stays chosen.
    SInt16 flags;
    Script answer;
    Boolean result;
    SInt16 slot;
  } rows[] = {
      {"Return confirms slot 2", 2, 0, [](auto& u) { u.pressReturn(); }, true, 2},
      {"Return confirms slot 1", 1, 0, [](auto& u) { u.pressReturn(); }, true, 1},
      {"click slot 2, OK", 1, 0, [](auto& u) { u.clickItem(5).clickItem(1); }, true, 2},
      {"click slot 1, Enter", 2, 0, [](auto& u) { u.clickItem(4).pressEnter(); }, true, 1},
      {"Escape is not taken, Cancel", 1, 0, [](auto& u) { u.pressEscape().clickItem(2); }, false, 1},
      {"a disabled slot cannot be chosen", 2, 1, [](auto& u) { u.clickItem(4).pressReturn(); }, true, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The slot is both input and output. The dialog opens with it preselected, and the Escape row
    // expects it to still hold that value after Cancel.
    SInt16 slot = row.preselected;
    std::string message;
    ControlPartCode slot1Hilite = 0;
    testsupport::ScriptedUser user;
    // The look step runs while the dialog is on screen, so it reads the live item 3 message and
    // item 4 highlight. They are checked only after the dialog has closed.
    user.look([&] {
      message = testsupport::itemText(front(), 3);
      slot1Hilite = testsupport::itemHilite(front(), 4);
    });
    // The answer is scripted before the call because SlotSelectDialog returns only once it has
    // been answered.
    row.answer(user);
    EXPECT_EQ(SlotSelectDialog(&slot, row.flags, PString("Which card?").bytes), row.result);
    // finished fails if any step was left unplayed, which catches a dialog that returned before
    // its script ran out.
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(slot, row.slot);
    EXPECT_EQ(message, "Which card?");
    // Example: with flags 1, 1 & 1 is nonzero, so slot 1 must carry highlight 255 (the inactive
    // part code). With flags 0 it must be 0.
    EXPECT_EQ(slot1Hilite, row.flags & 1 ? 255 : 0);
    // Every answer, Cancel included, must also take the dialog down.
    EXPECT_EQ(FrontWindow(), nullptr);
  }
}

// The keyboard never confirms a format (Return and Enter answer Cancel);
// the leave question takes Return as Leave.
TEST_F(SmallDialogsTest, AlertsAnswerTheirFirstButtonOnly) {
  struct Row {
    const char* name;
    // Both questions take no arguments and return Boolean, so one function pointer serves every
    // row.
    Boolean (*ask)();
    Script answer;
    Boolean result;
  } rows[] = {
      {"format: click Format", FormatAskDialog, [](auto& u) { u.clickItem(1); }, true},
      {"format: Return", FormatAskDialog, [](auto& u) { u.pressReturn(); }, false},
      {"format: Enter", FormatAskDialog, [](auto& u) { u.pressEnter(); }, false},
      {"format: Escape", FormatAskDialog, [](auto& u) { u.pressEscape(); }, false},
      {"format: click Cancel", FormatAskDialog, [](auto& u) { u.clickItem(2); }, false},
      {"leave: Return", ParamSetAskDialog, [](auto& u) { u.pressReturn(); }, true},
      {"leave: Escape", ParamSetAskDialog, [](auto& u) { u.pressEscape(); }, false},
      {"leave: click Stay", ParamSetAskDialog, [](auto& u) { u.clickItem(2); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::ScriptedUser user;
    row.answer(user);
    // FormatAskDialog returns true only for a click on item 1. ParamSetAskDialog also returns true
    // for Return.
    EXPECT_EQ(row.ask(), row.result);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(FrontWindow(), nullptr);
  }
}

TEST_F(SmallDialogsTest, ProgressIsDrawnBeforeTheWorkAndGoesAfterIt) {
  testsupport::ScriptedUser user;
  // Unlike the questions, NewFormatProgress returns at once with its window up, so the
  // ScriptedUser is given no steps.
  NewFormatProgress();
  ASSERT_NE(front(), nullptr);
  // The window is visible before any event is handled, so it is drawn before the formatting work
  // runs.
  EXPECT_TRUE(IsWindowVisible(FrontWindow()));
  EXPECT_EQ(testsupport::itemText(front(), 1), "Formatting the card. Please wait\xC9");
  FreeFormatProgress();
  EXPECT_EQ(FrontWindow(), nullptr);
  // Nothing is shown at this point, and the call must still be accepted.
  FreeFormatProgress();  // nothing left to take down
}

TEST_F(SmallDialogsTest, RegisterConfirmationShowsTheSetAndItsValues) {
  ShotParam set;
  set.index = 3;
  set.devParam = {1, 4, 1, 0};  // contrast 4, sharpness 1, colour depth 0
  for (bool confirm : {true, false}) {
    std::string shown[4];
    testsupport::ScriptedUser user;
    user.look([&] {
      // Items 9 to 12 hold the set name and its three values. They are read while the dialog is
      // up, once for each answer.
      for (int i = 0; i < 4; ++i) shown[i] = testsupport::itemText(front(), short(9 + i));
    });
    // Return confirms and Escape declines. The same four texts are expected both ways.
    if (confirm) user.pressReturn(); else user.pressEscape();
    EXPECT_EQ(ShotParamAsk(set), confirm);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown[0], "Set 3");
    EXPECT_EQ(shown[1], "High");
    EXPECT_EQ(shown[2], "Lowest");
    EXPECT_EQ(shown[3], "") << "a stored 0 names no value";
  }
}

TEST_F(SmallDialogsTest, AddOffersTheMissingSetNumbers) {
  // The missing set numbers become the pop-up entries, in order. The returned choice is the
  // zero-based index of the entry taken.
  const SInt16 missing[] = {2, 3};
  // The dialog does not exist when the script is written, so the choice is
  // made on the pop-up the step finds.
  auto chooseSecond = [](testsupport::ScriptedUser& u) {
    // The pop-up value is one-based, so 2 selects "Set 3". The value is set inside a look step
    // because the dialog exists only while that step runs.
    u.look([] { PutDlgControlValue(front(), 4, 2); });
  };
  struct Row {
    const char* name;
    Script answer;
    Boolean result;
    // After Escape, choice is expected to be 0, neither the index picked before cancelling nor the
    // -1 it started at.
    SInt16 choice;
  } rows[] = {
      {"the second, OK", [&](auto& u) { chooseSecond(u); u.clickItem(1); }, true, 1},
      {"the first, Return", [](auto& u) { u.pressReturn(); }, true, 0},
      {"the second, Escape", [&](auto& u) { chooseSecond(u); u.pressEscape(); }, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string items[2];
    UInt16 count = 0;
    testsupport::ScriptedUser user;
    user.look([&] {
      ControlRef popup = nullptr;
      // An ASSERT inside the lambda ends only the look step, not the test, so the dialog is still
      // answered by the remaining steps.
      ASSERT_EQ(GetDialogItemAsControl(front(), 4, &popup), noErr);
      MenuRef menu = GetControlPopupMenuHandle(popup);
      count = CountMenuItems(menu);
      for (short i = 0; i < 2; ++i) {
        Str255 name;
        // Menu items are one-based, hence i + 1.
        GetMenuItemText(menu, short(i + 1), name);
        items[i] = text(name);
      }
    });
    row.answer(user);
    // -1 marks a choice that AddParamSetAsk never wrote.
    SInt16 choice = -1;
    EXPECT_EQ(AddParamSetAsk(missing, 2, &choice), row.result);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(choice, row.choice);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(items[0], "Set 2");
    EXPECT_EQ(items[1], "Set 3");
  }
}

TEST_F(SmallDialogsTest, DeleteNamesTheSet) {
  for (bool confirm : {true, false}) {
    std::string shown;
    testsupport::ScriptedUser user;
    // Item 5 must name the set number passed in. OK is item 1.
    user.look([&] { shown = testsupport::itemText(front(), 5); });
    if (confirm) user.clickItem(1); else user.pressEscape();
    EXPECT_EQ(ShotParamDeleteAsk(2), confirm);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(shown, "Set 2");
  }
}

}  // namespace
}  // namespace camlink::testing
