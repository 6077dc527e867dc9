// Text as it is printed for a person, whether a camera gave it (file and
// card names, the owner's name) or the person typed it (a camera path, a
// local name): a name must not drive the terminal it is shown on, nor
// split the line it is printed in.
#pragma once

#include <string>

namespace sim::host {

// `text` with its control characters (C0, DEL and the C1 ones, such as the
// ESC that begins a terminal's colour sequence) and any byte that is no
// part of a UTF-8 character written as a backslash and three octal digits
// ("\033"), and a backslash doubled, as `ls -b` escapes names. Everything
// else, letters of every script included, stays as it is.
std::string shownText(const std::string& text);

// A camera path (`A:\DCIM\X.JPG`) shown the same way, name by name: its
// separators stay single.
std::string shownPath(const std::string& path);

}  // namespace sim::host
