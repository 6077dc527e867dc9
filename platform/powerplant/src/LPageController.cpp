/*
 * A view that draws a row of equal-width page buttons from a list of titles and tracks the chosen
 * one by a 1-based index, with 0 meaning no page. Titles come from an STR# resource named in the
 * stream or from AddPageButton. GetPageButtonRect divides the frame among them, and both DrawSelf
 * and ClickSelf use it. SetValue changes the choice, refreshes and broadcasts the new page number.
 */
#include "LPageController.h"

#include "LDataStream.h"
#include "LException.h"
#include "Resources.h"
#include "TextEdit.h"
#include "UTextDrawing.h"

LPageController::LPageController(LStream* stream) : LView(stream) {
  ResIDT titlesID;
  UInt16 initial;
  *stream >> mValueMessage >> titlesID >> initial;
  // A titles ID of 0 skips the resource lookup and leaves the list empty.
  Handle titles = titlesID != 0 ? GetResource(FOUR_CHAR_CODE("STR#"), titlesID) : nullptr;
  if (titles != nullptr) {
    LDataStream list(titles);
    UInt16 count = 0;
    try {
      list >> count;
      for (UInt16 i = 0; i < count; ++i) mTitles.push_back(list.ReadPString());
    } catch (const LException&) {
      // A list shorter than its count gives the titles it holds.
    }
  }
  // An initial index outside 1 to the title count falls back to the first page; with no titles the
  // index is left unchanged.
  if (!mTitles.empty()) mCurrentIndex = initial >= 1 && initial <= mTitles.size() ? initial : 1;
}

void LPageController::AddPageButton(const std::string& title) {
  // Titles are cut to 255 characters.
  mTitles.push_back(title.substr(0, 255));
  if (mCurrentIndex == 0) mCurrentIndex = 1;
  Refresh();
}

void LPageController::RemoveAllPageButtons() {
  mTitles.clear();
  mCurrentIndex = 0;
  Refresh();
}

void LPageController::SetValue(SInt32 value) {
  // Out-of-range values and the current page are ignored, so nothing is refreshed or broadcast for
  // them.
  if (value < 1 || value > SInt32(mTitles.size()) || value == mCurrentIndex) return;
  mCurrentIndex = UInt16(value);
  Refresh();
  // The broadcast carries a pointer to a local copy of the page number, valid only during the
  // call.
  SInt32 page = value;
  BroadcastMessage(mValueMessage, &page);
}

bool LPageController::GetPageButtonRect(UInt16 index, Rect& outRect) const {
  Rect frame;
  if (index < 1 || index > mTitles.size() || !CalcPortFrameRect(frame)) return false;
  SInt32 width = frame.right - frame.left;
  SInt32 count = SInt32(mTitles.size());
  outRect = frame;
  // Example: a 100-pixel-wide frame with 3 titles gives edges at 0, 33, 66 and 100, so widths
  // differ by at most one pixel and the last button ends exactly at the right edge.
  outRect.left = SInt16(frame.left + width * (index - 1) / count);
  outRect.right = SInt16(frame.left + width * index / count);
  return true;
}

// Each page a framed button with its title; the chosen one framed twice.
void LPageController::DrawSelf() {
  Rect frame;
  if (!CalcPortFrameRect(frame)) return;
  EraseRect(&frame);
  for (UInt16 index = 1; index <= mTitles.size(); ++index) {
    Rect button;
    GetPageButtonRect(index, button);
    FrameRect(&button);
    if (index == mCurrentIndex) {
      Rect inner = button;
      InsetRect(&inner, 1, 1);
      FrameRect(&inner);
    }
    Rect text = button;
    InsetRect(&text, 3, 2);
    const std::string& title = mTitles[index - 1];
    UTextDrawing::DrawWithJustification(title.data(), SInt32(title.size()), text, teCenter);
  }
}

void LPageController::ClickSelf(const SMouseDownEvent& event) {
  for (UInt16 index = 1; index <= mTitles.size(); ++index) {
    Rect button;
    if (GetPageButtonRect(index, button) && PtInRect(event.whereLocal, &button)) {
      SetValue(index);
      return;
    }
  }
}
