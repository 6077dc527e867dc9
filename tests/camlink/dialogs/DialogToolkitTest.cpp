// The resource IDs, the alerts, the classic dialog helpers and the filters.
#include "dialogs/DialogToolkit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../tools/PascalText.h"
#include "ControlDefinitions.h"
#include "DialogsFixture.h"
#include "MacMemory.h"
#include "OSUtils.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "dialogs/DialogFilters.h"
#include "dialogs/ResourceIDs.h"
#include "platform/resources/DialogTemplates.h"

namespace camlink::testing {
namespace {

namespace res = platform::resources;

// Each getter must answer its fixed resource ID; a changed ID shows up here by name.
TEST(ResourceIDs, EachMessageNumberNamesItsResource) {
  struct Row {
    SInt16 (*function)();
    SInt16 id;
  } rows[] = {
      {GetAlertID16500, 20101}, {GetAlertID16600, 20102}, {GetAlertID17001, 20103}, {GetAlertID17100, 20105},
      {GetAlertID17102, 20106}, {GetAlertID17103, 20107}, {GetAlertID17104, 20108}, {GetAlertID17105, 20109},
      {GetAlertID17106, 20110}, {GetAlertID30000, 20111}, {GetStrID16600, 25101},   {GetStrID16601, 25102},
      {GetStrID17100, 25104},   {GetStrID17101, 25105},   {GetStrID17102, 25106},   {GetStrID17103, 25107},
      {GetStrID17104, 25108},   {GetStrID17200, 25109},   {GetStrID17300, 25110},   {GetStrID17301, 25111},
      {GetStrID17303, 25112},   {GetStrID17304, 25113},   {GetStrID19502, 25115},   {GetStrID19503, 25116},
      {GetStrID18000, 27101},
  };
  // Calls every getter in the table and compares it with its expected ID.
  for (const Row& row : rows) EXPECT_EQ(row.function(), row.id);
}

// Builds a DLOG whose item list has the same ID, so itemList(id) supplies its items.
res::Resource dialogTemplate(SInt16 id, Rect bounds) {
  res::DialogTemplate d;
  d.bounds = bounds;
  d.procID = 5;
  d.itemsID = id;
  d.title = "Test";
  return {FOUR_CHAR_CODE("DLOG"), id, "", res::encodeDialogTemplate(d)};
}

// 1 OK, 2 Cancel, 3 static text, 4 edit text, 5 check box, 6 disabled edit
// text, 7 radio button.
res::Resource itemList(SInt16 id) {
  // Rects are {top, left, bottom, right}.
  std::vector<res::DialogItem> items = {
      {res::kItemButton, {70, 200, 90, 270}, "OK", 0},
      {res::kItemButton, {70, 110, 90, 180}, "Cancel", 0},
      {res::kItemStaticText | res::kItemDisabled, {10, 10, 26, 270}, "Label", 0},
      {res::kItemEditText, {30, 10, 46, 100}, "abc", 0},
      {res::kItemCheckBox, {50, 10, 66, 100}, "Check", 0},
      {res::kItemEditText | res::kItemDisabled, {30, 120, 46, 200}, "fixed", 0},
      {res::kItemRadioButton, {50, 120, 66, 200}, "Radio", 0},
  };
  return {FOUR_CHAR_CODE("DITL"), id, "", res::encodeItemList(items)};
}

class DialogToolkitTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
    // Opened after camlink's resources, this file is searched first, so ID 500 comes from here.
    useResources({dialogTemplate(500, {40, 40, 140, 240}), itemList(500)});
  }

  // The frame is kept so TearDown closes it even when an assertion ends the test early.
  DialogRef openDialog() {
    frame_ = OpenClassicDialog(500);
    return frame_.dialog;
  }
  void TearDown() override {
    CloseClassicDialog(frame_);
    DialogsFixture::TearDown();
  }

  ClassicDialog frame_;
};

