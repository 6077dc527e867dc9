/*
 * Builds raw key-down and mouse-down EventRecords for handing events straight to a window, with
 * each click aimed at a pane's centre in global coordinates.
 */
#include "WindowEvents.h"

#include "MacWindows.h"
#include "QuickDraw.h"

namespace setuitest {

EventRecord KeyDown(unsigned char character, UInt8 keyCode, EventModifiers modifiers) {
  EventRecord event{};
  event.what = keyDown;
  // The key code goes in bits 8 to 15 and the character in the low byte.
  event.message = (UInt32(keyCode) << 8) | character;
  event.modifiers = modifiers;
  return event;
}

EventRecord ClickAt(LPane& pane) {
  Rect frame;
  pane.CalcPortFrameRect(frame);
  Point where = {SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  SetPortWindowPort(pane.GetMacWindow());
  LocalToGlobal(&where);
  EventRecord click{};
  click.what = mouseDown;
  click.where = where;
  return click;
}

}  // namespace setuitest
