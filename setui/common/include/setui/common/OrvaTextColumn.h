// The plug-ins' one-column list: its rows are the strings of a 'STR#'
// resource, each cell holding a string's characters (no length byte), drawn
// with the column's text traits. A double click tells the column's
// double-click message (LColumnView's) with the column as parameter.
#pragma once

#include "LTextColumn.h"

namespace setui {

class COrvaTextColumn : public LTextColumn {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("OTCL");

  // LTextColumn's record (LColumnView's, then the text traits ID s16), then
  // the 'STR#' ID s16 of the rows (missing: no rows).
  explicit COrvaTextColumn(LStream* stream);

 protected:
  // The cell's characters, as LTextColumn draws a Pascal string's.
  void DrawCell(const STableCell& cell, const Rect& cellRect) override;
};

}  // namespace setui