TEST_F(DialogToolkitTest, CenterWindowMovesTheTemplatesBounds) {
  Handle h = NewHandle(20);
  std::memset(*h, 0, 20);
  // Big-endian 16-bit top, left, bottom, right: 0, 0, 100, 200, a window 200 wide and 100 tall.
  const UInt8 bounds[] = {0, 0, 0, 0, 0, 100, 0, 200};  // 200 x 100
  std::memcpy(*h, bounds, sizeof bounds);
  CenterWindow(h);
  // Left (1024 - 200) / 2 = 412; top 20 + (768 - 20 - 100) / 3 = 20 + 216 = 236; bottom 336 and
  // right 612 keep the size.
  const UInt8 centred[] = {0, 236, 1, 156, 1, 80, 2, 100};  // top 236, left 412
  EXPECT_EQ(std::memcmp(*h, centred, sizeof centred), 0);
  DisposeHandle(h);
  // A null handle is accepted and does nothing visible.
  CenterWindow(nullptr);
}

TEST_F(DialogToolkitTest, ClassicFrameOpensTheDialogCentredWithItsDefaultButton) {
  DialogRef d = openDialog();
  ASSERT_NE(d, nullptr);
  Rect content;
  GetWindowBounds(GetDialogWindowPtr(d), kWindowContentRgn, &content);
  // The screen is 1024 by 768 with a 20-pixel menu bar: centred horizontally, and a third of the
  // way down the space below the bar.
  EXPECT_EQ(content.left, (1024 - 200) / 2);
  EXPECT_EQ(content.top, 20 + (768 - 100 - 20) / 3);
  ControlRef ok = nullptr;
  GetDialogItemAsControl(d, 1, &ok);
  Boolean isDefault = false;
  GetControlData(ok, kControlNoPart, kControlPushButtonDefaultTag, sizeof isDefault, &isDefault, nullptr);
  EXPECT_TRUE(isDefault);
  // A missing template ID leaves both the dialog and its template null.
  ClassicDialog missing = OpenClassicDialog(501);
  EXPECT_EQ(missing.dialog, nullptr);
  EXPECT_EQ(missing.dialogTemplate, nullptr);
}

TEST_F(DialogToolkitTest, ItemHelpers) {
  DialogRef d = openDialog();
  // Any non-zero value sets the control to 1: -1 here and 3 for the radio button below.
  PutDlgChkRadio(d, 5, -1);
  EXPECT_EQ(GetDlgControlValue(d, 5), 1);
  PutDlgChkRadio(d, 5, 0);
  EXPECT_EQ(GetDlgControlValue(d, 5), 0);
  PutDlgChkRadio(d, 7, 3);
  EXPECT_EQ(GetDlgControlValue(d, 7), 1);
  SetButtonHilite(d, 1, 255);
  EXPECT_EQ(testsupport::itemHilite(d, 1), 255);
  SetButtonHilite(d, 1, 0);
  EXPECT_EQ(testsupport::itemHilite(d, 1), 0);
  // An item that does not exist reads as 0.
  EXPECT_EQ(GetDlgControlValue(d, 99), 0);
  Rect gray;
  // The rectangle is filled in and returned: the screen below the 20-pixel menu bar.
  EXPECT_EQ(GetGrayRegionRect(&gray), &gray);
  EXPECT_EQ(gray.top, 20);
  EXPECT_EQ(gray.bottom, 768);
  EXPECT_EQ(gray.right, 1024);
}

TEST_F(DialogToolkitTest, PutDlgStringSelectsOnlyInEnabledEditText) {
  DialogRef d = openDialog();
  // Focus goes to item 4 first, so each case can show that it stays there.
  SelectDialogItemText(d, 4, 0, 0);
  struct Case {
    SInt16 item;
    SInt16 sel;
    DialogItemIndex focus;
  } cases[] = {
      {6, 1, 4},  // disabled edit text: the text only
      {3, 1, 4},  // static text: the text only
      {4, 0, 4},  // no selection asked
      {4, 1, 4},
  };
  for (const Case& c : cases) {
    PutDlgString(d, c.item, PString("hello").bytes, c.sel);
    EXPECT_EQ(testsupport::itemText(d, c.item), "hello") << c.item;
    EXPECT_EQ(GetDialogKeyboardFocusItem(d), c.focus) << c.item;
  }
  // After the last case the enabled edit text has its whole text, 0 to 5 of "hello", selected.
  ControlRef edit = nullptr;
  GetDialogItemAsControl(d, 4, &edit);
  ControlEditTextSelectionRec selection{};
  GetControlData(edit, kControlNoPart, kControlEditTextSelectionTag, sizeof selection, &selection, nullptr);
  EXPECT_EQ(selection.selStart, 0);
  EXPECT_EQ(selection.selEnd, 5) << "the whole text selected";
}

