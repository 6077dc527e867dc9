// The tab panel behind the development-parameter dialog's tab control: which
// tabs exist, in which order, the icon and title of each (from a 'tab#'
// resource) and the number each stands for (its reference, the set number),
// mirrored into the tab control of one dialog item. One panel at a time.
//
// 'TABP': s16 style flag, s16 'tab#' ID, s16 colour table ID.
// 'tab#': u16 (not read), u16 count, then per entry: s16 icon suite ID, the
// title as a Pascal string, 6 bytes skipped.
#pragma once

#include "Dialogs.h"
#include "MacTypes.h"

namespace camlink {

struct TabInfo {
  SInt16 iconSuiteID;  // 0: none
  Str255 tabName;
  SInt32 reserve1;
  SInt32 reserve2;
  Rect tabFrame;
  SInt32 refCon;  // the number the tab stands for
};

struct TabPanelRec {
  SInt16 mWantsLargeTab;  // the 'TABP' style flag
  SInt16 mTabListResID;
  SInt16 mTabCount;
  SInt16 mItemNo;  // the dialog item of the tab control
  SInt16 mSelect;  // 1-based
  SInt16 mPushed;
  SInt16 mTabMax;  // entries of the 'tab#' list: the most tabs the panel holds
};

// Binds the tab control of item `itemNo` and makes the panel from 'TABP'
// resID (without it: no tab list, mTabMax 0).
void TabPanelInit(DialogRef dlog, SInt16 itemNo, SInt16 resID);
void TabPanelFree(DialogRef dlog);
// A tab for `refCon`, titled by 'tab#' entry refCon, at 1-based position
// inAtIndex (limited to the tabs there are); the control shows it selected.
// Nothing without a panel, without that entry, or when the panel is full.
void AddTab(DialogRef dlog, SInt16 inAtIndex, SInt32 refCon);
// Removes the tab at 1-based position inAtIndex; nothing when there is no
// such tab. The control then shows the rest, the first selected.
void RemoveTabAt(DialogRef dlog, SInt16 inAtIndex);
SInt16 GetTabCount();
SInt16 GetTabMax();
SInt16 GetTabPanelValue();
// The selection: the smaller of `value` and the tab count.
void SetTabPanelValue(SInt16 value);
// The reference of the tab at 1-based `idx`; 0 outside 1...count.
SInt32 GetTabRefCon(SInt16 idx);

// The entry count of 'tab#' inTabListID (bounded by what the resource can
// hold), with room for that many tabs; 0 when the resource is missing.
SInt16 InitTabList(DialogRef dlog, SInt16 inTabListID);
// Icon and title of entry idx (1-based) of 'tab#' inTabListID, the other
// fields 0. 0; -1 when the list has fewer than idx entries (counted or
// held); the Resource Manager's error when it is missing.
OSErr LoadTabList(DialogRef dlog, SInt16 inTabListID, SInt16 idx, TabInfo* outInfo);
// Inserts at 1-based idx (limited to 1...count + 1); false, changing nothing,
// when the panel is full.
Boolean InsertTabList(SInt16 idx, const TabInfo* data);
// Removes the tab at 1-based idx; false, changing nothing, when there is no
// such tab.
Boolean RemoveTabList(SInt16 idx);

// The tab control: item itemNo's control (none when it is not a control),
// maximum 0.
void CreateTab(DialogRef dlog, SInt16 itemNo);
void SetTabMaximum(SInt16 max);
// Tab idx (1-based) shows the icon and title (empty for NULL).
void SetTabSeet(SInt16 iconSuiteID, ConstStr255Param name, SInt16 idx);
// The selected tab (1-based); 0 without a control.
SInt16 GetTabValue();
// Values up to 0 become 1, then values above the maximum the maximum.
void SetTabValue(SInt16 value);

}  // namespace camlink
