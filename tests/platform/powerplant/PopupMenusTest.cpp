// Pop-up menus: the records read, items chosen by the scripted user, and
// menus edited at run time with the range following them.
#include "LPopupButton.h"
#include "LStdPopupMenu.h"
#include "PowerPlantFixture.h"
#include "platform/PascalString.h"

namespace powerplanttest {
namespace {

using testsupport::ScriptedUser;

std::string ItemText(const LPopupButton* popup, SInt16 item) {
  Str255 text;
  return platform::pascalToString(popup->GetMenuItemText(item, text));
}

std::vector<std::string> Items(const LPopupButton* popup) {
  std::vector<std::string> items;
  for (SInt16 item = 1; item <= popup->CountMenuItems(); ++item) items.push_back(ItemText(popup, item));
  return items;
}

class PopupMenusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OpenWindow(700);
    button = Pane<LPopupButton>("popb");
    standard = Pane<LStdPopupMenu>("popm");
    ASSERT_TRUE(button && standard);
  }
  LPopupButton* button = nullptr;
  LStdPopupMenu* standard = nullptr;
};

TEST_F(PopupMenusTest, ReadsTheRecordsAndTheMenu) {
  EXPECT_EQ(Items(button), (std::vector<std::string>{"Red", "Green", "Blue"}));
  EXPECT_EQ(button->GetValue(), 2);
  EXPECT_EQ(button->GetMinValue(), 1);
  EXPECT_EQ(button->GetMaxValue(), 3);
  EXPECT_EQ(button->GetValueMessage(), FOUR_CHAR_CODE("popM"));
  EXPECT_EQ(TextOf(button), "Colour:");
  Str255 text;
  EXPECT_EQ(platform::pascalToString(button->GetCurrentMenuItemText(text)), "Green");
  EXPECT_EQ(standard->GetValue(), 1);
  EXPECT_EQ(standard->GetValueMessage(), FOUR_CHAR_CODE("pomM"));
  // Each pop-up has its own copy of the menu.
  EXPECT_NE(button->GetMacMenuH(), standard->GetMacMenuH());
  EXPECT_EQ(GetControl32BitValue(button->GetMacControl()), 2);
  GetControlTitle(button->GetMacControl(), text);
  EXPECT_EQ(platform::pascalToString(text), "Colour:");
}

TEST_F(PopupMenusTest, ChoosingAnItemTellsItsNumberOnce) {
  RecordingListener listener;
  button->AddListener(&listener);
  standard->AddListener(&listener);
  ScriptedUser user;
  user.choosePopupItem(CentreOf(button), 3).choosePopupItem(CentreOf(button), 3);
  user.choosePopupItem(CentreOf(standard), 2);
  RunUntilDone(user);
  EXPECT_EQ(button->GetValue(), 3);
  EXPECT_EQ(standard->GetValue(), 2);
  EXPECT_EQ(listener.heard, (std::vector<MessageT>{FOUR_CHAR_CODE("popM"), FOUR_CHAR_CODE("pomM")}));
  EXPECT_EQ(listener.values, (std::vector<SInt32>{3, 2}));
}

TEST_F(PopupMenusTest, ItemsEditedAtRunTimeKeepTheRangeAndTheOtherMenu) {
  RecordingListener listener;
  button->AddListener(&listener);
  button->AppendMenuItem(PString("Cyan"));
  button->InsertMenuItem(PString("Black"), 0);
  button->SetMenuItemText(3, PString("Lime"));
  EXPECT_EQ(Items(button), (std::vector<std::string>{"Black", "Red", "Lime", "Blue", "Cyan"}));
  EXPECT_EQ(button->GetMaxValue(), 5);
  button->SetValue(5);
  // Removing items from 3 on: the value past the count becomes the last item.
  while (button->CountMenuItems() > 2) button->DeleteMenuItem(3);
  EXPECT_EQ(Items(button), (std::vector<std::string>{"Black", "Red"}));
  EXPECT_EQ(button->GetMaxValue(), 2);
  EXPECT_EQ(button->GetValue(), 2);
  EXPECT_EQ(GetControl32BitValue(button->GetMacControl()), 2);
  EXPECT_EQ(GetControl32BitMaximum(button->GetMacControl()), 2);
  EXPECT_EQ(listener.values.back(), 2);
  // An item the user chooses from the edited menu.
  ScriptedUser user;
  user.choosePopupItem(CentreOf(button), 1);
  RunUntilDone(user);
  EXPECT_EQ(button->GetValue(), 1);
  // Edited through the menu handle, then the range set from it; emptied.
  AppendMenuItemText(button->GetMacMenuH(), PString("White"));
  button->SetMenuMinMax();
  EXPECT_EQ(button->GetMaxValue(), 3);
  while (button->CountMenuItems() > 0) button->DeleteMenuItem(1);
  EXPECT_EQ(button->GetMinValue(), 0);
  EXPECT_EQ(button->GetValue(), 0);
  EXPECT_EQ(ItemText(button, 1), "");
  EXPECT_EQ(Items(standard), (std::vector<std::string>{"Red", "Green", "Blue"}));
}

// Edits naming items that do not exist change no item and tell no one;
// an insertion past either end goes to that end.
TEST_F(PopupMenusTest, EditsOfItemsOutOfRangeChangeNothing) {
  RecordingListener listener;
  button->AddListener(&listener);
  for (SInt16 item : {SInt16(-1), SInt16(0), SInt16(4), SInt16(0x7FFF)}) {
    SCOPED_TRACE(item);
    button->DeleteMenuItem(item);
    button->SetMenuItemText(item, PString("Gone"));
    EXPECT_EQ(ItemText(button, item), "");
    EXPECT_EQ(Items(button), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(button->GetMaxValue(), 3);
    EXPECT_EQ(button->GetValue(), 2);
  }
  button->InsertMenuItem(PString("Last"), 99);
  button->InsertMenuItem(PString("First"), -3);
  EXPECT_EQ(Items(button), (std::vector<std::string>{"First", "Red", "Green", "Blue", "Last"}));
  EXPECT_EQ(button->GetMaxValue(), 5);
  EXPECT_EQ(GetControl32BitMaximum(button->GetMacControl()), 5);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
}  // namespace powerplanttest
