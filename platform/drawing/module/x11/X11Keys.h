// The X keyboard as typed keys (the keys with a meaning of their own as the
// toolbox's codes, other characters as Latin-1) and modifier keys.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/drawing/DrawingModule.h"

namespace platform::drawing {

// nullopt for keys that type nothing (modifier keys alone, several
// characters at once).
std::optional<TypedKey> typedKeyOf(const XKeyEvent& event);
// Shift, Caps Lock, Control, Alt and the logo key of an X event's state.
unsigned modifiersOf(unsigned int state);

}  // namespace platform::drawing
