/*
 * Makes a mouse-down's global point local to the window, finds the control under it and tracks
 * that control until the button is released.
 */
#include "platform/controls/ContentClicks.h"

namespace platform::controls {

Point localPoint(WindowRef window, Point global) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(window);
  GlobalToLocal(&global);
  // The caller's port is set back, so the conversion leaves it unchanged.
  SetPort(saved);
  return global;
}

ContentClick clickContent(WindowRef window, const EventRecord& event) {
  Point local = localPoint(window, event.where);
  ContentClick click;
  if (FindControl(local, window, &click.control) != kControlNoPart)
    click.part = HandleControlClick(click.control, local, event.modifiers, nullptr);
  return click;
}

}  // namespace platform::controls
