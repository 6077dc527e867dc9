/*
 * Holds a pane's sub-panes and its scrollable image: the image size, scroll position and scroll
 * units, read from a stream or given. The frame maps into the image through the scroll position.
 * Drawing, clicks, frame resizes, creation and the show, hide, enable, disable, activate and
 * deactivate changes pass from the view down to its sub-panes. Hit tests search from the topmost
 * sub-pane down. The destructor deletes each sub-pane still in the list.
 */
#include "LView.h"

#include <algorithm>
#include <limits>

#include "LStream.h"

SViewInfo SViewInfo::Read(LStream& stream) {
  SViewInfo info;
  stream >> info.imageWidth >> info.imageHeight >> info.scrollPosH >> info.scrollPosV;
  stream >> info.scrollUnitH >> info.scrollUnitV >> info.reconcileOverhang;
  // Negative sizes become 0, and scroll units below 1 become 1.
  info.imageWidth = std::max<SInt32>(info.imageWidth, 0);
  info.imageHeight = std::max<SInt32>(info.imageHeight, 0);
  info.scrollUnitH = std::max<SInt32>(info.scrollUnitH, 1);
  info.scrollUnitV = std::max<SInt32>(info.scrollUnitV, 1);
  // A layout scrolls at most as far as port coordinates reach, so the
  // origin of what it holds (its frame less the position) always fits.
  constexpr SInt32 kLeast = std::numeric_limits<SInt16>::min();
  constexpr SInt32 kMost = std::numeric_limits<SInt16>::max();
  // For example, a stored position of 40000 is read as 32767.
  info.scrollPosH = std::clamp<SInt32>(info.scrollPosH, kLeast, kMost);
  info.scrollPosV = std::clamp<SInt32>(info.scrollPosV, kLeast, kMost);
  return info;
}

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LPane(paneInfo), mImage(viewInfo) {}

// The view info follows the pane info in the stream.
LView::LView(LStream* stream) : LPane(stream), mImage(SViewInfo::Read(*stream)) {}

// Each sub-pane takes itself out of the list as it goes.
LView::~LView() {
  while (!mSubPanes.empty()) delete mSubPanes.back();
}

template <typename Call>
void LView::ForEachSubPane(Call call) const {
  // The loop runs over a copy and skips panes no longer in the list. This lets a call add, remove
  // or delete sub-panes without breaking the loop.
  for (LPane* pane : std::vector<LPane*>(mSubPanes)) {
    if (std::find(mSubPanes.begin(), mSubPanes.end(), pane) != mSubPanes.end()) call(pane);
  }
}

// There is no duplicate check; the destructor deletes each pane still in the list.
void LView::AddSubPane(LPane* pane) { mSubPanes.push_back(pane); }

void LView::RemoveSubPane(LPane* pane) {
  auto found = std::find(mSubPanes.begin(), mSubPanes.end(), pane);
  // Only the first match is removed; a pane not in the list is ignored.
  if (found != mSubPanes.end()) mSubPanes.erase(found);
}

LPane* LView::FindPaneByID(PaneIDT paneID) {
  // The search is depth-first: the view itself, then each sub-pane in list order. A sub-view is
  // searched through its own FindPaneByID, which also checks its own ID.
  if (GetPaneID() == paneID) return this;
  for (LPane* pane : mSubPanes) {
    if (LView* view = dynamic_cast<LView*>(pane)) {
      if (LPane* found = view->FindPaneByID(paneID)) return found;
    } else if (pane->GetPaneID() == paneID) {
      return pane;
    }
  }
  return nullptr;
}

