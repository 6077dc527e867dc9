// The tab panel against camlink's own 'TABP' 27101 (tabs "Set 1" to "Set 3")
// and a dialog whose item 2 is a tabs control.
#include "dialogs/TabPanel.h"

#include <gtest/gtest.h>

#include "../tools/PascalText.h"
#include "ControlDefinitions.h"
#include "DialogsFixture.h"
#include "platform/resources/BigEndianAppender.h"
#include "platform/resources/DialogTemplates.h"

namespace camlink::testing {
namespace {

namespace res = platform::resources;

constexpr SInt16 kDialogID = 600;
constexpr SInt16 kPanelID = 27101;

// The dialog is 200 by 400 (top, left, bottom, right). Item 2 is a control item whose 'CNTL'
// shares the dialog's ID.
std::vector<res::Resource> dialogWithTabs() {
  res::DialogTemplate d;
  d.bounds = {40, 40, 240, 440};
  d.itemsID = kDialogID;
  std::vector<res::DialogItem> items = {
      {res::kItemButton, {170, 320, 190, 390}, "OK", 0},
      {res::kItemControl, {10, 10, 160, 390}, "", kDialogID},
  };
  // The fields follow in big-endian order: bounds, value 0, visible 1, a pad byte, maximum 0,
  // minimum 0, the large-tabs proc ID, refCon 0 and an empty title.
  res::BigEndianAppender tabs;  // 'CNTL': a large tabs control
  for (UInt16 side : {10, 10, 160, 390}) tabs.u16(side);
  tabs.u16(0);
  tabs.u8(1);
  tabs.u8(0);
  tabs.u16(0);
  tabs.u16(0);
  tabs.u16(UInt16(kControlTabLargeProc));
  tabs.u32(0);
  tabs.pascalString("");
  return {{FOUR_CHAR_CODE("DLOG"), kDialogID, "", res::encodeDialogTemplate(d)},
          {FOUR_CHAR_CODE("DITL"), kDialogID, "", res::encodeItemList(items)},
          {FOUR_CHAR_CODE("CNTL"), kDialogID, "", tabs.take()}};
}

class TabPanelTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    openCamlinkResources();
    // The test dialog is added alongside the program's own resources, which supply the panel's
    // entries.
    useResources(dialogWithTabs());
    dialog_ = GetNewDialog(kDialogID, nullptr, kFirstWindowOfClass);
    ASSERT_NE(dialog_, nullptr);
    // The result is not checked, so tabs_ stays null if item 2 is no control.
    GetDialogItemAsControl(dialog_, 2, &tabs_);
  }
  void TearDown() override {
    // The panel is freed while the dialog it was bound to still exists.
    TabPanelFree(dialog_);
    DisposeDialog(dialog_);
    DialogsFixture::TearDown();
  }

  // The titles the tabs control shows, in order.
  std::vector<std::string> shownTitles() {
    std::vector<std::string> titles;
    // This walks the control's own maximum, not the panel's count, so it shows what the control
    // itself displays.
    for (SInt16 tab = 1; tab <= GetControlMaximum(tabs_); ++tab) {
      ControlTabInfoRec info{};
      GetControlData(tabs_, tab, kControlTabInfoTag, sizeof info, &info, nullptr);
      titles.push_back(text(info.name));
    }
    return titles;
  }

  std::vector<SInt32> refCons() {
    std::vector<SInt32> out;
    // Tab positions are one-based. GetTabRefCon gives the set number stored at each one.
    for (SInt16 i = 1; i <= GetTabCount(); ++i) out.push_back(GetTabRefCon(i));
    return out;
  }

  DialogRef dialog_ = nullptr;
  ControlRef tabs_ = nullptr;
};

TEST_F(TabPanelTest, PanelIsMadeFromItsResources) {
  TabPanelInit(dialog_, 2, kPanelID);
  EXPECT_EQ(GetTabMax(), 3);
  EXPECT_EQ(GetTabCount(), 0);
  // After Init, the panel knows 3 entries but shows no tab. Its panel value is 1 while the
  // control's value is 0.
  EXPECT_EQ(GetTabPanelValue(), 1);
  EXPECT_EQ(GetControlMaximum(tabs_), 0);
  EXPECT_EQ(GetTabValue(), 0);
}

TEST_F(TabPanelTest, NewTabAtTheFrontShowsItsOwnEntrysTitle) {
  TabPanelInit(dialog_, 2, kPanelID);
  AddTab(dialog_, 1, 1);
  // The second tab is inserted at position 1 and pushes set 1 to position 2. Its title comes from
  // set 3's own entry, not from the position.
  AddTab(dialog_, 1, 3);
  EXPECT_EQ(refCons(), (std::vector<SInt32>{3, 1}));
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Set 3", "Set 1"}));
  EXPECT_EQ(GetTabValue(), 1);
}

TEST_F(TabPanelTest, PositionBeyondTheTabsAppends) {
  TabPanelInit(dialog_, 2, kPanelID);
  AddTab(dialog_, 1, 1);
  AddTab(dialog_, 2, 2);
  // Position 5 with two tabs appends as the third tab, and the selected value is clamped to 3.
  AddTab(dialog_, 5, 3);
  EXPECT_EQ(refCons(), (std::vector<SInt32>{1, 2, 3}));
  EXPECT_EQ(GetTabValue(), 3) << "the value 5 is lowered to the maximum";
  // Positions outside 1 to the count give 0.
  EXPECT_EQ(GetTabRefCon(4), 0);
  EXPECT_EQ(GetTabRefCon(0), 0);
}

