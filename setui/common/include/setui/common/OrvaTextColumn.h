// The plug-ins' one-column list: its rows are the strings of a 'STR#'
// resource, each cell holding a string's characters (no length byte), drawn
// with the column's text traits. A double click tells the column's
// double-click message (LColumnView's) with the column as parameter.
#pragma once

#include "LColumnView.h"

namespace setui {

class COrvaTextColumn : public LColumnView {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("OTCL");

  // LColumnView's record, then the text traits ID s16 and the 'STR#' ID
  // s16 of the rows (missing: no rows).
  explicit COrvaTextColumn(LStream* stream);

  ResIDT GetTextTraitsID() const { return mTextTraitsID; }

 protected:
  void DrawCell(const STableCell& cell, const Rect& cellRect) override;

 private:
  ResIDT mTextTraitsID = 0;
};

}  // namespace setui