LPane* LView::FindSubPaneHitBy(SInt32 h, SInt32 v) const {
  // The last sub-pane is drawn on top, so it is asked first.
  for (auto pane = mSubPanes.rbegin(); pane != mSubPanes.rend(); ++pane) {
    // Hidden sub-panes are never hit.
    if ((*pane)->IsVisible() && (*pane)->PointIsInFrame(h, v)) return *pane;
  }
  return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(SInt32 h, SInt32 v) {
  LPane* hit = FindSubPaneHitBy(h, v);
  if (LView* view = dynamic_cast<LView*>(hit)) {
    // If the hit view has no deeper hit, the view itself is returned.
    if (LPane* deeper = view->FindDeepSubPaneContaining(h, v)) return deeper;
  }
  return hit;
}

void LView::GetPortOrigin(SInt32& h, SInt32& v) const {
  Rect frame;
  CalcPortFrameRect(frame);
  // For example, a frame whose left edge is at 50, scrolled 20 into the image, puts image h 0 at
  // port h 30.
  h = frame.left - mImage.scrollPosH;
  v = frame.top - mImage.scrollPosV;
}

void LView::GetImageSize(SInt32& width, SInt32& height) const {
  width = mImage.imageWidth;
  height = mImage.imageHeight;
}

void LView::GetScrollPosition(SInt32& h, SInt32& v) const {
  h = mImage.scrollPosH;
  v = mImage.scrollPosV;
}

void LView::GetScrollUnit(SInt32& h, SInt32& v) const {
  h = mImage.scrollUnitH;
  v = mImage.scrollUnitV;
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, bool refresh) {
  mImage.imageWidth = std::max<SInt32>(width, 0);
  mImage.imageHeight = std::max<SInt32>(height, 0);
  if (refresh) Refresh();
}

void LView::ScrollImageBy(SInt32 dh, SInt32 dv, bool refresh) {
  // A zero move skips ScrollBits and the refresh.
  if (dh == 0 && dv == 0) return;
  mImage.scrollPosH += dh;
  mImage.scrollPosV += dv;
  ScrollBits(dh, dv);
  if (refresh) Refresh();
}

void LView::ScrollPinnedImageBy(SInt32 dh, SInt32 dv, bool refresh) {
  SInt16 width;
  SInt16 height;
  GetFrameSize(width, height);
  // At the farthest position the image's end meets the frame's end, and an image smaller than the
  // frame cannot scroll. For example, with an image 500 wide and a frame 200 wide, position 250
  // moved by +100 stops at 300.
  SInt32 maxH = std::max<SInt32>(mImage.imageWidth - width, 0);
  SInt32 maxV = std::max<SInt32>(mImage.imageHeight - height, 0);
  SInt32 h = std::clamp<SInt32>(mImage.scrollPosH + dh, 0, maxH);
  SInt32 v = std::clamp<SInt32>(mImage.scrollPosV + dv, 0, maxV);
  ScrollImageBy(h - mImage.scrollPosH, v - mImage.scrollPosV, refresh);
}

void LView::ScrollImageTo(SInt32 h, SInt32 v, bool refresh) {
  ScrollImageBy(h - mImage.scrollPosH, v - mImage.scrollPosV, refresh);
}

void LView::Draw(RgnHandle region) {
  // A hidden view draws neither itself nor its sub-panes.
  if (!IsVisible()) return;
  LPane::Draw(region);
  ForEachSubPane([region](LPane* pane) { pane->Draw(region); });
}

void LView::Click(SMouseDownEvent& event) {
  if (LPane* hit = FindSubPaneHitBy(event.whereLocal.h, event.whereLocal.v)) {
    // Only the topmost sub-pane that is hit gets the click; the view itself gets it only when no
    // sub-pane is hit.
    hit->Click(event);
  } else {
    LPane::Click(event);
  }
}

void LView::ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) {
  LPane::ResizeFrameBy(dWidth, dHeight, refresh);
  // Each sub-pane adapts to the change in this frame's size.
  ForEachSubPane([&](LPane* pane) { pane->AdaptToSuperFrameSize(dWidth, dHeight, refresh); });
}

void LView::FinishCreate() {
  // Sub-panes finish before the view itself does.
  ForEachSubPane([](LPane* pane) { pane->FinishCreate(); });
  LPane::FinishCreate();
}

void LView::Show() {
  bool wasShown = IsVisible();
  LPane::Show();
  // Sub-panes hear of the change only when the view actually went from hidden to shown.
  if (!wasShown && IsVisible()) ForEachSubPane([](LPane* pane) { pane->SuperShow(); });
}

void LView::Hide() {
  bool wasShown = IsVisible();
  LPane::Hide();
  if (wasShown) ForEachSubPane([](LPane* pane) { pane->SuperHide(); });
}

void LView::Enable() {
  bool wasEnabled = IsEnabled();
  LPane::Enable();
  if (!wasEnabled && IsEnabled()) ForEachSubPane([](LPane* pane) { pane->SuperEnable(); });
}

void LView::Disable() {
  bool wasEnabled = IsEnabled();
  LPane::Disable();
  if (wasEnabled) ForEachSubPane([](LPane* pane) { pane->SuperDisable(); });
}

void LView::Activate() {
  LPane::Activate();
  ForEachSubPane([](LPane* pane) { pane->SuperActivate(); });
}

void LView::Deactivate() {
  LPane::Deactivate();
  ForEachSubPane([](LPane* pane) { pane->SuperDeactivate(); });
}

void LView::SuperShow() {
  LPane::SuperShow();
  // Only a view whose own visible flag is set passes the change down to its sub-panes.
  if (IsVisibleFlagSet()) ForEachSubPane([](LPane* pane) { pane->SuperShow(); });
}

void LView::SuperHide() {
  LPane::SuperHide();
  if (IsVisibleFlagSet()) ForEachSubPane([](LPane* pane) { pane->SuperHide(); });
}

void LView::SuperEnable() {
  LPane::SuperEnable();
  ForEachSubPane([](LPane* pane) { pane->SuperEnable(); });
}

void LView::SuperDisable() {
  LPane::SuperDisable();
  ForEachSubPane([](LPane* pane) { pane->SuperDisable(); });
}

// Activation from above is handled the same as the view's own activation.
void LView::SuperActivate() { Activate(); }
void LView::SuperDeactivate() { Deactivate(); }
