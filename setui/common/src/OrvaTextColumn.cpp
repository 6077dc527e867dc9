/*
 * A text column filled from the STR# list whose ID follows in its stream data, with one row per
 * string.
 */
#include "setui/common/OrvaTextColumn.h"

#include <algorithm>
#include <span>

#include "LStream.h"
#include "MacMemory.h"
#include "Resources.h"
#include "platform/resources/StringList.h"

namespace setui {

// One row per string the list holds, however many its count claims.
COrvaTextColumn::COrvaTextColumn(LStream* stream) : LTextColumn(stream) {
  ResIDT listID;
  *stream >> listID;
  Handle list = GetResource(FOUR_CHAR_CODE("STR#"), listID);
  // Without the resource, the column stays empty.
  if (list == nullptr) return;
  std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*list), std::size_t(GetHandleSize(list)));
  TableIndexT count = 0;
  while (platform::resources::stringListItem(bytes, int(count) + 1)) ++count;
  InsertRows(count, 0, nullptr, 0, false);
  for (TableIndexT row = 1; row <= count; ++row) {
    auto text = platform::resources::stringListItem(bytes, int(row));
    SetCellData({row, 1}, text->data(), UInt32(text->size()));
  }
}

void COrvaTextColumn::DrawCell(const STableCell& cell, const Rect& cellRect) {
  char text[255];
  UInt32 size = sizeof text;
  GetCellData(cell, text, size);
  // The length drawn is capped at the 255-byte buffer.
  DrawCellText(text, SInt32(std::min<UInt32>(size, sizeof text)), cellRect);
}

}  // namespace setui
