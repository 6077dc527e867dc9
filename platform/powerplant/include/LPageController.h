// A row of page buttons, one per page, added from a string list or at run
// time; choosing one tells the listeners the value message with a pointer
// to the page's index (from 1).
#pragma once

#include <string>
#include <vector>

#include "LBroadcaster.h"
#include "LView.h"

class LPageController : public LView, public LBroadcaster {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("pgct");

  // LView's records, then the value message s32, the STR# of the page
  // titles s16 (0: none; pages are added later), the initial page u16.
  explicit LPageController(LStream* stream);

  void AddPageButton(const std::string& title);
  // Removes every page button; no page is chosen until one is added.
  void RemoveAllPageButtons();
  UInt16 GetPageCount() const { return UInt16(mTitles.size()); }
  const std::string& GetPageTitle(UInt16 index) const { return mTitles.at(index - 1); }
  SInt32 GetValue() const override { return mCurrentIndex; }
  // Chooses page `value` (outside 1...count: ignored) and tells the listeners.
  void SetValue(SInt32 value) override;
  MessageT GetValueMessage() const { return mValueMessage; }
  // The button's rectangle in port coordinates.
  bool GetPageButtonRect(UInt16 index, Rect& outRect) const;

 protected:
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;

 private:
  std::vector<std::string> mTitles;
  UInt16 mCurrentIndex = 0;
  MessageT mValueMessage = msg_Nothing;
};
