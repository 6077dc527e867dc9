/*
 * Exercises the Dialog Manager against template 128 from the test resources: building a dialog and
 * its items, the keys, clicks and typing that ModalDialog reports, filters that see events first,
 * and item text substitution and focus. Each test queues input on a ScriptedUser and then calls
 * ModalDialog through runOnce, which reports one hit item per call while the dialog stays open.
 * ModalDialog is given no dialog, so it works on the one the test has just made. Every test
 * disposes the dialogs it makes, so the next starts with no windows.
 */
#include <functional>

#include "DialogsFixture.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "platform/CoreTesting.h"

namespace {

using namespace dialogstest;
using testsupport::ScriptedUser;

// Starts item at -99, which no item has, so a ModalDialog call that never sets it fails the
// comparison instead of passing by chance.
DialogItemIndex runOnce(ModalFilterUPP filter = nullptr) {
  DialogItemIndex item = -99;
  ModalDialog(filter, &item);
  return item;
}

// Template 128 has seven items: OK as item 1, static text 3 showing the ParamText string set
// before the dialog is made, edit text 4 holding Bob, an enabled control 5, a disabled edit text 6
// whose box starts at top 90, and a disabled button 7.
TEST_F(DialogsTest, DialogIsMadeFromItsTemplates) {
  ParamText(Pascal("the camera"), nullptr, nullptr, nullptr);
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetDialogFromWindow(GetDialogWindow(d)), d);
  EXPECT_EQ(GetDialogPort(d), GetWindowPort(GetDialogWindow(d)));
  EXPECT_EQ(GetWindowKind(GetDialogWindow(d)), dialogKind);
  EXPECT_EQ(CountDITL(d), 7);
  EXPECT_EQ(testsupport::frontWindowTitle(), "Owner");
  EXPECT_EQ(testsupport::itemText(d, 3), "Name for the camera:");
  EXPECT_EQ(testsupport::itemText(d, 4), "Bob");
  EXPECT_EQ(testsupport::itemText(d, 1), "OK");
  EXPECT_EQ(GetDialogKeyboardFocusItem(d), 4) << "the first edit text takes the focus";
  DialogItemType type = 0;
  Handle handle = nullptr;
  Rect box{};
  GetDialogItem(d, 6, &type, &handle, &box);
  EXPECT_EQ(type, kEditTextDialogItem + kItemDisableBit);
  EXPECT_NE(handle, nullptr);
  EXPECT_EQ(box.top, 90);
  ControlRef control = nullptr;
  EXPECT_EQ(GetDialogItemAsControl(d, 5, &control), noErr);
  // The comma expression fetches item 5's handle and compares it with the control, so a control
  // item's handle is its ControlRef.
  EXPECT_EQ(reinterpret_cast<Handle>(control), (GetDialogItem(d, 5, nullptr, &handle, nullptr), handle));
  // Item 8 lies past the seven items, so no control is found.
  EXPECT_EQ(GetDialogItemAsControl(d, 8, &control), errControlNotFound);
  DisposeDialog(d);
  EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(DialogsTest, MissingTemplatesMakeNoDialog) {
  EXPECT_EQ(GetNewDialog(4242, nullptr, kFirstWindowOfClass), nullptr);
  EXPECT_EQ(GetNewDialog(129, nullptr, kFirstWindowOfClass), nullptr) << "its control resource is missing";
  EXPECT_EQ(GetNewDialog(130, nullptr, kFirstWindowOfClass), nullptr) << "its item list is missing";
  EXPECT_EQ(FrontWindow(), nullptr) << "nothing left half made";
}

// One row: the input script, the cancel item set before running (0 for none), and the item
// ModalDialog should report.
struct KeyCase {
  const char* name;
  std::function<void(ScriptedUser&)> act;
  DialogItemIndex cancelItem;
  DialogItemIndex expected;
};

TEST_F(DialogsTest, StandardKeysAnswerTheDefaultAndCancelItems) {
  const KeyCase cases[] = {
      {"Return", [](ScriptedUser& u) { u.pressReturn(); }, 0, 1},
      {"Enter", [](ScriptedUser& u) { u.pressEnter(); }, 0, 1},
      {"Escape with a cancel item", [](ScriptedUser& u) { u.pressEscape(); }, 2, 2},
      {"Command-period", [](ScriptedUser& u) { u.key('.', 0x2F, cmdKey); }, 2, 2},
      // Without a cancel item Escape does nothing; Return then ends it.
      {"Escape without one", [](ScriptedUser& u) { u.pressEscape().pressReturn(); }, 0, 1},
  };
  // Each row makes a fresh dialog, so one row's cancel item and leftover input cannot reach the
  // next, and one ModalDialog call must use up the row's whole script.
  for (const KeyCase& c : cases) {
    DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
    SetDialogCancelItem(d, c.cancelItem);
    ScriptedUser user;
    c.act(user);
    EXPECT_EQ(runOnce(), c.expected) << c.name;
    EXPECT_TRUE(user.finished()) << c.name;
    DisposeDialog(d);
  }
}

// Items 7 and 6 are disabled, so their clicks are swallowed and the same call goes on to the click
// on 5; the dialog stays open, so a second call answers the click on 1.
TEST_F(DialogsTest, ClicksAnswerEnabledItemsOnly) {
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  ScriptedUser user;
  user.clickItem(7).clickItem(6).clickItem(5);
  EXPECT_EQ(runOnce(), 5) << "the disabled button and edit text are not reported";
  EXPECT_TRUE(user.finished());
  user.clickItem(1);
  EXPECT_EQ(runOnce(), 1);
  DisposeDialog(d);
}

TEST_F(DialogsTest, AClickOutsideTheDialogBeeps) {
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  // The beep counter is reset first so that only the click outside the dialog is counted; Return
  // then ends the call with item 1.
  platform::sound::resetBeepCount();
  ScriptedUser user;
  user.click({600, 900}).pressReturn();
  EXPECT_EQ(runOnce(), 1);
  EXPECT_EQ(platform::sound::beepCount(), 1u);
  DisposeDialog(d);
}

// Each typed key is its own ModalDialog call, so "Al" takes two calls, both answering the focused
// edit text 4; Tab then moves focus to the disabled edit text 6, which still takes the x, and
// Return ends on item 1.
TEST_F(DialogsTest, TypingEditsTheFocusedTextAndAnswersItsItem) {
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  ScriptedUser user;
  user.type("Al");
  EXPECT_EQ(runOnce(), 4);
  EXPECT_EQ(runOnce(), 4);
  EXPECT_EQ(testsupport::itemText(d, 4), "Al") << "the selected text was replaced";
  user.pressTab().type("x").pressReturn();
  EXPECT_EQ(runOnce(), 1) << "the disabled edit text is edited but not reported";
  EXPECT_EQ(testsupport::itemText(d, 6), "x");
  DisposeDialog(d);
}

// Takes only the q key: it sets item 5 and returns true, so ModalDialog reports 5 without handling
// the key; any other event returns false and is handled as usual.
Boolean takeQ(DialogRef, EventRecord* event, DialogItemIndex* itemHit) {
  if (event->what != keyDown || (event->message & charCodeMask) != 'q') return false;
  *itemHit = 5;
  return true;
}

TEST_F(DialogsTest, FilterSeesEventsFirst) {
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  ScriptedUser user;
  user.type("q");
  EXPECT_EQ(runOnce(takeQ), 5);
  EXPECT_EQ(testsupport::itemText(d, 4), "Bob") << "the filter took the key";
  user.type("z");
  EXPECT_EQ(runOnce(takeQ), 4) << "keys the filter leaves are handled as usual";
  DisposeDialog(d);
}

TEST_F(DialogsTest, ItemTextsAndSelection) {
  // ParamText sets ^0 to X and ^1 to Y; static text substitutes them in any order, while ^% names
  // no parameter and stays as written.
  ParamText(Pascal("X"), Pascal("Y"), nullptr, nullptr);
  DialogRef d = GetNewDialog(128, nullptr, kFirstWindowOfClass);
  Handle handle = nullptr;
  GetDialogItem(d, 3, nullptr, &handle, nullptr);
  SetDialogItemText(handle, Pascal("^1 and ^0"));
  EXPECT_EQ(testsupport::itemText(d, 3), "Y and X");
  SetDialogItemText(handle, Pascal("50^% off"));
  EXPECT_EQ(testsupport::itemText(d, 3), "50^% off") << "an unknown caret leaves the text as it stands";
  GetDialogItem(d, 4, nullptr, &handle, nullptr);
  SetDialogItemText(handle, Pascal("^0"));
  EXPECT_EQ(testsupport::itemText(d, 4), "^0") << "edit text is not a format";
  // The range 0 to 32767 selects the whole text, and selecting an edit text item moves the
  // keyboard focus to it.
  SelectDialogItemText(d, 6, 0, 32767);
  EXPECT_EQ(GetDialogKeyboardFocusItem(d), 6);
  SelectDialogItemText(d, 3, 0, 32767);
  EXPECT_EQ(GetDialogKeyboardFocusItem(d), 6) << "static text takes no focus";
  DisposeDialog(d);
}

}  // namespace
