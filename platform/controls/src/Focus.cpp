// The keyboard focus of each window.
#include <algorithm>

#include "Control.h"
#include "MacErrors.h"
#include "Mouse.h"

using namespace platform::controls;

namespace platform::controls {

// The focus is changed before either control is told, so focusChanged sees the new focus. The old
// control is told only when it differs; the new one is told even when it already had the focus.
void setFocus(WindowControls& list, Control* c, bool byKeyboard) {
  Control* old = list.focus;
  list.focus = c;
  if (old && old != c) old->behaviour->focusChanged(*old, false, byKeyboard);
  if (c) c->behaviour->focusChanged(*c, true, byKeyboard);
}

}  // namespace platform::controls

namespace {

// A control can take the focus only when its kind accepts it and the control and all its
// containers are shown and responsive.
bool canFocus(const Control& c) { return c.behaviour->takesFocus(c) && c.shows() && c.responsive(); }

// The next control that can take the focus after the focused one, `step`
// 1 forwards or -1 backwards, wrapping around.
OSErr moveFocus(WindowRef window, int step) {
  WindowControls* list = findControlsOf(window);
  if (!list || list->controls.empty()) return errControlDoesntSupportFocus;
  auto& controls = list->controls;
  int count = int(controls.size());
  auto at = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.get() == list->focus; });
  // With no focus, forward starts just before index 0 and backward just after the last index, so
  // the first try is the first or the last control.
  int start = at == controls.end() ? (step > 0 ? -1 : count) : int(at - controls.begin());
  for (int n = 1; n <= count; ++n) {
    // Each control is tried once, the focused one last. The double modulo keeps backward steps in
    // range: with 4 controls, start 0 and step -1, (-1 % 4 + 4) % 4 = 3.
    Control* candidate = controls[std::size_t(((start + step * n) % count + count) % count)].get();
    if (canFocus(*candidate)) {
      setFocus(*list, candidate, true);
      return noErr;
    }
  }
  return errControlDoesntSupportFocus;
}

}  // namespace

OSErr SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart) {
  if (!inWindow) return paramErr;
  // kControlFocusNoPart clears the focus, whatever inControl is.
  if (inPart == kControlFocusNoPart) return ClearKeyboardFocus(inWindow);
  Control* c = toControl(inControl);
  if (!c || c->window != inWindow) return paramErr;
  if (!canFocus(*c)) return errControlDoesntSupportFocus;
  setFocus(controlsOf(inWindow), c, true);
  return noErr;
}

OSErr GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl) {
  if (!inWindow || !outControl) return paramErr;
  WindowControls* list = findControlsOf(inWindow);
  *outControl = list ? toRef(list->focus) : nullptr;
  return noErr;
}

OSErr ClearKeyboardFocus(WindowRef inWindow) {
  if (!inWindow) return paramErr;
  // Uses findControlsOf rather than controlsOf, so clearing never creates a list for the window.
  if (WindowControls* list = findControlsOf(inWindow)) setFocus(*list, nullptr, true);
  return noErr;
}

OSErr AdvanceKeyboardFocus(WindowRef inWindow) { return moveFocus(inWindow, 1); }
OSErr ReverseKeyboardFocus(WindowRef inWindow) { return moveFocus(inWindow, -1); }

ControlPartCode HandleControlKey(ControlRef inControl, SInt16 inKeyCode, SInt16 inCharCode,
                                 EventModifiers inModifiers) {
  Control* c = toControl(inControl);
  // Hidden controls take no keys.
  if (!c || !c->shows()) return kControlNoPart;
  return c->behaviour->key(*c, inKeyCode, inCharCode, inModifiers);
}
