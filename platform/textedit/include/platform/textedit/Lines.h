// What a TextEdit record's lines measure, for views that size themselves to
// their text.
#pragma once

#include "TextEdit.h"

namespace platform::textedit {

// The width in pixels of the record's widest line in the record's font (a
// line's return not counted); 0 for an empty record.
short widestLine(TEHandle hTE);

}  // namespace platform::textedit
