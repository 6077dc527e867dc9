/*
 * Shows a TextEdit record inside a scrolling view. Text that comes from a resource or a setter is
 * held in mPendingText until the view's window exists. TextEdit() then creates the record and
 * moves the text into it. After any change to text, image, scroll or frame, AlignTextToImage moves
 * the record's rectangles to the port origin and sizes the image to the laid-out text. Key
 * presses, clicks and target changes reach TextEdit only when the view's attributes allow them.
 */
#include "LTextEditView.h"

#include <algorithm>

#include "LStream.h"
#include "MacMemory.h"
#include "Resources.h"
#include "UTextTraits.h"
#include "platform/textedit/Lines.h"

namespace {

// Far beyond any frame, yet clear of 16-bit coordinates after scrolling.
constexpr SInt32 kLongestExtent = 32767 / 2;

}  // namespace

LTextEditView::LTextEditView(LStream* stream) : LView(stream) {
  ResIDT textID;
  *stream >> mAttributes >> mTextTraitsID >> textID;
  SInt32 imageHeight;
  // Keeps the stream's image width; each layout later raises it to at least the frame width.
  GetImageSize(mGivenImageWidth, imageHeight);
  // A textID of 0 means the view starts without text.
  Handle text = textID != 0 ? GetResource(FOUR_CHAR_CODE("TEXT"), textID) : nullptr;
  // The resource text waits here until the record exists.
  if (text != nullptr) mPendingText.assign(*text, std::size_t(GetHandleSize(text)));
}

LTextEditView::~LTextEditView() {
  if (mTextEdit != nullptr) TEDispose(mTextEdit);
}

// TextEdit records belong to a port: the record is made once the view is in
// a window, with the text given before.
TEHandle LTextEditView::TextEdit() {
  if (mTextEdit != nullptr) return mTextEdit;
  WindowRef window = GetMacWindow();
  // With no window yet there is no record, so callers fall back to mPendingText.
  if (window == nullptr) return nullptr;
  GrafPtr saved;
  GetPort(&saved);
  // TENew binds the record to the current port, so the window's port is set for the call and the
  // previous port restored afterwards.
  SetPortWindowPort(window);
  // Placeholders only; AlignTextToImage sets the real rectangles.
  Rect empty{0, 0, 0, 0};
  mTextEdit = TENew(&empty, &empty);
  SetPort(saved);
  if (mTextEdit == nullptr) return nullptr;
  TESetText(mPendingText.data(), SInt32(mPendingText.size()), mTextEdit);
  // Cleared so that from now on GetText reads from the record.
  mPendingText.clear();
  AlignTextToImage();
  return mTextEdit;
}

// The record draws in the window's port with the view's traits, its
// destination the image and its view the frame. Without word wrap the lines
// are first laid out unbounded, so that only returns end them, and the image
// takes the widest one's width.
void LTextEditView::AlignTextToImage() {
  WindowRef window = GetMacWindow();
  Rect frame;
  // Nothing is aligned before both the record and the window exist, or when CalcPortFrameRect
  // fails.
  if (mTextEdit == nullptr || window == nullptr || !CalcPortFrameRect(frame)) return;
  TERec& record = **mTextEdit;
  record.inPort = GetWindowPort(window);
  // The traits are reloaded on every call.
  TextTraitsRecord traits = UTextTraits::LoadTextTraits(mTextTraitsID);
  record.txFont = traits.fontNumber;
  record.txSize = traits.size;
  record.txFace = traits.style;
  SInt32 originH;
  SInt32 originV;
  GetPortOrigin(originH, originV);
  SInt16 width;
  SInt16 height;
  GetFrameSize(width, height);
  // The text width is at least the frame's width and at most kLongestExtent: a given width of 100
  // in a 300-wide frame becomes 300.
  SInt32 textWidth = std::clamp<SInt32>(mGivenImageWidth, width, kLongestExtent);
  record.viewRect = frame;
  TESetAlignment(traits.justification, mTextEdit);
  const auto layOut = [&](SInt32 lineWidth) {
    // destRect starts at the port origin, so scrolling moves the text. It is kLongestExtent tall
    // and reaches to the further of the frame's right edge and lineWidth past the origin.
    record.destRect = {SInt16(originV), SInt16(originH), SInt16(originV + kLongestExtent),
                       SInt16(std::max<SInt32>(frame.right, originH + lineWidth))};
    TECalText(mTextEdit);
  };
  if (!HasAttribute(textAttr_WordWrap)) {
    layOut(kLongestExtent);
    // widestLine measures the unbounded layout; the final width is the wider of that and the
    // frame-bounded width.
    textWidth = std::max<SInt32>(textWidth, platform::textedit::widestLine(mTextEdit));
  }
  layOut(textWidth);
  // The image height is the line count times the line height, so 12 lines at 16 give 192. LView's
  // version is called directly so that mGivenImageWidth is not overwritten and this method is not
  // re-entered.
  LView::ResizeImageTo(textWidth, SInt32(record.nLines) * record.lineHeight, false);
}

