// Text as it is printed for a person, whether a camera gave it (file and
// card names, the owner's name) or the person typed it (a camera path, a
// local name): a name must not drive the terminal it is shown on, nor
// split the line it is printed in, and two different texts never print
// alike.
#pragma once

#include <string>

namespace sim::host {

// `text` with each byte of its control characters (C0, DEL and the C1
// ones, such as the ESC that begins a terminal's colour sequence) and each
// byte that is not part of a well-formed UTF-8 character (a stray or
// missing continuation byte, an overlong form, a surrogate, a code point
// above U+10FFFF) written as a backslash and three octal digits ("\033"),
// and a backslash doubled, as `ls -b` escapes names. Every other
// character, letters of every script included, stays as it is.
std::string shownText(const std::string& text);

// A camera path (`A:\DCIM\X.JPG`) shown the same way, name by name, its
// separators single: an escaped byte's backslash is doubled instead
// (`A:\DCIM\\033` for an ESC ending the name DCIM, `A:\DCIM\033` for a
// folder named 033). No name on a camera holds a backslash, so a
// backslash followed by another and a digit begins an escape, and any
// other one is a separator; a separator followed directly by another (an
// empty name) is written as the escape of its byte, `\\134`.
std::string shownPath(const std::string& path);

}  // namespace sim::host
