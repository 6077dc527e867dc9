/*
 * Draws the control as one of two color icons, chosen by its pushed state, and tracks a click like
 * a push button. While the mouse is down, the pushed look follows whether the mouse is inside the
 * frame, and the hot spot fires only if the mouse is released inside.
 */
#include "LCicnButton.h"

#include "Controls.h"
#include "Events.h"
#include "LStream.h"

LCicnButton::LCicnButton(LStream* stream) : LControl(stream) { *stream >> mNormalID >> mPushedID; }

void LCicnButton::SetCicns(ResIDT normalID, ResIDT pushedID) {
  mNormalID = normalID;
  mPushedID = pushedID;
  Refresh();
}

// A missing icon leaves the frame empty.
void LCicnButton::DrawSelf() {
  Rect frame;
  if (!CalcPortFrameRect(frame)) return;
  EraseRect(&frame);
  if (CIconHandle icon = GetCIcon(mPushed ? mPushedID : mNormalID)) {
    PlotCIcon(&frame, icon);
    DisposeCIcon(icon);
  }
}

void LCicnButton::ShowPushed(bool pushed) {
  // Redraws only when the state actually changes, so the tracking loop does not redraw on every
  // pass.
  if (pushed == mPushed) return;
  mPushed = pushed;
  Draw(nullptr);
}

void LCicnButton::ClickSelf(const SMouseDownEvent& event) {
  ShowPushed(true);
  Point mouse = event.whereLocal;
  while (WaitMouseUp()) {
    if (!FocusDraw()) break;
    GetMouse(&mouse);
    ShowPushed(PointIsInFrame(mouse.h, mouse.v));
  }
  // Reads the mouse again after release, because the loop can end before it takes a reading.
  if (FocusDraw()) GetMouse(&mouse);
  bool releasedInside = PointIsInFrame(mouse.h, mouse.v);
  ShowPushed(false);
  if (releasedInside) HotSpotResult(kControlButtonPart);
}
