/*
 * A grid view holding rows and columns of byte-vector cells in mCells, indexed from 1 with
 * STableCell{} as the null cell, every cell having one row height and one column width. Inserts
 * and removals keep the image size and the single selected cell in step with the grid, and
 * GetCellRect and GetCellHitBy convert between cells and port coordinates through the port origin.
 * DrawSelf and ClickSelf go through DrawCell and ClickCell for subclasses to override: the base
 * draws nothing and selects the clicked cell. A change of selection broadcasts mSelectionMessage
 * unless it is msg_Nothing.
 */
#include "LTableView.h"

#include <algorithm>
#include <cstring>

#include "LStream.h"

LTableView::LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 rowHeight, SInt16 colWidth)
    : LView(paneInfo, viewInfo), mRowHeight(std::max<SInt16>(rowHeight, 1)), mColWidth(std::max<SInt16>(colWidth, 1)) {}

LTableView::LTableView(LStream* stream) : LView(stream) {
  SInt16 rowHeight;
  SInt16 colWidth;
  *stream >> rowHeight >> colWidth >> mSelectionMessage;
  mRowHeight = std::max<SInt16>(rowHeight, 1);
  mColWidth = std::max<SInt16>(colWidth, 1);
}

void LTableView::GetTableSize(TableIndexT& rows, TableIndexT& cols) const {
  rows = mRows;
  cols = mCols;
}

// The image is columns times width by rows times height, computed in 32 bits.
void LTableView::AdjustImage() { ResizeImageTo(SInt32(mCols) * mColWidth, SInt32(mRows) * mRowHeight, false); }

void LTableView::InsertRows(TableIndexT count, TableIndexT afterRow, const void* data, UInt32 dataSize, bool refresh) {
  // An afterRow past the end appends; 0 inserts at the top.
  afterRow = std::min(afterRow, mRows);
  const UInt8* bytes = static_cast<const UInt8*>(data);
  // Every new cell starts as its own copy of the same data, or empty when data is null.
  std::vector<UInt8> cell = data != nullptr ? std::vector<UInt8>(bytes, bytes + dataSize) : std::vector<UInt8>();
  // Each new row holds mCols cells.
  mCells.insert(mCells.begin() + afterRow, count, std::vector<std::vector<UInt8>>(mCols, cell));
  mRows += count;
  // A selection below the insertion point moves down with its row; selected row 5 with 2 rows
  // inserted after row 3 becomes row 7.
  if (!mSelected.IsNullCell() && mSelected.row > afterRow) mSelected.row += count;
  AdjustImage();
  if (refresh) Refresh();
}

void LTableView::InsertCols(TableIndexT count, TableIndexT afterCol, const void* data, UInt32 dataSize, bool refresh) {
  afterCol = std::min(afterCol, mCols);
  const UInt8* bytes = static_cast<const UInt8*>(data);
  std::vector<UInt8> cell = data != nullptr ? std::vector<UInt8>(bytes, bytes + dataSize) : std::vector<UInt8>();
  // With no rows only mCols grows; rows inserted later get that many cells.
  for (auto& row : mCells) row.insert(row.begin() + afterCol, count, cell);
  mCols += count;
  if (!mSelected.IsNullCell() && mSelected.col > afterCol) mSelected.col += count;
  AdjustImage();
  if (refresh) Refresh();
}

void LTableView::RemoveRows(TableIndexT count, TableIndexT fromRow, bool refresh) {
  // Rows are counted from 1, so fromRow 0 or one past the end removes nothing.
  if (fromRow == 0 || fromRow > mRows) return;
  // The count is capped at the rows remaining; with 10 rows, fromRow 8 and count 5 remove rows 8
  // to 10.
  count = std::min(count, mRows - fromRow + 1);
  mCells.erase(mCells.begin() + (fromRow - 1), mCells.begin() + (fromRow - 1 + count));
  mRows -= count;
  // A selection inside the removed rows is cleared; one below them moves up by count.
  if (mSelected.row >= fromRow && mSelected.row < fromRow + count) {
    mSelected = {};
  } else if (mSelected.row >= fromRow + count) {
    mSelected.row -= count;
  }
  AdjustImage();
  if (refresh) Refresh();
}

bool LTableView::IsValidCell(const STableCell& cell) const {
  return cell.row >= 1 && cell.row <= mRows && cell.col >= 1 && cell.col <= mCols;
}

// CellAt does no bounds check, so callers validate the cell first.
std::vector<UInt8>& LTableView::CellAt(const STableCell& cell) { return mCells[cell.row - 1][cell.col - 1]; }
const std::vector<UInt8>& LTableView::CellAt(const STableCell& cell) const {
  return mCells[cell.row - 1][cell.col - 1];
}

