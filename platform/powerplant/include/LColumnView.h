// A table of one column as wide as the view, whose double click tells the
// listeners its double-click message with the column as parameter.
#pragma once

#include "LTableView.h"

class LColumnView : public LTableView {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("colv");

  // LTableView's records, then the double-click message s32 (0: none).
  explicit LColumnView(LStream* stream);

  MessageT GetDoubleClickMessage() const { return mDoubleClickMessage; }
  void SetDoubleClickMessage(MessageT message) { mDoubleClickMessage = message; }
  void ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) override;

 protected:
  void ClickCell(const STableCell& cell, const SMouseDownEvent& event, int clickCount) override;

 private:
  MessageT mDoubleClickMessage = msg_Nothing;
};
