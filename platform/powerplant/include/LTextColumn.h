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

 private:
  ResIDT mTextTraitsID = 0;
};
