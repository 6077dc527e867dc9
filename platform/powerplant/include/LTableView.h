// A table: rows and columns of cells of equal size, each holding a few bytes
// of data; one selected cell; a double click on a cell is told to
// ClickCell with its second click.
#pragma once

#include <vector>

#include "LBroadcaster.h"
#include "LView.h"
#include "STableCell.h"

// The longest a second click may follow the first on the same cell.
constexpr UInt32 kDoubleClickTicks = 30;

class LTableView : public LView, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("tabv");

  // LView's records, then row height s16, column width s16, selection
  // message s32 (told with the table when the selection changes; 0: none).
  explicit LTableView(LStream* stream);

  void GetTableSize(TableIndexT& rows, TableIndexT& cols) const;
  // Rows after `afterRow` (0: at the top), each cell holding `data`.
  void InsertRows(TableIndexT count, TableIndexT afterRow, const void* data, UInt32 dataSize, bool refresh);
  void InsertCols(TableIndexT count, TableIndexT afterCol, const void* data, UInt32 dataSize, bool refresh);
  void RemoveRows(TableIndexT count, TableIndexT fromRow, bool refresh);
  bool IsValidCell(const STableCell& cell) const;
  void SetCellData(const STableCell& cell, const void* data, UInt32 dataSize);
  // Copies at most ioSize bytes; answers the cell's size in ioSize.
  void GetCellData(const STableCell& cell, void* buffer, UInt32& ioSize) const;

  SInt16 GetRowHeight() const { return mRowHeight; }
  SInt16 GetColWidth() const { return mColWidth; }
  void SetColWidth(SInt16 width);
  // The cell's rectangle in port coordinates.
  bool GetCellRect(const STableCell& cell, Rect& outRect) const;
  // The cell under a port point, or the null cell.
  STableCell GetCellHitBy(Point portPoint) const;

  STableCell GetSelectedCell() const { return mSelected; }
  virtual void SelectCell(const STableCell& cell);
  void UnselectAllCells();

 protected:
  LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 rowHeight, SInt16 colWidth);
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  // A click on a cell; `clickCount` is 2 for the second click of a double
  // click. Selects the cell.
  virtual void ClickCell(const STableCell& cell, const SMouseDownEvent& event, int clickCount);
  virtual void DrawCell(const STableCell& cell, const Rect& cellRect);

 private:
  void AdjustImage();
  std::vector<UInt8>& CellAt(const STableCell& cell);
  const std::vector<UInt8>& CellAt(const STableCell& cell) const;

  SInt16 mRowHeight = 16;
  SInt16 mColWidth = 100;
  MessageT mSelectionMessage = msg_Nothing;
  TableIndexT mRows = 0;
  TableIndexT mCols = 0;
  std::vector<std::vector<std::vector<UInt8>>> mCells;  // by row, then column
  STableCell mSelected;
  STableCell mLastClickCell;
  UInt32 mLastClickTicks = 0;
};
