/*
 * Keeps one tab panel as file-level state: the optional panel record, the vector of tab entries
 * and the bound tab control. TabPanelInit binds the control, reads the 'TABP' style and list ID,
 * and sizes the vector through InitTabList. AddTab then loads an entry from 'tab#', inserts it and
 * pushes every tab to the control again; RemoveTabAt does the reverse. TabPanelFree drops all
 * three pieces of state.
 */
#include "dialogs/TabPanel.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "ControlDefinitions.h"
#include "MacMemory.h"
#include "Resources.h"
#include "dialogs/DialogToolkit.h"
#include "platform/ByteOrder.h"

namespace camlink {
namespace {

constexpr ResType kPanelType = FOUR_CHAR_CODE("TABP");
constexpr ResType kTabListType = FOUR_CHAR_CODE("tab#");
constexpr std::size_t kTabListHeaderBytes = 4;
// Icon word, length byte and the 6 bytes after the title.
constexpr std::size_t kEntryFixedBytes = 9;
constexpr std::size_t kEntryTrailerBytes = 6;

std::optional<TabPanelRec> gTabPanelRec;
// Holds mTabMax + 1 entries after InitTabList; entries 0 to mTabCount - 1 are the tabs, in order.
std::vector<TabInfo> gTabInfoList;
ControlRef gTabControl = nullptr;

std::span<const UInt8> bytesOf(Handle resource) {
  return {reinterpret_cast<const UInt8*>(*resource), std::size_t(GetHandleSize(resource))};
}

// Shows the panel's tabs on the control.
void showTabs() {
  // The maximum is set first so that every tab index written below exists. Entry i goes to control
  // tab i + 1 because control tabs are 1-based.
  SetTabMaximum(gTabPanelRec->mTabCount);
  for (SInt16 i = 0; i < gTabPanelRec->mTabCount; ++i) {
    const TabInfo& tab = gTabInfoList[std::size_t(i)];
    SetTabSeet(tab.iconSuiteID, tab.tabName, SInt16(i + 1));
  }
}

}  // namespace

void TabPanelInit(DialogRef dlog, SInt16 itemNo, SInt16 resID) {
  CreateTab(dlog, itemNo);
  gTabPanelRec = TabPanelRec{};
  gTabInfoList.clear();
  gTabPanelRec->mItemNo = itemNo;
  // A fresh panel selects position 1 and has no tabs. If 'TABP' is missing or short it stays so
  // with mTabMax 0, and InsertTabList then refuses every tab.
  gTabPanelRec->mSelect = 1;
  gTabPanelRec->mPushed = 0;
  Handle panel = GetResource(kPanelType, resID);
  if (!panel) return;
  platform::BigEndianReader in(bytesOf(panel));
  SInt16 style = in.i16();
  SInt16 listID = in.i16();
  // Released before the reader's check; both values have already been copied out.
  ReleaseResource(panel);
  if (!in.ok()) return;
  gTabPanelRec->mWantsLargeTab = style;
  gTabPanelRec->mTabListResID = listID;
  gTabPanelRec->mTabMax = InitTabList(dlog, listID);
  gTabPanelRec->mTabCount = 0;
}

void TabPanelFree(DialogRef /*dlog*/) {
  gTabPanelRec.reset();
  gTabInfoList = {};
  gTabControl = nullptr;
}

void AddTab(DialogRef dlog, SInt16 inAtIndex, SInt32 refCon) {
  if (!gTabPanelRec) return;
  TabInfo entry;
  // refCon is both the 'tab#' entry number and the tab's reference, so it must fit the SInt16
  // index that LoadTabList takes.
  if (refCon < 1 || refCon > 0x7FFF) return;
  if (LoadTabList(dlog, gTabPanelRec->mTabListResID, SInt16(refCon), &entry) != noErr) return;
  entry.refCon = refCon;
  if (!InsertTabList(inAtIndex, &entry)) return;
  showTabs();
  // SetTabValue clamps the raw position to the control maximum. With 3 tabs, inserting at 9
  // appends a fourth tab, and 9 selects tab 4.
  SetTabValue(inAtIndex);
}

void RemoveTabAt(DialogRef /*dlog*/, SInt16 inAtIndex) {
  if (!gTabPanelRec || !RemoveTabList(inAtIndex)) return;
  showTabs();
  SetTabValue(1);
}

SInt16 GetTabCount() { return gTabPanelRec ? gTabPanelRec->mTabCount : 0; }
SInt16 GetTabMax() { return gTabPanelRec ? gTabPanelRec->mTabMax : 0; }
SInt16 GetTabPanelValue() { return gTabPanelRec ? gTabPanelRec->mSelect : 0; }

void SetTabPanelValue(SInt16 value) {
  if (gTabPanelRec) gTabPanelRec->mSelect = std::min(value, gTabPanelRec->mTabCount);
}

SInt32 GetTabRefCon(SInt16 idx) {
  if (!gTabPanelRec || idx < 1 || idx > gTabPanelRec->mTabCount) return 0;
  return gTabInfoList[std::size_t(idx - 1)].refCon;
}

SInt16 InitTabList(DialogRef /*dlog*/, SInt16 inTabListID) {
  gTabInfoList.clear();
  Handle list = GetResource(kTabListType, inTabListID);
  if (!list) return 0;
  std::span<const UInt8> bytes = bytesOf(list);
  platform::BigEndianReader in(bytes);
  in.skip(2);
  std::size_t count = in.u16();
  ReleaseResource(list);
  if (!in.ok()) return 0;
  // A count larger than the resource could hold is cut to what it could.
  std::size_t room = (bytes.size() - kTabListHeaderBytes) / kEntryFixedBytes;
  count = std::min({count, room, std::size_t(0x7FFF)});
  gTabInfoList.assign(count + 1, TabInfo{});
  return SInt16(count);
}

OSErr LoadTabList(DialogRef /*dlog*/, SInt16 inTabListID, SInt16 idx, TabInfo* outInfo) {
  Handle list = GetResource(kTabListType, inTabListID);
  // Uses the Resource Manager's own error, or resNotFound when it reports none.
  if (!list) return ResError() != noErr ? ResError() : OSErr(resNotFound);
  platform::BigEndianReader in(bytesOf(list));
  in.skip(2);
  int count = in.u16();
  OSErr result = -1;
  // Earlier entries are skipped by their lengths: a 2-byte icon, a length byte plus that many
  // title characters, then 6 trailing bytes.
  if (idx >= 1 && idx <= count) {
    for (int n = 1; n < idx; ++n) {
      in.skip(2);
      in.skip(in.u8());
      in.skip(kEntryTrailerBytes);
    }
    SInt16 icon = in.i16();
    std::span<const UInt8> title = in.view(in.u8());
    // A list shorter than its count leaves the reader failed, so a truncated entry answers -1 and
    // leaves *outInfo untouched.
    if (in.ok()) {
      *outInfo = TabInfo{};
      outInfo->iconSuiteID = icon;
      outInfo->tabName[0] = UInt8(title.size());
      std::memcpy(outInfo->tabName + 1, title.data(), title.size());
      result = noErr;
    }
  }
  ReleaseResource(list);
  return result;
}

Boolean InsertTabList(SInt16 idx, const TabInfo* data) {
  if (!gTabPanelRec || gTabPanelRec->mTabCount >= gTabPanelRec->mTabMax) return false;
  // Clamped to 1...count + 1 and made 0-based. With 2 tabs, idx 0 inserts first and idx 9 appends
  // as the third tab.
  int p = std::clamp(idx - 1, 0, int(gTabPanelRec->mTabCount));
  auto at = gTabInfoList.begin() + p;
  // Shifts entries p to count - 1 one place right, working from the back so that none is
  // overwritten before it moves.
  std::move_backward(at, gTabInfoList.begin() + gTabPanelRec->mTabCount, gTabInfoList.begin() + gTabPanelRec->mTabCount + 1);
  *at = *data;
  ++gTabPanelRec->mTabCount;
  return true;
}

Boolean RemoveTabList(SInt16 idx) {
  if (!gTabPanelRec || idx < 1 || idx > gTabPanelRec->mTabCount) return false;
  auto end = gTabInfoList.begin() + gTabPanelRec->mTabCount;
  // Later entries move one place left over the removed one, and the freed last slot is then
  // cleared.
  std::move(gTabInfoList.begin() + idx, end, gTabInfoList.begin() + idx - 1);
  *(end - 1) = TabInfo{};
  --gTabPanelRec->mTabCount;
  return true;
}

void CreateTab(DialogRef dlog, SInt16 itemNo) {
  gTabControl = DialogItemControl(dlog, itemNo);
  if (!gTabControl) return;
  // Stays at maximum 0 until showTabs sets it to the tab count.
  SetControlMaximum(gTabControl, 0);
}

void SetTabMaximum(SInt16 max) {
  if (gTabControl) SetControlMaximum(gTabControl, max);
}

void SetTabSeet(SInt16 iconSuiteID, ConstStr255Param name, SInt16 idx) {
  if (!gTabControl) return;
  ControlTabInfoRec info{kControlTabInfoVersionZero, iconSuiteID, {0}};
  if (name) std::memcpy(info.name, name, std::size_t(name[0]) + 1);
  SetControlData(gTabControl, idx, kControlTabInfoTag, sizeof info, &info);
}

SInt16 GetTabValue() { return gTabControl ? GetControlValue(gTabControl) : 0; }

void SetTabValue(SInt16 value) {
  if (!gTabControl) return;
  // With maximum 0 and no tabs, a value of 5 ends as 0 and a value of -2 ends as 0.
  if (value <= 0) value = 1;
  value = std::min(value, GetControlMaximum(gTabControl));
  SetControlValue(gTabControl, value);
}

}  // namespace camlink
