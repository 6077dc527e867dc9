// A column of texts: each cell holds a Pascal string, drawn with the
// column's text traits.
#pragma once

#include "LColumnView.h"

class LTextColumn : public LColumnView {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("txcl");

  // LColumnView's records, then the text traits ID s16 (0: the defaults).
  explicit LTextColumn(LStream* stream);

  ResIDT GetTextTraitsID() const { return mTextTraitsID; }

 protected:
  void DrawCell(const STableCell& cell, const Rect& cellRect) override;
  // Draws `length` characters in the cell with the column's text traits,
  // inset 2 pixels left and right.
  void DrawCellText(const char* text, SInt32 length, const Rect& cellRect) const;

 private:
  ResIDT mTextTraitsID = 0;
};
