/*
 * Erases the box, then wraps the text to the box's width and draws it clipped to the box in the
 * current port's font, rows one font line height apart.
 */
#include "Layout.h"
#include "TextEdit.h"
#include "platform/quickdraw/ClipScope.h"

void TETextBox(const void* text, long length, const Rect* box, short just) {
  if (!box) return;
  std::string_view chars(static_cast<const char*>(text), text && length > 0 ? std::size_t(length) : 0);
  EraseRect(box);
  platform::quickdraw::ClipScope clip(*box);
  FontInfo info;
  GetFontInfo(&info);
  auto starts = platform::textedit::wrapLines(chars, box->right - box->left);
  platform::textedit::drawLines(chars, starts, *box, info.ascent + info.descent + info.leading, info.ascent, just);
}
