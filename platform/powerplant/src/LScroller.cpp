/*
 * A view that links up to two scroll bars to a scrolling view named by pane ID in its stream.
 * After creation it builds the bars from its frame and indents, and AdjustScrollBars copies the
 * view's image size, scroll position and frame size into them. Clicks and thumb drags move the
 * bars, then the view is scrolled to their values. The bars are toolbox controls owned by this
 * object and disposed of with it; their reference constant points back to it so the static action
 * procedure can find it.
 */
#include "LScroller.h"

#include <algorithm>

#include "ControlDefinitions.h"
#include "LStream.h"

namespace {

constexpr SInt16 kBarWidth = 16;
// An indent of this value means that bar is not built.
constexpr SInt16 kNoBar = -1;

// Bar values are kept non-negative and 16-bit: larger images pin at 32767, and an image smaller
// than its frame gives a maximum of 0.
SInt16 PinToShort(SInt32 value) { return SInt16(std::clamp<SInt32>(value, 0, 32767)); }

}  // namespace

LScroller::LScroller(LStream* stream) : LView(stream) {
  // Four indents in stream order: the horizontal bar's left and right, then the vertical bar's top
  // and bottom.
  for (SInt16& indent : mBarIndents) *stream >> indent;
  *stream >> mScrollingViewID;
}

LScroller::~LScroller() {
  if (mVerticalBar != nullptr) DisposeControl(mVerticalBar);
  if (mHorizontalBar != nullptr) DisposeControl(mHorizontalBar);
}

// Bars along the right and bottom edges, inside the frame.
void LScroller::FinishCreateSelf() {
  mScrollingView = dynamic_cast<LView*>(FindPaneByID(mScrollingViewID));
  WindowRef window = GetMacWindow();
  Rect frame;
  // Without the scrolling view, a window and a non-empty frame, no bars are made and the other
  // methods find nothing to do.
  if (mScrollingView == nullptr || window == nullptr || !CalcPortFrameRect(frame)) return;
  if (mBarIndents[2] != kNoBar) {
    // Example: a frame with top 0, right 200 and bottom 100, and indents 0 and 15, gives a
    // vertical bar from top 0, left 184 to bottom 85, right 200, 16 pixels wide against the right
    // edge.
    Rect bar{SInt16(frame.top + mBarIndents[2]), SInt16(frame.right - kBarWidth), SInt16(frame.bottom - mBarIndents[3]),
             frame.right};
    // The scroller itself is the reference constant, which ScrollAction reads back.
    mVerticalBar = NewControl(window, &bar, nullptr, IsVisible(), 0, 0, 0, scrollBarProc, this);
  }
  if (mBarIndents[0] != kNoBar) {
    Rect bar{SInt16(frame.bottom - kBarWidth), SInt16(frame.left + mBarIndents[0]), frame.bottom,
             SInt16(frame.right - mBarIndents[1])};
    mHorizontalBar = NewControl(window, &bar, nullptr, IsVisible(), 0, 0, 0, scrollBarProc, this);
  }
  AdjustScrollBars();
}

void LScroller::AdjustScrollBars() {
  if (mScrollingView == nullptr) return;
  SInt32 imageWidth, imageHeight, scrollH, scrollV;
  SInt16 width, height;
  mScrollingView->GetImageSize(imageWidth, imageHeight);
  mScrollingView->GetScrollPosition(scrollH, scrollV);
  mScrollingView->GetFrameSize(width, height);
  if (mVerticalBar != nullptr) {
    // The maximum is image less frame, so at the maximum the last frame of the image shows; an
    // image of 1000 and a frame of 300 give 700.
    SetControlMaximum(mVerticalBar, PinToShort(imageHeight - height));
    SetControlValue(mVerticalBar, PinToShort(scrollV));
    SetControlViewSize(mVerticalBar, height);
  }
  if (mHorizontalBar != nullptr) {
    SetControlMaximum(mHorizontalBar, PinToShort(imageWidth - width));
    SetControlValue(mHorizontalBar, PinToShort(scrollH));
    SetControlViewSize(mHorizontalBar, width);
  }
}

void LScroller::ScrollToBars() {
  if (mScrollingView == nullptr) return;
  SInt32 h = mHorizontalBar != nullptr ? GetControlValue(mHorizontalBar) : 0;
  SInt32 v = mVerticalBar != nullptr ? GetControlValue(mVerticalBar) : 0;
  mScrollingView->ScrollImageTo(h, v, true);
}

// Arrows scroll one unit of the scrolled view, the page parts one frame
// less a unit; the thumb is followed live.
void LScroller::ScrollAction(ControlRef bar, ControlPartCode part) {
  auto* scroller = static_cast<LScroller*>(GetControlReference(bar));
  if (scroller == nullptr || scroller->mScrollingView == nullptr) return;
  bool vertical = bar == scroller->mVerticalBar;
  SInt32 unitH, unitV;
  SInt16 width, height;
  scroller->mScrollingView->GetScrollUnit(unitH, unitV);
  scroller->mScrollingView->GetFrameSize(width, height);
  SInt32 unit = vertical ? unitV : unitH;
  // A page is the frame size less one unit, but never less than a unit; a frame of 300 with a unit
  // of 16 gives 284.
  SInt32 page = std::max<SInt32>((vertical ? height : width) - unit, unit);
  SInt32 step = part == kControlUpButtonPart     ? -unit
                : part == kControlDownButtonPart ? unit
                : part == kControlPageUpPart     ? -page
                : part == kControlPageDownPart   ? page
                                                 : 0;
  // Other parts, such as the thumb, keep the value the toolbox set, and the view is only scrolled
  // to it.
  if (step != 0) SetControlValue(bar, PinToShort(GetControlValue(bar) + step));
  scroller->ScrollToBars();
}

void LScroller::ClickSelf(const SMouseDownEvent& event) {
  ControlRef control = nullptr;
  FindControl(event.whereLocal, GetMacWindow(), &control);
  // Only clicks on this scroller's own bars are tracked.
  if (control == nullptr || (control != mVerticalBar && control != mHorizontalBar)) return;
  HandleControlClick(control, event.whereLocal, event.macEvent.modifiers, &LScroller::ScrollAction);
  // After tracking ends the view is scrolled to the bars' final values.
  ScrollToBars();
}

void LScroller::ShowSelf() {
  for (ControlRef bar : {mVerticalBar, mHorizontalBar}) {
    if (bar != nullptr) ShowControl(bar);
  }
}

void LScroller::HideSelf() {
  for (ControlRef bar : {mVerticalBar, mHorizontalBar}) {
    if (bar != nullptr) HideControl(bar);
  }
}
