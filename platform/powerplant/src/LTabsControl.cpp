/*
 * Builds a tab control from a stream. The constructor checks that the control is one of the two
 * tab kinds, reads a resource ID, and loads that 'tab#' list of icon suite IDs and titles into
 * mTabs. It then sets the value range from the tab count. Once the toolbox control exists,
 * FinishCreateSelf copies each tab's title and icon into it. The getters answer from mTabs with
 * 1-based indices.
 */
#include "LTabsControl.h"

#include <algorithm>
#include <cstring>

#include "ControlDefinitions.h"
#include "LDataStream.h"
#include "LException.h"
#include "Resources.h"

namespace {

// Each tab entry holds these bytes after its icon ID and title; they are skipped, not read.
constexpr SInt32 kUnusedTabBytes = 6;

}  // namespace

LTabsControl::LTabsControl(LStream* stream) : LStdControl(stream) {
  // Any other control kind throws err_BadStream before the list ID is read.
  if (GetControlKind() != kControlTabLargeProc && GetControlKind() != kControlTabSmallProc) Throw_(err_BadStream);
  ResIDT listID = 0;
  *stream >> listID;
  ReadTabList(listID);
  // The minimum is 1 unless there are no tabs: 3 tabs give the range 1..3, and none gives 0..0.
  InitRange(std::min<SInt32>(1, GetTabCount()), GetTabCount());
}

void LTabsControl::ReadTabList(ResIDT listID) {
  Handle resource = GetResource(FOUR_CHAR_CODE("tab#"), listID);
  // A missing resource leaves mTabs empty, so the control has no tabs.
  if (resource == nullptr) return;
  LDataStream list(resource);
  ReleaseResource(resource);
  try {
    UInt16 reserved;
    UInt16 count;
    // The first word is read and ignored; the second is the number of tabs.
    list >> reserved >> count;
    for (UInt16 i = 0; i < count; ++i) {
      Tab tab;
      list >> tab.iconSuiteID >> tab.title;
      list.SetMarker(list.GetMarker() + kUnusedTabBytes);
      // Reached only after both fields were read and the marker moved, so a list that ends mid-tab
      // drops that tab.
      mTabs.push_back(tab);
    }
  } catch (const LException&) {
    // A short list: the tabs whose icon and title were there.
  }
}

std::string LTabsControl::GetTabTitle(SInt32 index) const {
  // Indices are 1-based; an index out of range gives an empty string.
  if (index < 1 || index > GetTabCount()) return {};
  const Str255& title = mTabs[std::size_t(index - 1)].title;
  // The title is a Pascal string: byte 0 is the length and the characters follow.
  return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

SInt16 LTabsControl::GetTabIconID(SInt32 index) const {
  // 1-based like the titles; an index out of range gives 0.
  return index < 1 || index > GetTabCount() ? 0 : mTabs[std::size_t(index - 1)].iconSuiteID;
}

// The toolbox control has as many tabs as its maximum; each gets its title
// and icon.
void LTabsControl::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  ControlRef control = GetMacControl();
  // Without a toolbox control there is nothing to set.
  if (control == nullptr) return;
  for (SInt32 i = 1; i <= GetTabCount(); ++i) {
    const Tab& tab = mTabs[std::size_t(i - 1)];
    ControlTabInfoRec info{kControlTabInfoVersionZero, tab.iconSuiteID, {}};
    // Copies the length byte plus that many characters, for example 4 bytes for a 3-character
    // title.
    std::memcpy(info.name, tab.title, tab.title[0] + 1u);
    // The part code is the tab's 1-based number.
    SetControlData(control, ControlPartCode(i), kControlTabInfoTag, sizeof info, &info);
  }
}

// Hot spot results are ignored.
void LTabsControl::HotSpotResult(SInt16 hotSpot) { static_cast<void>(hotSpot); }
