/*
 * Base pane that keeps its own frame size, its location relative to its super view, its bindings
 * and its visible, enabled and active flags, and that joins or leaves a super view's sub-pane
 * list. CalcPortFrameRect turns the location into port coordinates by adding the super view's port
 * origin and pinning to 16 bits; drawing, refreshing and hit tests all go through it. A pane is
 * effectively visible or enabled only when every super view is too, so Show, Hide, Enable and
 * Disable call the Self hooks and refresh only when that effective state changes. The Super
 * methods let a super view pass its own changes down without touching this pane's flags.
 */
#include "LPane.h"

#include <algorithm>

#include "LAttachment.h"
#include "LException.h"
#include "LView.h"
#include "LWindow.h"

namespace {

// Port coordinates are 16-bit; frames far out in a large image are pinned.
SInt16 PinToShort(SInt64 value) { return SInt16(std::clamp<SInt64>(value, -32768, 32767)); }

}  // namespace

LPane::LPane(const SPaneInfo& info) { Init(info); }

LPane::LPane(LStream* stream) { Init(SPaneInfo::Read(*stream)); }

void LPane::Init(const SPaneInfo& info) {
  mPaneID = info.paneID;
  mUserCon = info.userCon;
  // Negative sizes from the record become zero, so a frame never has negative width or height.
  mWidth = std::max<SInt16>(info.width, 0);
  mHeight = std::max<SInt16>(info.height, 0);
  mLeft = info.left;
  mTop = info.top;
  mFrameBinding = info.bindings;
  mVisible = info.visible;
  mEnabled = info.enabled;
  if (info.superView != nullptr) PutInside(info.superView);
}

LPane::~LPane() {
  // Leaving the super view's list keeps it from holding a pointer to a destroyed pane.
  if (mSuperView != nullptr) mSuperView->RemoveSubPane(this);
}

void LPane::PutInside(LView* view) {
  // The old view is left before the new one is joined, so a pane sits in at most one list; passing
  // null only detaches it.
  if (mSuperView != nullptr) mSuperView->RemoveSubPane(this);
  mSuperView = view;
  if (view != nullptr) {
    view->AddSubPane(this);
    // The active flag is taken from the new super view.
    mActive = view->IsActive();
  }
}

WindowRef LPane::GetMacWindow() const {
  const LPane* top = this;
  while (top->mSuperView != nullptr) top = top->mSuperView;
  const LWindow* window = dynamic_cast<const LWindow*>(top);
  return window != nullptr ? window->GetMacWindowRef() : nullptr;
}

void LPane::GetFrameSize(SInt16& width, SInt16& height) const {
  width = mWidth;
  height = mHeight;
}

void LPane::GetFrameLocation(SInt32& left, SInt32& top) const {
  left = mLeft;
  top = mTop;
}

bool LPane::CalcPortFrameRect(Rect& frame) const {
  SInt32 originH = 0;
  SInt32 originV = 0;
  if (mSuperView != nullptr) mSuperView->GetPortOrigin(originH, originV);
  // A layout may place a pane anywhere a 32-bit coordinate reaches: the sum
  // with the origin is taken wide before it is pinned.
  const SInt64 left = SInt64(originH) + mLeft;
  const SInt64 top = SInt64(originV) + mTop;
  frame.left = PinToShort(left);
  frame.top = PinToShort(top);
  frame.right = PinToShort(left + mWidth);
  frame.bottom = PinToShort(top + mHeight);
  // Example: an origin of 32000 plus a left of 1000 pins both left and right to 32767, so the
  // frame is empty and the result is false.
  return frame.right > frame.left && frame.bottom > frame.top;
}

void LPane::ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) {
  // Refreshing before and after invalidates both the old and the new frame area.
  if (refresh) Refresh();
  // A shrink past zero leaves the size at zero.
  mWidth = SInt16(std::max(0, mWidth + dWidth));
  mHeight = SInt16(std::max(0, mHeight + dHeight));
  if (refresh) Refresh();
}

void LPane::MoveBy(SInt32 dh, SInt32 dv, bool refresh) {
  if (refresh) Refresh();
  mLeft += dh;
  mTop += dv;
  if (refresh) Refresh();
}

void LPane::AdaptToSuperFrameSize(SInt16 dWidth, SInt16 dHeight, bool refresh) {
  SInt16 growH = 0;
  SInt16 growV = 0;
  SInt32 moveH = 0;
  SInt32 moveV = 0;
  // Bound on both sides of an axis, the pane stretches with its super view; bound only on the
  // right or bottom, it moves by the change; otherwise it stays put.
  if (mFrameBinding.right) {
    if (mFrameBinding.left) {
      growH = dWidth;
    } else {
      moveH = dWidth;
    }
  }
  if (mFrameBinding.bottom) {
    if (mFrameBinding.top) {
      growV = dHeight;
    } else {
      moveV = dHeight;
    }
  }
  if (growH != 0 || growV != 0) ResizeFrameBy(growH, growV, refresh);
  if (moveH != 0 || moveV != 0) MoveBy(moveH, moveV, refresh);
}

