/*
 * Draws each table cell's data as a Pascal string in the column's text traits, inset two pixels on
 * each side.
 */
#include "LTextColumn.h"

#include <algorithm>

#include "LStream.h"
#include "UTextDrawing.h"
#include "UTextTraits.h"

// The text traits ID follows the column view's own stream data.
LTextColumn::LTextColumn(LStream* stream) : LColumnView(stream) { *stream >> mTextTraitsID; }

void LTextColumn::DrawCell(const STableCell& cell, const Rect& cellRect) {
  Str255 text;
  UInt32 size = sizeof(text);
  GetCellData(cell, text, size);
  // A cell with no data draws nothing.
  if (size == 0) return;
  // The length byte cannot claim more than the cell holds.
  SInt32 length = std::min<SInt32>(text[0], SInt32(std::min<UInt32>(size, sizeof(text))) - 1);
  // For example, a length byte of 10 in a 6-byte cell draws 5 characters.
  DrawCellText(reinterpret_cast<const char*>(text + 1), length, cellRect);
}

void LTextColumn::DrawCellText(const char* text, SInt32 length, const Rect& cellRect) const {
  // Sets the port's font traits before drawing; the justification it returns positions the text.
  SInt16 justification = UTextTraits::SetPortTextTraits(mTextTraitsID);
  Rect box = cellRect;
  InsetRect(&box, 2, 0);
  UTextDrawing::DrawWithJustification(text, length, box, justification);
}
