// What the older personal-function windows (setui_r210's and setui_r220's)
// do alike: which messages come from a function's controls, the function
// a control belongs to, the summary's texts taken from the window and put
// into its text view, the summary's copy keys, and the clicks that first
// check the numeric field being typed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Events.h"
#include "LTextEditView.h"
#include "LWindow.h"
#include "setui/common/SummaryText.h"
#include "setui/older/PersonalFnc.h"

namespace setui {

// Registers the classes of the windows' panes that the plug-ins do not
// register otherwise.
void RegisterPFnWindowPanes();

// 'P..F': a function's main control.
constexpr bool IsPFnMainControlMessage(MessageT message) {
  return (UInt32(message) >> 24) == 'P' && (UInt32(message) & 0xFF) == 'F';
}
// 'P..a' to 'P..z': one of its sub-controls.
constexpr bool IsPFnSubControlMessage(MessageT message) {
  const UInt32 last = UInt32(message) & 0xFF;
  return (UInt32(message) >> 24) == 'P' && last >= 'a' && last <= 'z';
}
constexpr UInt16 PFnSubItemIndex(MessageT message) { return UInt16((UInt32(message) & 0xFF) - 'a'); }

// The function whose main control is `itemID`; none for 0 or another ID.
template <typename SmallItemT>
CPersonalFnc<SmallItemT>* FunctionOf(std::vector<CPersonalFnc<SmallItemT>>& items, SInt32 itemID) {
  for (auto& item : items) {
    if (itemID != 0 && item.GetItemID() == itemID) return &item;
  }
  return nullptr;
}

// The texts of a summary as the window has them.
class WindowSummaryTexts : public SummaryTexts {
 public:
  explicit WindowSummaryTexts(LView& window) : mWindow(window) {}
  std::string ListItem(ResIDT list, SInt16 index) const override;
  std::string Title(PaneIDT pane) const override;
  std::string PopupItem(PaneIDT pane) const override;
  SInt32 Number(PaneIDT pane) const override;

 private:
  LView& mWindow;
};

// The summary view's text becomes `lines`, each ended by a return.
void ShowSummaryLines(LTextEditView& view, const std::vector<std::string>& lines);

// Command-C copies and Command-A selects all of the summary while it is
// the target: true when the key was one of them.
bool HandleSummaryKey(LTextEditView& view, const EventRecord& keyEvent);

// A click into the window that hits a pane other than 'Bccl', 'Bget' and
// 'Brst' first lets `checkNumericTarget` set the field being typed in back
// in its range: whether the click may go on.
bool ClickMayProceed(LWindow& window, const EventRecord& event, const std::function<bool()>& checkNumericTarget);

}  // namespace setui
