// Drawing controls and letting them idle.
#include "Control.h"

using namespace platform::controls;

namespace {

// Draws the control and what is embedded in it.
void drawTree(Control& c) {
  c.behaviour->draw(c);
  for (Control* child : childrenOf(c))
    if (child->visible) drawTree(*child);
}

}  // namespace

void Draw1Control(ControlRef theControl) {
  Control* c = toControl(theControl);
  if (c && c->shows()) drawTree(*c);
}

void DrawControls(WindowRef theWindow) { UpdateControls(theWindow, nullptr); }

void UpdateControls(WindowRef window, RgnHandle updateRegion) {
  WindowControls* list = findControlsOf(window);
  if (!list) return;
  for (const auto& each : list->controls) {
    Control& c = *each;
    if (c.container || !c.visible) continue;  // containers draw what they hold
    if (updateRegion) {
      RgnHandle area = NewRgn();
      RectRgn(area, &c.bounds);
      SectRgn(area, updateRegion, area);
      bool meets = !EmptyRgn(area);
      DisposeRgn(area);
      if (!meets) continue;
    }
    drawTree(c);
  }
}

void IdleControls(WindowRef inWindow) {
  WindowControls* list = findControlsOf(inWindow);
  if (!list) return;
  // Idling may redraw; the list does not change meanwhile.
  for (const auto& each : list->controls)
    if (each->shows()) each->behaviour->idle(*each);
}
