// The controls of each window, made, found and disposed of.
#include <algorithm>
#include <map>

#include "Control.h"
#include "MacErrors.h"
#include "platform/controls/ControlList.h"
#include "platform/windows/WindowDisposal.h"

namespace platform::controls {
namespace {

std::map<WindowRef, WindowControls>& registry() {
  // One map for the process, keyed by window; each entry owns that window's controls.
  static std::map<WindowRef, WindowControls> windows;
  return windows;
}

// Erasing the entry destroys every control of the window.
void forgetWindow(WindowRef window) { registry().erase(window); }

// Removes the control and everything embedded in it from its window.
void removeTree(WindowControls& list, Control* gone) {
  // Children go first, so controls embedded at any depth are removed. childrenOf returns a
  // separate vector, so erasing from the list does not disturb this loop.
  for (Control* child : childrenOf(*gone)) removeTree(list, child);
  // The focus, default and cancel pointers are cleared before the control is destroyed.
  list.forget(gone);
  std::erase_if(list.controls, [&](const auto& each) { return each.get() == gone; });
}

}  // namespace

void WindowControls::forget(const Control* gone) {
  // All three are checked, because one control can be several of them.
  for (Control** pointer : {&focus, &defaultButton, &cancelButton})
    if (*pointer == gone) *pointer = nullptr;
}

// A ControlRef is the Control's address, and nothing is checked, so only refs made by toRef belong
// here.
Control* toControl(ControlRef ref) { return reinterpret_cast<Control*>(ref); }
ControlRef toRef(Control* control) { return reinterpret_cast<ControlRef>(control); }

bool Control::shows() const {
  for (const Control* c = this; c; c = c->container)
    if (!c->visible) return false;
  return true;
}

bool Control::responsive() const {
  for (const Control* c = this; c; c = c->container)
    if (!c->active || !c->enabled || c->hilite >= kControlDisabledPart) return false;
  return true;
}

WindowControls& controlsOf(WindowRef window) {
  // forgetWindow, which erases the entry, is registered as a window disposal observer on every
  // call; operator[] makes the entry on first use.
  windows::addDisposalObserver(forgetWindow);
  return registry()[window];
}

WindowControls* findControlsOf(WindowRef window) {
  auto found = registry().find(window);
  return found == registry().end() ? nullptr : &found->second;
}

std::unique_ptr<Control> makeControl(WindowRef window, const Rect& bounds, std::unique_ptr<Behaviour> behaviour) {
  auto c = std::make_unique<Control>();
  c->behaviour = std::move(behaviour);
  c->window = window;
  c->bounds = bounds;
  return c;
}

ControlRef install(std::unique_ptr<Control> control) {
  // The pointer is taken before the move empties control.
  Control* made = control.get();
  controlsOf(made->window).controls.push_back(std::move(control));
  // Redrawn after it joins the list; redraw draws only when the control shows.
  made->redraw();
  return toRef(made);
}

void setRange(Control& c, SInt32 minimum, SInt32 maximum) {
  c.minimum = minimum;
  // A maximum below the minimum is raised to it, which keeps std::clamp's lo <= hi. A minimum of
  // 10 and a maximum of 5 give the range 10...10, and the value becomes 10.
  c.maximum = std::max(minimum, maximum);
  c.value = std::clamp(c.value, c.minimum, c.maximum);
}

void setValue(Control& c, SInt32 value) { c.value = std::clamp(value, c.minimum, c.maximum); }

std::vector<Control*> childrenOf(const Control& c) {
  std::vector<Control*> children;
  if (WindowControls* list = findControlsOf(c.window))
    for (const auto& each : list->controls)
      if (each->container == &c) children.push_back(each.get());
  return children;
}

std::vector<ControlRef> listControls(WindowRef window) {
  std::vector<ControlRef> controls;
  if (WindowControls* list = findControlsOf(window)) {
    // Embedded controls are listed too, flat, in creation order.
    for (const auto& each : list->controls) controls.push_back(toRef(each.get()));
  }
  return controls;
}

}  // namespace platform::controls

using namespace platform::controls;

void DisposeControl(ControlRef theControl) {
  Control* c = toControl(theControl);
  if (!c) return;
  // A control whose window has no list is left alone.
  if (WindowControls* list = findControlsOf(c->window)) removeTree(*list, c);
}

void KillControls(WindowRef theWindow) {
  if (WindowControls* list = findControlsOf(theWindow)) {
    *list = WindowControls{};
  }
}

OSStatus GetControlByID(WindowRef inWindow, const ControlID* inID, ControlRef* outControl) {
  if (!inID || !outControl) return paramErr;
  *outControl = nullptr;
  if (WindowControls* list = findControlsOf(inWindow)) {
    for (const auto& each : list->controls) {
      // The first match in creation order wins; on failure *outControl stays null.
      if (each->id.signature == inID->signature && each->id.id == inID->id) {
        *outControl = toRef(each.get());
        return noErr;
      }
    }
  }
  return errControlNotFound;
}

OSErr EmbedControl(ControlRef inControl, ControlRef inContainer) {
  Control* c = toControl(inControl);
  Control* container = toControl(inContainer);
  if (!c || !container || c->window != container->window) return paramErr;
  // Walks up from the container. Meeting c would mean a cycle, where shows() and responsive()
  // would loop forever.
  for (Control* up = container; up; up = up->container)
    if (up == c) return paramErr;  // would embed a control in itself
  c->container = container;
  return noErr;
}

OSErr GetSuperControl(ControlRef inControl, ControlRef* outParent) {
  if (!inControl || !outParent) return paramErr;
  *outParent = toRef(toControl(inControl)->container);
  // A top-level control gives a null parent and errControlIsNotEmbedder.
  return *outParent ? noErr : OSErr(errControlIsNotEmbedder);
}

OSErr CountSubControls(ControlRef inControl, UInt16* outNumChildren) {
  if (!inControl || !outNumChildren) return paramErr;
  *outNumChildren = UInt16(childrenOf(*toControl(inControl)).size());
  return noErr;
}

OSErr GetIndexedSubControl(ControlRef inControl, UInt16 inIndex, ControlRef* outSubControl) {
  if (!inControl || !outSubControl) return paramErr;
  auto children = childrenOf(*toControl(inControl));
  // The index is 1-based, so 0 or anything past the count gives paramErr.
  if (inIndex < 1 || inIndex > children.size()) return paramErr;
  *outSubControl = toRef(children[inIndex - 1]);
  return noErr;
}
