// Finding the control under the mouse and following the mouse in it.
#include "Control.h"
#include "Mouse.h"

using namespace platform::controls;

namespace platform::controls {

Point mouseIn(const Control& c) {
  // GetMouse reports in the current port's coordinates, so the window's port is made current and
  // the previous port is put back afterwards.
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(c.window);
  Point where;
  GetMouse(&where);
  SetPort(saved);
  return where;
}

Point globalOf(const Control& c, Point local) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPortWindowPort(c.window);
  LocalToGlobal(&local);
  SetPort(saved);
  return local;
}

// TestControl has already checked the bounds, so by default anywhere inside them counts as the
// button part.
ControlPartCode Behaviour::hitTest(Control&, Point) { return kControlButtonPart; }

ControlPartCode Behaviour::track(Control& c, Point start, ControlActionUPP action) {
  ControlRef ref = toRef(&c);
  // The part first pressed is the only part that can hilite or be returned.
  ControlPartCode part = TestControl(ref, start);
  ControlPartCode pressedPart = part;
  HiliteControl(ref, part);
  Point mouse = start;
  while (WaitMouseUp()) {
    mouse = mouseIn(c);
    // The pressed part shows only while the mouse is over that same part. Leaving it shows no
    // part.
    ControlPartCode now = TestControl(ref, mouse) == part ? part : ControlPartCode(kControlNoPart);
    // Hiliting redraws the control, so it happens only when the state actually changes.
    if (now != pressedPart) {
      pressedPart = now;
      HiliteControl(ref, now);
    }
    // The action procedure runs on every pass of the loop while the pressed part is under the
    // mouse. The automatic-action marker is never called.
    if (action && action != kControlActionProcAuto && pressedPart != kControlNoPart) action(ref, pressedPart);
  }
  mouse = mouseIn(c);
  HiliteControl(ref, kControlNoPart);
  // The part counts as clicked only when the button is released over the part first pressed.
  return TestControl(ref, mouse) == part ? part : ControlPartCode(kControlNoPart);
}

}  // namespace platform::controls

ControlPartCode TestControl(ControlRef theControl, Point testPoint) {
  Control* c = toControl(theControl);
  // Hidden controls, unresponsive controls and points outside the bounds never reach the
  // behaviour.
  if (!c || !c->shows() || !c->responsive() || !PtInRect(testPoint, &c->bounds)) return kControlNoPart;
  return c->behaviour->hitTest(*c, testPoint);
}

ControlPartCode FindControl(Point testPoint, WindowRef theWindow, ControlRef* theControl) {
  if (theControl) *theControl = nullptr;
  WindowControls* list = findControlsOf(theWindow);
  if (!list) return kControlNoPart;
  // Later controls in the list are tested first, so where controls overlap the later one wins. A
  // control that answers no part lets the search go on to those beneath it.
  for (auto it = list->controls.rbegin(); it != list->controls.rend(); ++it) {
    ControlPartCode part = TestControl(toRef(it->get()), testPoint);
    if (part == kControlNoPart) continue;
    if (theControl) *theControl = toRef(it->get());
    return part;
  }
  return kControlNoPart;
}

ControlPartCode TrackControl(ControlRef theControl, Point startPoint, ControlActionUPP actionProc) {
  Control* c = toControl(theControl);
  if (!c || !c->responsive()) return kControlNoPart;
  ControlPartCode part = c->behaviour->track(*c, startPoint, actionProc);
  // The behaviour's click reaction runs only for a completed click, one released over its part.
  if (part != kControlNoPart) c->behaviour->clicked(*c, part);
  return part;
}

ControlPartCode HandleControlClick(ControlRef inControl, Point inWhere, EventModifiers, ControlActionUPP inAction) {
  Control* c = toControl(inControl);
  if (!c || !c->responsive()) return kControlNoPart;
  // Focus moves to the clicked control before tracking starts, and only when its behaviour takes
  // focus.
  if (c->behaviour->takesFocus(*c)) {
    WindowControls& list = controlsOf(c->window);
    if (list.focus != c) setFocus(list, c, false);
  }
  return TrackControl(inControl, inWhere, inAction);
}
