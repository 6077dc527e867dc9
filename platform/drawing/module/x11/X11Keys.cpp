/*
 * Turns X key events into the toolbox's typed keys, and X modifier state into its modifier bits.
 * typedKeyOf looks the key up with Control cleared and checks the keysym against a fixed table of
 * special keys first. Otherwise it accepts only a lookup that produced exactly one byte.
 * modifiersOf maps each X mask bit to its own flag, independently of the others.
 */
#include "X11Keys.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>

namespace platform::drawing {
namespace {

struct SpecialKey {
  KeySym sym;
  unsigned char character;
  std::uint8_t keyCode;
};

// Character and key codes of the keys with a meaning of their own.
constexpr std::array kSpecialKeys = {
    SpecialKey{XK_Return, 13, 0x24},  SpecialKey{XK_KP_Enter, 3, 0x4C},   SpecialKey{XK_Escape, 27, 0x35},
    SpecialKey{XK_Tab, 9, 0x30},      SpecialKey{XK_BackSpace, 8, 0x33},  SpecialKey{XK_Delete, 127, 0x75},
    SpecialKey{XK_Left, 28, 0x7B},    SpecialKey{XK_Right, 29, 0x7C},     SpecialKey{XK_Up, 30, 0x7E},
    SpecialKey{XK_Down, 31, 0x7D},    SpecialKey{XK_Home, 1, 0x73},       SpecialKey{XK_End, 4, 0x77},
    SpecialKey{XK_Page_Up, 11, 0x74}, SpecialKey{XK_Page_Down, 12, 0x79},
};

}  // namespace

std::optional<TypedKey> typedKeyOf(const XKeyEvent& event) {
  // The command key (Control here) types the plain character, as on the Mac.
  XKeyEvent plain = event;
  // Clearing Control keeps XLookupString from turning Control plus a letter into a control
  // character, so Control-C types a plain 'c'.
  plain.state &= ~ControlMask;
  char text[8] = {};
  KeySym sym = NoSymbol;
  int length = XLookupString(&plain, text, sizeof text, &sym, nullptr);
  // The table is checked before the length, so a special key always gets the table's codes and the
  // false flag, even when the lookup also produced one byte.
  for (const SpecialKey& special : kSpecialKeys)
    if (special.sym == sym) return TypedKey{special.character, special.keyCode, false};
  // Zero bytes (a modifier key alone) or several bytes give nullopt.
  if (length != 1) return std::nullopt;
  // Ordinary characters carry key code 0.
  return TypedKey{static_cast<unsigned char>(text[0]), 0, true};
}

unsigned modifiersOf(unsigned int state) {
  unsigned out = 0;
  if (state & ShiftMask) out |= kShiftHeld;
  if (state & LockMask) out |= kCapsLockOn;
  if (state & ControlMask) out |= kControlHeld;
  if (state & Mod1Mask) out |= kAltHeld;
  if (state & Mod4Mask) out |= kLogoHeld;
  return out;
}

}  // namespace platform::drawing