void LTextEditView::SetTextPtr(const void* text, SInt32 length) {
  // A negative length becomes 0, and a longer one stops at kTEMaxLength.
  length = std::clamp<SInt32>(length, 0, kTEMaxLength);
  if (TEHandle record = TextEdit()) {
    TESetText(text, length, record);
    AlignTextToImage();
    Refresh();
  } else {
    mPendingText.assign(static_cast<const char*>(text), std::size_t(length));
  }
}

void LTextEditView::Insert(const void* text, SInt32 length) {
  TEHandle record = TextEdit();
  if (record == nullptr) {
    // A negative length appends nothing.
    mPendingText.append(static_cast<const char*>(text), std::size_t(std::max<SInt32>(length, 0)));
    return;
  }
  TEInsert(text, std::clamp<SInt32>(length, 0, kTEMaxLength), record);
  AlignTextToImage();
  Refresh();
}

std::string LTextEditView::GetText() const {
  // Before the record exists, the pending text is the view's text.
  if (mTextEdit == nullptr) return mPendingText;
  const TERec& record = **mTextEdit;
  if (record.hText == nullptr || record.teLength <= 0) return {};
  return std::string(*record.hText, std::size_t(record.teLength));
}

bool LTextEditView::HandleKeyPress(const EventRecord& keyEvent) {
  unsigned char character = UInt8(keyEvent.message & charCodeMask);
  // Tab, enter, escape and command-key combinations go up the commander chain instead of into the
  // text.
  bool passesUp = character == 0x09 || character == 0x03 || character == 0x1B || (keyEvent.modifiers & cmdKey) != 0;
  if (!HasAttribute(textAttr_Editable) || passesUp) return LCommander::HandleKeyPress(keyEvent);
  // Returns false when there is no record or focusing fails, so the key counts as unhandled.
  if (TextEdit() == nullptr || !FocusDraw()) return false;
  TEKey(CharParameter(character), mTextEdit);
  // Typing can add or widen lines, so the image is realigned.
  AlignTextToImage();
  return true;
}

void LTextEditView::ResizeImageTo(SInt32 width, SInt32 height, bool refresh) {
  // Remembered so that later layouts start from this width.
  mGivenImageWidth = width;
  LView::ResizeImageTo(width, height, refresh);
  AlignTextToImage();
}

void LTextEditView::ScrollImageBy(SInt32 dh, SInt32 dv, bool refresh) {
  LView::ScrollImageBy(dh, dv, refresh);
  // The port origin moved, so destRect has to follow it.
  AlignTextToImage();
}

void LTextEditView::ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, bool refresh) {
  LView::ResizeFrameBy(dWidth, dHeight, refresh);
  AlignTextToImage();
}

void LTextEditView::DrawSelf() {
  Rect frame;
  if (TextEdit() == nullptr || !CalcPortFrameRect(frame)) return;
  // Realigned before drawing so that the rectangles match the current frame and scroll.
  AlignTextToImage();
  EraseRect(&frame);
  UTextTraits::SetPortTextTraits(mTextTraitsID);
  TEUpdate(&frame, mTextEdit);
}

void LTextEditView::ClickSelf(const SMouseDownEvent& event) {
  if (!HasAttribute(textAttr_Selectable) && !HasAttribute(textAttr_Editable)) return;
  // The view becomes the target first; if the switch is refused, the click is dropped.
  if (!IsTarget() && !SwitchTarget(this)) return;
  if (TextEdit() == nullptr || !FocusDraw()) return;
  AlignTextToImage();
  // Holding shift extends the selection.
  TEClick(event.whereLocal, (event.macEvent.modifiers & shiftKey) != 0, mTextEdit);
}

bool LTextEditView::AllowBeTarget(LCommander* newTarget) {
  static_cast<void>(newTarget);
  return HasAttribute(textAttr_Selectable) || HasAttribute(textAttr_Editable);
}

void LTextEditView::BeTarget() {
  if (TextEdit() != nullptr && FocusDraw()) TEActivate(mTextEdit);
}

void LTextEditView::DontBeTarget() {
  // Deactivating never creates the record.
  if (mTextEdit != nullptr && FocusDraw()) TEDeactivate(mTextEdit);
}

// Creates the record once the view is built, provided its window exists by then.
void LTextEditView::FinishCreateSelf() { TextEdit(); }