TEST_F(DialogToolkitTest, QLGetIndStringReadsOnlyPositiveIndexes) {
  Str255 out;
  SInt16 size = 12;
  out[0] = 3;
  // Index 0, and -1 below, empty both the string and its size rather than reading an item.
  QLGetIndString(out, &size, 25101, 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(size, 0);
  QLGetIndString(out, &size, 25101, -1);
  EXPECT_EQ(out[0], 0);
  QLGetIndString(out, &size, 25109, 1);
  EXPECT_EQ(text(out), "Choose the card to format:");
}

TEST_F(DialogToolkitTest, TextAlertsShowTheStringListItem) {
  using Show = void (*)(SInt16, SInt16);
  for (Show show : {QLStopAlert, QLCautionAlert, QLNoteAlert}) {
    std::string shown;
    testsupport::ScriptedUser user;
    // The look runs while the alert is shown; Return then dismisses it.
    user.look([&] { shown = testsupport::frontDialogText(); }).pressReturn();
    // Item 4 of list 25101 is the text the note alert picture test also checks.
    show(25101, 4);
    EXPECT_EQ(shown, "The card has been formatted.");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(FrontWindow(), nullptr);
  }
}

// A keyDown event carrying the character in its message; every other field is zero.
EventRecord keyEvent(unsigned char c) {
  EventRecord e{};
  e.what = keyDown;
  e.message = c;
  return e;
}

struct FilterRow {
  const char* name;
  ModalFilterProcPtr filter;
  // Answers for Return, Enter, Escape and another key: the item, or 0 when
  // the key is not taken.
  DialogItemIndex answers[4];
};

TEST_F(DialogToolkitTest, EachFiltersKeyTable) {
  const FilterRow rows[] = {
      {"SlotFilter", SlotFilter, {1, 1, 0, 0}},
      {"ShotParamFilter", ShotParamFilter, {1, 1, 2, 0}},
      {"AddParamSetFilter", AddParamSetFilter, {1, 1, 2, 0}},
      {"ShotParamDeleteFilter", ShotParamDeleteFilter, {1, 1, 2, 0}},
      {"PortSelectFilter", PortSelectFilter, {1, 1, 2, 0}},
      {"FormatAskFilter", FormatAskFilter, {2, 2, 2, 0}},
      {"ParamSetAskFilter", ParamSetAskFilter, {1, 1, 2, 0}},
  };
  // Return, Enter, Escape and a letter, in the order of FilterRow's answers.
  const unsigned char keys[] = {13, 3, 27, 'x'};
  for (const FilterRow& row : rows) {
    for (int k = 0; k < 4; ++k) {
      // A fresh dialog for each key, since a taken key changes button highlighting.
      DialogRef d = openDialog();
      EventRecord e = keyEvent(keys[k]);
      // -1 marks an untouched item; the item is checked only when the key is taken.
      DialogItemIndex item = -1;
      Boolean taken = row.filter(d, &e, &item);
      EXPECT_EQ(taken, row.answers[k] != 0) << row.name << " key " << int(keys[k]);
      if (taken) {
        EXPECT_EQ(item, row.answers[k]) << row.name << " key " << int(keys[k]);
      }
      CloseClassicDialog(frame_);
    }
  }
}

// Return is answered as item 2 while item 1 is the one left highlighted, with hilite 10.
TEST_F(DialogToolkitTest, FormatConfirmationHighlightsItemOneButAnswersTwo) {
  DialogRef d = openDialog();
  EventRecord e = keyEvent(13);
  DialogItemIndex item = 0;
  EXPECT_TRUE(FormatAskFilter(d, &e, &item));
  EXPECT_EQ(item, 2) << "the keyboard never starts a format";
  EXPECT_EQ(testsupport::itemHilite(d, 1), 10);
  EXPECT_EQ(testsupport::itemHilite(d, 2), 0);
  CloseClassicDialog(frame_);
  d = openDialog();
  // Escape in the parameter-set question both answers and highlights item 2.
  e = keyEvent(27);
  EXPECT_TRUE(ParamSetAskFilter(d, &e, &item));
  EXPECT_EQ(item, 2);
  EXPECT_EQ(testsupport::itemHilite(d, 2), 10);
}

TEST_F(DialogToolkitTest, StandardKeyLeavesThePushButtonHighlighted) {
  DialogRef d = openDialog();
  EventRecord e = keyEvent(13);
  DialogItemIndex item = 0;
  // The tick difference shows the filter waits before returning, leaving OK at hilite 1.
  UInt32 before = TickCount();
  EXPECT_TRUE(ShotParamFilter(d, &e, &item));
  EXPECT_GE(TickCount() - before, 7u) << "the filter waits 7 ticks";
  EXPECT_EQ(testsupport::itemHilite(d, 1), 1);
}

TEST_F(DialogToolkitTest, PortSelectionIgnoresReturnWhileOKIsDisabled) {
  DialogRef d = openDialog();
  // With OK at 255, Return and Enter are not taken, while Escape still answers Cancel.
  SetButtonHilite(d, 1, 255);
  for (unsigned char key : {13, 3}) {
    EventRecord e = keyEvent(key);
    DialogItemIndex item = 0;
    EXPECT_FALSE(PortSelectFilter(d, &e, &item));
  }
  EventRecord escape = keyEvent(27);
  DialogItemIndex item = 0;
  EXPECT_TRUE(PortSelectFilter(d, &escape, &item));
  EXPECT_EQ(item, 2);
}

TEST_F(DialogToolkitTest, ProgressFilterTakesEveryEvent) {
  DialogRef d = openDialog();
  // Includes an all-zero event to show non-key events are taken too.
  EventRecord events[] = {keyEvent(13), keyEvent('x'), EventRecord{}};
  for (EventRecord& e : events) {
    DialogItemIndex item = -1;
    // The filter's name is used exactly as the library declares it.
    EXPECT_TRUE(FormatProgressilter(d, &e, &item));
    EXPECT_EQ(item, 0);
  }
}

TEST_F(DialogToolkitTest, UpdateIsTakenByTheStandardFiltersButNotTheAlertOnes) {
  DialogRef d = openDialog();
  EventRecord update{};
  update.what = updateEvt;
  // An update event names its window in the message.
  update.message = reinterpret_cast<std::uintptr_t>(GetDialogWindowPtr(d));
  DialogItemIndex item = -1;
  EXPECT_TRUE(SlotFilter(d, &update, &item));
  EXPECT_EQ(item, 0);
  // The format question's filter leaves the same update event to the dialog.
  EXPECT_FALSE(FormatAskFilter(d, &update, &item));
}

// The next item ModalDialog answers other than 0 (an update the filter took).
DialogItemIndex nextItem(ModalFilterUPP filter) {
  // Repeats ModalDialog past 0 answers until a real item comes back.
  DialogItemIndex item = 0;
  do {
    ModalDialog(filter, &item);
  } while (item == 0);
  return item;
}

TEST_F(DialogToolkitTest, ModalDialogWithAFilterLeavesOtherKeysToTheDialog) {
  DialogRef d = openDialog();
  testsupport::ScriptedUser user;
  // The filter returns false for "q", so the dialog types it into edit text item 4 and answers 4;
  // Escape then answers 2.
  user.type("q").pressEscape();
  EXPECT_EQ(nextItem(ShotParamFilter), 4) << "the filter leaves other keys to the edit text";
  EXPECT_EQ(nextItem(ShotParamFilter), 2);
  EXPECT_EQ(testsupport::itemText(d, 4), "q");
}

}  // namespace
}  // namespace camlink::testing