bool LPane::PointIsInFrame(SInt32 h, SInt32 v) const {
  Rect frame;
  if (!CalcPortFrameRect(frame)) return false;
  // The right and bottom edges count as outside the frame.
  return h >= frame.left && h < frame.right && v >= frame.top && v < frame.bottom;
}

bool LPane::IsVisible() const { return mVisible && (mSuperView == nullptr || mSuperView->IsVisible()); }

void LPane::Show() {
  if (mVisible) return;
  mVisible = true;
  // ShowSelf and the refresh run only if every super view is visible as well.
  if (IsVisible()) {
    ShowSelf();
    Refresh();
  }
}

void LPane::Hide() {
  if (!mVisible) return;
  // The refresh is done while the pane still counts as visible, since Refresh does nothing for a
  // hidden pane.
  bool wasShown = IsVisible();
  if (wasShown) Refresh();
  mVisible = false;
  if (wasShown) HideSelf();
}

bool LPane::IsEnabled() const { return mEnabled && (mSuperView == nullptr || mSuperView->IsEnabled()); }

void LPane::Enable() {
  if (mEnabled) return;
  mEnabled = true;
  if (IsEnabled()) {
    EnableSelf();
    Refresh();
  }
}

void LPane::Disable() {
  if (!mEnabled) return;
  bool wasEnabled = IsEnabled();
  mEnabled = false;
  if (wasEnabled) {
    DisableSelf();
    Refresh();
  }
}

void LPane::Activate() {
  if (mActive) return;
  mActive = true;
  ActivateSelf();
}

void LPane::Deactivate() {
  if (!mActive) return;
  mActive = false;
  DeactivateSelf();
}

// Called when a super view changes: the hook runs only if this pane's own flag is set, and the
// flag itself is not changed.
void LPane::SuperShow() {
  if (mVisible) ShowSelf();
}
void LPane::SuperHide() {
  if (mVisible) HideSelf();
}
void LPane::SuperEnable() {
  if (mEnabled) EnableSelf();
}
void LPane::SuperDisable() {
  if (mEnabled) DisableSelf();
}
// Activation keeps no separate own flag, so a super view's change goes straight through Activate
// and Deactivate.
void LPane::SuperActivate() { Activate(); }
void LPane::SuperDeactivate() { Deactivate(); }

bool LPane::FocusDraw() const {
  WindowRef window = GetMacWindow();
  if (window == nullptr || !IsVisible()) return false;
  // Focusing sets the window's port and clips to the pane's frame; it fails outside a window, when
  // hidden, or for an empty frame.
  SetPortWindowPort(window);
  Rect frame;
  if (!CalcPortFrameRect(frame)) return false;
  ClipRect(&frame);
  return true;
}

void LPane::Draw(RgnHandle region) {
  if (!IsVisible()) return;
  Rect frame;
  if (!CalcPortFrameRect(frame)) return;
  // With a region, only its bounding box is tested, and a pane wholly outside it is skipped.
  if (region != nullptr) {
    Rect bounds;
    GetRegionBounds(region, &bounds);
    Rect common;
    if (!SectRect(&frame, &bounds, &common)) return;
  }
  if (!FocusDraw()) return;
  // Attachments get msg_DrawOrPrint first, and DrawSelf runs only if ExecuteAttachments returns
  // true.
  if (ExecuteAttachments(msg_DrawOrPrint, &frame)) DrawSelf();
}

void LPane::Refresh() {
  WindowRef window = GetMacWindow();
  Rect frame;
  if (window == nullptr || !IsVisible() || !CalcPortFrameRect(frame)) return;
  InvalWindowRect(window, &frame);
}

void LPane::Click(SMouseDownEvent& event) {
  if (!IsEnabled()) return;
  // Disabled panes ignore clicks; attachments get msg_Click first and can stop ClickSelf the same
  // way.
  if (ExecuteAttachments(msg_Click, &event)) ClickSelf(event);
}

StringPtr LPane::GetDescriptor(Str255 outDescriptor) const {
  // A base pane has an empty descriptor, and SetDescriptor ignores its argument.
  outDescriptor[0] = 0;
  return outDescriptor;
}

void LPane::SetDescriptor(ConstStr255Param descriptor) { static_cast<void>(descriptor); }
