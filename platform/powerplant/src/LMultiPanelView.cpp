#include "LMultiPanelView.h"

#include "LCommander.h"
#include "LException.h"
#include "LStream.h"
#include "UReanimator.h"

namespace {

// The commander the panels' commanders join: the window the view is in.
LCommander* CommanderAbove(LPane* pane) {
  for (LPane* link = pane; link != nullptr; link = link->GetSuperView()) {
    if (LCommander* commander = dynamic_cast<LCommander*>(link)) return commander;
  }
  return LCommander::GetDefaultCommander();
}

}  // namespace

LMultiPanelView::LMultiPanelView(LStream* stream) : LView(stream) {
  UInt16 count;
  *stream >> count;
  for (UInt16 i = 0; i < count; ++i) {
    ResIDT id;
    *stream >> id;
    mPanelIDs.push_back(id);
  }
  *stream >> mInitialIndex >> mSwitchMessage;
  mPanels.assign(count, nullptr);
}

LView* LMultiPanelView::GetPanel(UInt16 index) const {
  return index >= 1 && index <= mPanels.size() ? mPanels[index - 1] : nullptr;
}

LView* LMultiPanelView::CreatePanel(UInt16 index) {
  if (index < 1 || index > mPanels.size()) return nullptr;
  if (mPanels[index - 1] != nullptr) return mPanels[index - 1];
  // Read inside this view, so that the panel's controls are made in the window.
  // A panel naming a layout already being read (this view's own, or one
  // around it) is refused there as a bad stream.
  LStreamable* object = UReanimator::ReadObjects(mPanelIDs[index - 1], CommanderAbove(this), this);
  LView* panel = dynamic_cast<LView*>(object);
  if (panel == nullptr) {
    delete object;
    Throw_(err_NilPointer);
  }
  if (index != mCurrentIndex) panel->Hide();
  mPanels[index - 1] = panel;
  return panel;
}

void LMultiPanelView::CreateAllPanels() {
  for (UInt16 index = 1; index <= mPanels.size(); ++index) CreatePanel(index);
}

void LMultiPanelView::SwitchToPanel(UInt16 index) {
  if (index < 1 || index > mPanels.size() || index == mCurrentIndex) return;
  LView* panel = CreatePanel(index);
  if (LView* previous = GetPanel(mCurrentIndex)) previous->Hide();
  mCurrentIndex = index;
  panel->Show();
  Refresh();
}

void LMultiPanelView::ListenToMessage(MessageT message, void* ioParam) {
  if (message == mSwitchMessage && message != msg_Nothing && ioParam != nullptr) {
    SInt32 index = *static_cast<SInt32*>(ioParam);
    if (index >= 1 && index <= 0xFFFF) SwitchToPanel(UInt16(index));
  }
}

void LMultiPanelView::FinishCreateSelf() { SwitchToPanel(mInitialIndex); }
