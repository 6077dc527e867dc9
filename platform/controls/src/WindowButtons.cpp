// The buttons a window's Return/Enter and Escape keys stand for.
#include "Control.h"
#include "MacErrors.h"

using namespace platform::controls;

namespace {

void showRing(Control* button, Boolean on) {
  // Sets the ring through the push-button default tag, and the result is not checked. A null
  // button does nothing.
  if (button) SetControlData(toRef(button), kControlNoPart, kControlPushButtonDefaultTag, sizeof on, &on);
}

OSStatus setButton(WindowRef window, ControlRef control, Control* WindowControls::*which) {
  Control* c = toControl(control);
  // A control from another window is refused. A null control clears the chosen slot.
  if (!window || (c && c->window != window)) return paramErr;
  // `which` selects either the default-button slot or the cancel-button slot.
  controlsOf(window).*which = c;
  return noErr;
}

OSStatus getButton(WindowRef window, ControlRef* out, Control* WindowControls::*which) {
  if (!window || !out) return paramErr;
  WindowControls* list = findControlsOf(window);
  *out = list ? toRef(list->*which) : nullptr;
  return noErr;
}

}  // namespace

OSStatus SetWindowDefaultButton(WindowRef inWindow, ControlRef inControl) {
  WindowControls* list = findControlsOf(inWindow);
  // The old default is read before the slot changes so that its ring can be turned off. Rings
  // change only after the new setting has succeeded.
  Control* old = list ? list->defaultButton : nullptr;
  OSStatus status = setButton(inWindow, inControl, &WindowControls::defaultButton);
  if (status != noErr) return status;
  showRing(old, false);
  showRing(toControl(inControl), true);
  return noErr;
}

OSStatus SetWindowCancelButton(WindowRef inWindow, ControlRef inControl) {
  // Setting the cancel button changes nothing on screen.
  return setButton(inWindow, inControl, &WindowControls::cancelButton);
}

OSStatus GetWindowDefaultButton(WindowRef inWindow, ControlRef* outControl) {
  return getButton(inWindow, outControl, &WindowControls::defaultButton);
}

OSStatus GetWindowCancelButton(WindowRef inWindow, ControlRef* outControl) {
  return getButton(inWindow, outControl, &WindowControls::cancelButton);
}
