/*
 * Translates an X key event into a MacRoman character code with the toolbox key code, and X
 * modifier state into toolbox modifiers. The special-key table is checked first. Any other key
 * must type exactly one Latin-1 byte, which CoreFoundation converts to MacRoman.
 */
#include "X11Keys.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>

#include "CoreFoundation/CFString.h"

namespace platform::display {
namespace {

struct SpecialKey {
  KeySym sym;
  MacKey key;
};

// Character and key codes of the keys with a meaning of their own.
constexpr std::array kSpecialKeys = {
    SpecialKey{XK_Return, {13, 0x24}},  SpecialKey{XK_KP_Enter, {3, 0x4C}},   SpecialKey{XK_Escape, {27, 0x35}},
    SpecialKey{XK_Tab, {9, 0x30}},      SpecialKey{XK_BackSpace, {8, 0x33}},  SpecialKey{XK_Delete, {127, 0x75}},
    SpecialKey{XK_Left, {28, 0x7B}},    SpecialKey{XK_Right, {29, 0x7C}},     SpecialKey{XK_Up, {30, 0x7E}},
    SpecialKey{XK_Down, {31, 0x7D}},    SpecialKey{XK_Home, {1, 0x73}},       SpecialKey{XK_End, {4, 0x77}},
    SpecialKey{XK_Page_Up, {11, 0x74}}, SpecialKey{XK_Page_Down, {12, 0x79}},
};

// A Latin-1 character as its MacRoman byte, through CoreFoundation.
std::optional<unsigned char> macRomanOf(unsigned char latin1) {
  if (latin1 < 0x80) return latin1;
  // UTF-8 of a Latin-1 code point: 0xE9 becomes 0xC3 0xA9.
  char utf8[3] = {char(0xC0 | (latin1 >> 6)), char(0x80 | (latin1 & 0x3F)), 0};
  CFStringRef s = CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
  char roman[2] = {};
  // Two bytes hold one MacRoman character and its terminator; an unconvertible character leaves ok
  // false.
  bool ok = s && CFStringGetCString(s, roman, sizeof roman, kCFStringEncodingMacRoman);
  if (s) CFRelease(s);
  if (!ok) return std::nullopt;
  return static_cast<unsigned char>(roman[0]);
}

}  // namespace

std::optional<MacKey> macKeyOf(const XKeyEvent& event) {
  // The command key (Control here) types the plain character, as on the Mac.
  XKeyEvent plain = event;
  // Without Control, XLookupString gives 'a' for Control+A rather than a control character.
  plain.state &= ~ControlMask;
  char text[8] = {};
  KeySym sym = NoSymbol;
  int length = XLookupString(&plain, text, sizeof text, &sym, nullptr);
  for (const SpecialKey& special : kSpecialKeys)
    if (special.sym == sym) return special.key;
  // Zero bytes (a modifier key alone) or more than one byte give nothing.
  if (length != 1) return std::nullopt;
  std::optional<unsigned char> roman = macRomanOf(static_cast<unsigned char>(text[0]));
  if (!roman) return std::nullopt;
  // Ordinary characters carry key code 0.
  return MacKey{*roman, 0};
}

EventModifiers macModifiersOf(unsigned int state) {
  EventModifiers out = 0;
  if (state & ShiftMask) out |= shiftKey;
  if (state & LockMask) out |= alphaLock;
  if (state & ControlMask) out |= cmdKey;
  if (state & Mod1Mask) out |= optionKey;
  if (state & Mod4Mask) out |= controlKey;
  return out;
}

}  // namespace platform::display
