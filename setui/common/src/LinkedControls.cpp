#include "setui/common/LinkedControls.h"

#include <algorithm>

#include "LBroadcaster.h"
#include "LControl.h"
#include "LException.h"
#include "LWindow.h"
#include "UReanimator.h"
#include "setui/common/DamagedResource.h"

namespace setui {
namespace {

// Whether `pane` lies within its window's frame, where a person can click it.
bool InWindow(const LPane& pane) {
  const LWindow* window = LWindow::FetchWindowObject(pane.GetMacWindow());
  Rect frame{};
  if (window == nullptr || !pane.CalcPortFrameRect(frame)) return false;
  SInt16 width = 0;
  SInt16 height = 0;
  window->GetFrameSize(width, height);
  return frame.left >= 0 && frame.top >= 0 && frame.right <= width && frame.bottom <= height;
}

// The pane `id` of `container`, a `Linked` within its window.
template <typename Linked>
Linked* FindReachable(LView* container, PaneIDT id) {
  // Missing, or of another class: 'nilP', as FindPane.h answers.
  LPane* pane = ThrowIfNil_(ThrowIfNil_(container)->FindPaneByID(id));
  Linked* linked = ThrowIfNotA_<Linked>(pane);
  RequireIntact(InWindow(*pane));
  return linked;
}

// Each pane of `container` that RidL `ridlID` names, as a `Linked`, to `link`.
template <typename Linked, typename Link>
void LinkNamed(LView* container, ResIDT ridlID, Link&& link) {
  ThrowIfNil_(container);
  for (PaneIDT id : UReanimator::ReadRidL(ridlID)) link(FindReachable<Linked>(container, id));
}

}  // namespace

void LinkBroadcasters(LListener* listener, LView* container, ResIDT ridlID) {
  LinkNamed<LBroadcaster>(container, ridlID, [listener](LBroadcaster* b) { b->AddListener(listener); });
}

void LinkControls(LListener* listener, LView* container, ResIDT ridlID) {
  LinkNamed<LControl>(container, ridlID, [listener](LControl* c) { c->AddListener(listener); });
}

LControl* FindClosingButton(LView* container, PaneIDT id, std::initializer_list<MessageT> messages) {
  LControl* button = FindReachable<LControl>(container, id);
  RequireIntact(std::find(messages.begin(), messages.end(), button->GetValueMessage()) != messages.end());
  return button;
}

void RequireClosingButtons(LDialogBox& dialog, std::initializer_list<MessageT> messages) {
  for (PaneIDT button : {dialog.GetDefaultButtonID(), dialog.GetCancelButtonID()}) {
    if (button != PaneIDT_Undefined) FindClosingButton(&dialog, button, messages);
  }
}

}  // namespace setui
