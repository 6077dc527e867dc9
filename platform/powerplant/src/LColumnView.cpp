/*
 * Table view that keeps a single column sized to the frame and broadcasts a message read from the
 * stream when a cell is double-clicked.
 */
#include "LColumnView.h"

#include "LStream.h"

// One column, as wide as the frame.
LColumnView::LColumnView(LStream* stream) : LTableView(stream) {
  *stream >> mDoubleClickMessage;
  SInt16 width;
  SInt16 height;
  GetFrameSize(width, height);
  SetColWidth(width);
  InsertCols(1, 0, nullptr, 0, false);
}

void LColumnView::ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) {
  // The base resize runs first, and the frame is then read again so that the column width follows
  // the new size.
  LTableView::ResizeFrameBy(dWidth, dHeight, refresh);
  SInt16 width;
  SInt16 height;
  GetFrameSize(width, height);
  SetColWidth(width);
}

void LColumnView::ClickCell(const STableCell& cell, const SMouseDownEvent& event, int clickCount) {
  LTableView::ClickCell(cell, event, clickCount);
  // msg_Nothing turns the double-click broadcast off. The view itself is passed as the parameter.
  if (clickCount == 2 && mDoubleClickMessage != msg_Nothing) BroadcastMessage(mDoubleClickMessage, this);
}
