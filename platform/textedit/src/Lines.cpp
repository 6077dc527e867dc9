/*
 * Measures each wrapped line of a record, carriage return excluded, and returns the widest in
 * pixels.
 */
#include "platform/textedit/Lines.h"

#include <algorithm>

#include "Layout.h"
#include "TextRecord.h"

namespace platform::textedit {

short widestLine(TEHandle hTE) {
  TextRecord& r = recordOf(hTE);
  // TextWidth must measure with the record's font and port, not the caller's.
  RecordPort port(r.rec);
  const std::string_view text = textOf(r);
  short widest = 0;
  for (std::size_t line = 0; line < r.lineStarts.size(); ++line) {
    std::string_view chars = lineText(text, r.lineStarts, line);
    widest = std::max(widest, TextWidth(chars.data(), 0, short(chars.size())));
  }
  return widest;
}

}  // namespace platform::textedit