TEST_F(TabPanelTest, SelectionAndReferencesStayWithinTheTabs) {
  TabPanelInit(dialog_, 2, kPanelID);
  AddTab(dialog_, 1, 1);
  AddTab(dialog_, 2, 2);
  EXPECT_EQ(GetTabRefCon(3), 0);
  // With two tabs, 3 is lowered to 2 and -4 is raised to 1.
  SetTabPanelValue(3);
  EXPECT_EQ(GetTabPanelValue(), 2);
  SetTabValue(-4);
  EXPECT_EQ(GetTabValue(), 1);
}

TEST_F(TabPanelTest, RemovingTheOnlyTabLeavesNoneSelected) {
  TabPanelInit(dialog_, 2, kPanelID);
  AddTab(dialog_, 1, 2);
  // Removing the last tab leaves the control with maximum 0 and value 0.
  RemoveTabAt(dialog_, 1);
  EXPECT_EQ(GetTabCount(), 0);
  EXPECT_EQ(GetControlMaximum(tabs_), 0);
  EXPECT_EQ(GetTabValue(), 0);
}

TEST_F(TabPanelTest, FullPanelAndMissingTabsAreRefusedWithoutChange) {
  TabPanelInit(dialog_, 2, kPanelID);
  for (SInt32 set : {1, 2, 3}) AddTab(dialog_, SInt16(set), set);
  // GetTabMax is 3, so a fourth tab is ignored, even at a valid position.
  AddTab(dialog_, 1, 2);
  EXPECT_EQ(refCons(), (std::vector<SInt32>{1, 2, 3})) << "a full panel takes no more";
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Set 1", "Set 2", "Set 3"}));
  RemoveTabAt(dialog_, 4);
  RemoveTabAt(dialog_, 0);
  EXPECT_EQ(refCons(), (std::vector<SInt32>{1, 2, 3})) << "no such tab";
  // Removing position 2 closes the gap, and set 3 moves to position 2.
  RemoveTabAt(dialog_, 2);
  EXPECT_EQ(refCons(), (std::vector<SInt32>{1, 3}));
  EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Set 1", "Set 3"}));
  EXPECT_EQ(GetTabValue(), 1);
}

TEST_F(TabPanelTest, ItemThatIsNoControlLeavesTheControlUnbound) {
  // The dialog has only two items, so item 7 binds no control. The panel still counts the tab, but
  // the control stays at maximum 0 and value 0.
  TabPanelInit(dialog_, 7, kPanelID);
  AddTab(dialog_, 1, 1);
  EXPECT_EQ(GetTabCount(), 1);
  EXPECT_EQ(GetTabValue(), 0);
  EXPECT_EQ(GetControlMaximum(tabs_), 0);
}

TEST_F(TabPanelTest, MissingResourcesGiveAnEmptyPanel) {
  // Neither resource set has 4242, so the panel has no entries and refuses any tab.
  TabPanelInit(dialog_, 2, 4242);
  EXPECT_EQ(GetTabMax(), 0);
  AddTab(dialog_, 1, 1);
  EXPECT_EQ(GetTabCount(), 0);
  TabInfo info;
  EXPECT_EQ(LoadTabList(dialog_, 4242, 1, &info), resNotFound);
}

TEST_F(TabPanelTest, WalkOfATabListStopsAtTheResourcesEnd) {
  // Two entries counted, "A" whole, the second cut inside its title; then a
  // count of 5000 over one entry's bytes.
  res::BigEndianAppender shortList;
  // The second word is the entry count. Each entry holds a word read back as its icon suite ID, a
  // Pascal title and six further bytes.
  shortList.u16(0);
  shortList.u16(2);
  shortList.u16(0);
  shortList.pascalString("A");
  for (int i = 0; i < 6; ++i) shortList.u8(0);
  shortList.u16(0);
  // The title's length byte says 40, but only two bytes follow, so entry 2 runs past the end.
  shortList.u8(40);
  shortList.bytes(std::string_view("Bc"));
  res::BigEndianAppender bigCount;
  bigCount.u16(0);
  // The count of 5000 comes with bytes for only one entry.
  bigCount.u16(5000);
  bigCount.u16(7);
  bigCount.pascalString("Only");
  for (int i = 0; i < 6; ++i) bigCount.u8(0);
  useResources({{FOUR_CHAR_CODE("tab#"), 700, "", shortList.take()},
                {FOUR_CHAR_CODE("tab#"), 701, "", bigCount.take()}});
  TabInfo info;
  EXPECT_EQ(LoadTabList(dialog_, 700, 1, &info), noErr);
  EXPECT_EQ(text(info.tabName), "A");
  // A walk that overruns the resource returns -1, not a resource error.
  EXPECT_EQ(LoadTabList(dialog_, 700, 2, &info), -1) << "the title runs past the resource";
  EXPECT_EQ(LoadTabList(dialog_, 700, 3, &info), -1) << "beyond the count";
  EXPECT_EQ(LoadTabList(dialog_, 701, 1, &info), noErr);
  EXPECT_EQ(info.iconSuiteID, 7);
  EXPECT_EQ(LoadTabList(dialog_, 701, 2, &info), -1);
  // The count of 5000 is capped at the one entry the bytes can hold.
  EXPECT_EQ(InitTabList(dialog_, 701), 1) << "no more entries than the resource can hold";
}

}  // namespace
}  // namespace camlink::testing
