// A view that scrolls the one view inside it with scroll bars along its
// bottom and right edges.
#pragma once

#include "Controls.h"
#include "LView.h"

class LScroller : public LView {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("scrl");

  // LView's records, then the horizontal bar's left and right indents s16,
  // the vertical bar's top and bottom indents s16 (-1: no such bar), and
  // the scrolled view's pane ID s32.
  explicit LScroller(LStream* stream);
  ~LScroller() override;

  LView* GetScrollingView() const { return mScrollingView; }
  ControlRef GetVerticalBar() const { return mVerticalBar; }
  ControlRef GetHorizontalBar() const { return mHorizontalBar; }
  // The bars' ranges and values from the scrolled view's image and position.
  void AdjustScrollBars();

 protected:
  void FinishCreateSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  void ShowSelf() override;
  void HideSelf() override;

 private:
  static void ScrollAction(ControlRef bar, ControlPartCode part);
  void ScrollToBars();

  SInt16 mBarIndents[4] = {0, 0, 0, 0};  // horizontal left/right, vertical top/bottom
  PaneIDT mScrollingViewID = PaneIDT_Undefined;
  LView* mScrollingView = nullptr;
  ControlRef mVerticalBar = nullptr;
  ControlRef mHorizontalBar = nullptr;
};
