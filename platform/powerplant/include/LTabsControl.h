// Tabs: the toolbox's tabs control with a row of tabs whose titles and
// icons come from a 'tab#' resource. The value is the tab in front (from
// 1); choosing another tab tells the listeners the value message with a
// pointer to the new value.
#pragma once

#include <string>
#include <vector>

#include "LStdControl.h"

class LTabsControl : public LStdControl {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("tabs");

  // LStdControl's record (its kind: kControlTabLargeProc 128 or
  // kControlTabSmallProc 129; any other throws err_BadStream), then the 'tab#' ID
  // (s16) of the tabs. The range is 1 to the number of tabs whatever the
  // record says; the value from the record is kept within it.
  explicit LTabsControl(LStream* stream);

  SInt32 GetTabCount() const { return SInt32(mTabs.size()); }
  // The title of tab `index` (from 1); empty for no such tab.
  std::string GetTabTitle(SInt32 index) const;
  SInt16 GetTabIconID(SInt32 index) const;

 protected:
  void FinishCreateSelf() override;
  // A click on the tab in front changes nothing and tells no one.
  void HotSpotResult(SInt16 hotSpot) override;

 private:
  struct Tab {
    SInt16 iconSuiteID = 0;
    Str255 title{};
  };
  // The 'tab#' list: u16 0, u16 count, then each tab's icon suite ID (s16),
  // title (Pascal string) and 6 bytes not used. A missing list is no tabs;
  // a short one keeps the tabs whose icon and title are there.
  void ReadTabList(ResIDT listID);

  std::vector<Tab> mTabs;
};
