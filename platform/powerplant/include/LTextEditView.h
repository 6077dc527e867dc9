// A view of TextEdit text: selectable, editable when its attributes say so,
// its image as tall as its text so that a scroller can scroll it, and as
// wide as its frame or as the width it was last given, whichever is wider.
// With word wrap lines are laid out over that width; without it they break
// only at returns and the image widens to the widest line as well.
#pragma once

#include <string>

#include "LCommander.h"
#include "LView.h"
#include "TextEdit.h"

enum : UInt16 {
  textAttr_Editable = 1 << 0,
  textAttr_Selectable = 1 << 1,
  textAttr_WordWrap = 1 << 2,
};

class LTextEditView : public LView, public LCommander {
 public:
  static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("txtv");

  // LView's records, then attributes u16, text traits ID s16, 'TEXT'
  // resource ID s16 of the initial text (0: none).
  explicit LTextEditView(LStream* stream);
  ~LTextEditView() override;

  bool HasAttribute(UInt16 attribute) const { return (mAttributes & attribute) != 0; }
  void SetTextPtr(const void* text, SInt32 length);
  // Inserts text at the insertion point, which moves past it.
  void Insert(const void* text, SInt32 length);
  std::string GetText() const;
  // NULL until the view is in a window.
  TEHandle GetMacTEH() const { return mTextEdit; }

  bool HandleKeyPress(const EventRecord& keyEvent) override;
  void ResizeImageTo(SInt32 width, SInt32 height, bool refresh) override;
  void ScrollImageBy(SInt32 dh, SInt32 dv, bool refresh) override;
  void ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) override;

 protected:
  void FinishCreateSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& event) override;
  void BeTarget() override;
  void DontBeTarget() override;
  bool AllowBeTarget(LCommander* newTarget) override;

 private:
  TEHandle TextEdit();
  // Places the text in the frame and the image; sizes the image to the text.
  void AlignTextToImage();

  UInt16 mAttributes = 0;
  SInt32 mGivenImageWidth = 0;  // the record's, then ResizeImageTo's
  ResIDT mTextTraitsID = 0;
  TEHandle mTextEdit = nullptr;
  std::string mPendingText;  // until the record exists
};
