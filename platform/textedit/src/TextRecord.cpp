/*
 * Holds the shared workings of TextEdit records: finding the TextRecord behind a handle and
 * viewing its text. It also switches to the record's port and font, rewraps after edits and sets
 * the selection. replaceRange writes the handle, then wraps, then selects, so lines and caret
 * always follow the new text.
 */
#include "TextRecord.h"

#include <algorithm>

#include "Layout.h"
#include "MacMemory.h"
#include "OSUtils.h"

namespace platform::textedit {

TextRecord& recordOf(TEHandle hTE) { return *reinterpret_cast<TextRecord*>(*hTE); }

std::string_view textOf(const TextRecord& r) {
  // Empty text is returned without dereferencing the handle.
  if (r.rec.teLength == 0) return {};
  return {*r.rec.hText, std::size_t(r.rec.teLength)};
}

RecordPort::RecordPort(const TERec& rec) : port_(rec.inPort) {
  // The previous port is saved before switching, and the new port's font before the record's font
  // replaces it; the destructor undoes both.
  GetPort(&saved_);
  SetPort(port_);
  font_ = GetPortTextFont(port_);
  face_ = GetPortTextFace(port_);
  size_ = GetPortTextSize(port_);
  TextFont(rec.txFont);
  TextFace(rec.txFace);
  TextSize(rec.txSize);
}

RecordPort::~RecordPort() {
  TextFont(font_);
  TextFace(face_);
  TextSize(size_);
  SetPort(saved_);
}

void wrap(TextRecord& r) {
  RecordPort port(r.rec);
  // Lines wrap to the destination rectangle's width, not the view's.
  r.lineStarts = wrapLines(textOf(r), r.rec.destRect.right - r.rec.destRect.left);
  r.rec.nLines = short(r.lineStarts.size());
}

void replaceRange(TextRecord& r, std::size_t start, std::size_t end, std::string_view chars) {
  std::string text(textOf(r));
  end = std::min(end, text.size());
  // Out-of-range offsets clamp, so an end past the text appends.
  start = std::min(start, end);
  // Room left after removing the replaced range: kTEMaxLength minus the characters that remain.
  std::size_t room = std::size_t(kTEMaxLength) - (text.size() - (end - start));
  chars = chars.substr(0, std::min(chars.size(), room));
  text.replace(start, end - start, chars);
  SetHandleSize(r.rec.hText, Size(text.size()));
  std::copy(text.begin(), text.end(), *r.rec.hText);
  r.rec.teLength = short(text.size());
  wrap(r);
  // Collapses the selection just after the inserted characters.
  select(r, long(start + chars.size()), long(start + chars.size()));
}

void select(TextRecord& r, long start, long end) {
  start = std::clamp<long>(start, 0, r.rec.teLength);
  end = std::clamp<long>(end, 0, r.rec.teLength);
  // A reversed range is reordered, so selStart never exceeds selEnd.
  if (start > end) std::swap(start, end);
  r.rec.selStart = short(start);
  r.rec.selEnd = short(end);
  r.caretShown = true;
  r.lastBlink = TickCount();
}

}  // namespace platform::textedit
