// The X keyboard as the platform's key events: MacRoman character codes, the
// key codes of the keys the toolbox recognises, and modifiers.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "Events.h"

namespace platform::display {

struct MacKey {
  unsigned char charCode;
  UInt8 keyCode;
};

// nullopt for keys that type nothing (modifier keys alone, characters outside
// MacRoman).
std::optional<MacKey> macKeyOf(const XKeyEvent& event);
// Shift, Caps Lock, Control (as the command key), Alt (option) and the
// logo key (control) of an X event's state.
EventModifiers macModifiersOf(unsigned int state);

}  // namespace platform::display
