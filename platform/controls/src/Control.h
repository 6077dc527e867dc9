// What a control is behind its opaque ControlRef: the state every kind
// shares, and the behaviour each kind adds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ControlDefinitions.h"

namespace platform::controls {

struct Control;

// What one kind of control does. The defaults suit a control that draws,
// is pressed as one part and keeps no data of its own.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void draw(Control& c) = 0;
  // The part under `where` (local, inside the bounds).
  virtual ControlPartCode hitTest(Control& c, Point where);
  // Follows the mouse from `start` while the button is held; answers the
  // part released in. The default presses the part while the mouse is in it.
  virtual ControlPartCode track(Control& c, Point start, ControlActionUPP action);
  // After a click was released in `part` (auto-toggling, choosing a tab).
  virtual void clicked(Control&, ControlPartCode) {}
  virtual bool takesFocus(const Control&) const { return false; }
  // The focus arrives (`byKeyboard`: through SetKeyboardFocus or Tab) or leaves.
  virtual void focusChanged(Control&, bool /*focused*/, bool /*byKeyboard*/) {}
  virtual ControlPartCode key(Control&, SInt16 /*keyCode*/, SInt16 /*charCode*/, EventModifiers) {
    return kControlNoPart;
  }
  virtual OSErr setData(Control&, ControlPartCode, ResType, Size, const void*) { return errDataNotSupported; }
  // Copies what fits into `buffer` (may be nullptr) and tells the whole size.
  virtual OSErr getData(Control&, ControlPartCode, ResType, Size, void*, Size*) { return errDataNotSupported; }
  virtual void idle(Control&) {}
  // Where the control shows `value` (ControlGeometry.h).
  virtual Point valuePoint(const Control& c, SInt32 value) const;
  // Bounds, activity or values changed (kinds with a TextEdit record follow).
  virtual void changed(Control&) {}
};

struct Control {
  std::unique_ptr<Behaviour> behaviour;
  WindowRef window = nullptr;
  Rect bounds{};
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
  SInt32 viewSize = 0;
  std::string title;  // MacRoman
  bool visible = true;
  bool active = true;
  bool enabled = true;
  ControlPartCode hilite = kControlNoPart;
  SRefCon refCon = nullptr;
  ControlID id{0, 0};
  UInt32 commandID = 0;
  Control* container = nullptr;
  bool autoToggle = false;
  ControlFontStyleRec style{};
  ControlActionUPP liveTracking = nullptr;

  // Shown: its own flag and its containers'.
  bool shows() const;
  // Answers the mouse and keys: active, enabled, not hilited 254/255, and
  // its containers too.
  bool responsive() const;
  // Redraws when it shows.
  void redraw();
};

Control* toControl(ControlRef ref);
ControlRef toRef(Control* control);

// The controls of a window in the order they were made, its focus and the
// buttons Return/Enter and Escape stand for.
struct WindowControls {
  std::vector<std::unique_ptr<Control>> controls;
  Control* focus = nullptr;
  Control* defaultButton = nullptr;
  Control* cancelButton = nullptr;

  // Forgets `gone` wherever the window points at it.
  void forget(const Control* gone);
};
// The window's controls (made on first use).
WindowControls& controlsOf(WindowRef window);
// nullptr when the window has no controls.
WindowControls* findControlsOf(WindowRef window);

// Adds a control to its window, draws it when it shows, and hands it out.
ControlRef install(std::unique_ptr<Control> control);
// The values a control is made with. Most kinds keep them as its range and
// value; some read other settings from them (a pop-up button its menu ID).
struct Initial {
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
};

// A new control of `behaviour` with the shared fields set.
std::unique_ptr<Control> makeControl(WindowRef window, const Rect& bounds, std::unique_ptr<Behaviour> behaviour);

// The values, each kept within minimum...maximum.
void setRange(Control& c, SInt32 minimum, SInt32 maximum);
void setValue(Control& c, SInt32 value);

// The controls embedded in `c`, directly, in the order they were made.
std::vector<Control*> childrenOf(const Control& c);

}  // namespace platform::controls