void LTableView::SetCellData(const STableCell& cell, const void* data, UInt32 dataSize) {
  if (!IsValidCell(cell)) return;
  const UInt8* bytes = static_cast<const UInt8*>(data);
  // A null data pointer empties the cell whatever dataSize says.
  CellAt(cell).assign(bytes, bytes + (data != nullptr ? dataSize : 0));
  Rect rect;
  // Only this cell's rectangle is invalidated, and only when it fits in port coordinates and the
  // table is in a window.
  if (GetCellRect(cell, rect) && GetMacWindow() != nullptr) InvalWindowRect(GetMacWindow(), &rect);
}

void LTableView::GetCellData(const STableCell& cell, void* buffer, UInt32& ioSize) const {
  if (!IsValidCell(cell)) {
    ioSize = 0;
    return;
  }
  const std::vector<UInt8>& data = CellAt(cell);
  // At most ioSize bytes are copied, then ioSize is set to the cell's full size, so a null buffer
  // just asks for the size; invalid cells give 0.
  if (buffer != nullptr) std::memcpy(buffer, data.data(), std::min<std::size_t>(ioSize, data.size()));
  ioSize = UInt32(data.size());
}

void LTableView::SetColWidth(SInt16 width) {
  mColWidth = std::max<SInt16>(width, 1);
  AdjustImage();
  Refresh();
}

bool LTableView::GetCellRect(const STableCell& cell, Rect& outRect) const {
  if (!IsValidCell(cell)) return false;
  SInt32 h;
  SInt32 v;
  GetPortOrigin(h, v);
  SInt32 left = h + SInt32(cell.col - 1) * mColWidth;
  SInt32 top = v + SInt32(cell.row - 1) * mRowHeight;
  // A cell whose rectangle would leave the 16-bit port range has no rectangle, and DrawSelf skips
  // it.
  if (left < -32768 || top < -32768 || left + mColWidth > 32767 || top + mRowHeight > 32767) return false;
  outRect = {SInt16(top), SInt16(left), SInt16(top + mRowHeight), SInt16(left + mColWidth)};
  return true;
}

STableCell LTableView::GetCellHitBy(Point portPoint) const {
  SInt32 h;
  SInt32 v;
  GetPortOrigin(h, v);
  SInt32 dh = portPoint.h - h;
  SInt32 dv = portPoint.v - v;
  // Points above or left of the image origin hit no cell.
  if (dh < 0 || dv < 0) return {};
  // Example: with a row height of 20, a point 45 pixels below the origin falls in row 45 / 20 + 1,
  // which is 3.
  STableCell cell{TableIndexT(dv / mRowHeight + 1), TableIndexT(dh / mColWidth + 1)};
  return IsValidCell(cell) ? cell : STableCell{};
}

void LTableView::SelectCell(const STableCell& cell) {
  STableCell chosen = IsValidCell(cell) ? cell : STableCell{};
  // Invalid cells select the null cell; choosing the current selection again neither refreshes nor
  // broadcasts.
  if (chosen == mSelected) return;
  mSelected = chosen;
  Refresh();
  if (mSelectionMessage != msg_Nothing) BroadcastMessage(mSelectionMessage, this);
}

void LTableView::UnselectAllCells() { SelectCell({}); }

void LTableView::DrawSelf() {
  Rect frame;
  if (!CalcPortFrameRect(frame)) return;
  EraseRect(&frame);
  for (TableIndexT row = 1; row <= mRows; ++row) {
    for (TableIndexT col = 1; col <= mCols; ++col) {
      Rect cellRect;
      Rect visible;
      if (!GetCellRect({row, col}, cellRect) || !SectRect(&cellRect, &frame, &visible)) continue;
      DrawCell({row, col}, cellRect);
      // The selection is shown by inverting the visible part of the cell after DrawCell has drawn
      // it.
      if (STableCell{row, col} == mSelected) InvertRect(&visible);
    }
  }
}

void LTableView::DrawCell(const STableCell& cell, const Rect& cellRect) {
  static_cast<void>(cell);
  static_cast<void>(cellRect);
}

void LTableView::ClickSelf(const SMouseDownEvent& event) {
  STableCell cell = GetCellHitBy(event.whereLocal);
  if (cell.IsNullCell()) return;
  // A second click on the same cell within kDoubleClickTicks counts as a double click; the stored
  // cell is then cleared, so a third click starts over as a single one.
  bool second = cell == mLastClickCell && event.macEvent.when - mLastClickTicks <= kDoubleClickTicks;
  mLastClickCell = second ? STableCell{} : cell;
  mLastClickTicks = event.macEvent.when;
  ClickCell(cell, event, second ? 2 : 1);
}

void LTableView::ClickCell(const STableCell& cell, const SMouseDownEvent& event, int clickCount) {
  static_cast<void>(event);
  static_cast<void>(clickCount);
  SelectCell(cell);
}
