// Drawing a record: its lines, the selection (inverted) and the caret.
#include <algorithm>

#include "Layout.h"
#include "TextRecord.h"
#include "platform/quickdraw/ClipScope.h"

namespace platform::textedit {

std::size_t lineOf(const TextRecord& r, short offset) {
  auto after = std::upper_bound(r.lineStarts.begin(), r.lineStarts.end(), offset);
  return std::size_t(after - r.lineStarts.begin()) - 1;
}

namespace {

// Inverts one band per selected line. The first band starts at selStart's x, the last ends at
// selEnd's x, and lines between span destRect's full width.
void highlight(TextRecord& r) {
  std::size_t first = lineOf(r, r.rec.selStart);
  std::size_t last = lineOf(r, r.rec.selEnd);
  for (std::size_t line = first; line <= last; ++line) {
    short top = short(r.rec.destRect.top + int(line) * r.rec.lineHeight);
    short left = line == first ? TEGetPoint(r.rec.selStart, &r.master).h : r.rec.destRect.left;
    short right = line == last ? TEGetPoint(r.rec.selEnd, &r.master).h : r.rec.destRect.right;
    Rect band = {top, left, short(top + r.rec.lineHeight), right};
    InvertRect(&band);
  }
}

void drawCaret(TextRecord& r) {
  Point at = TEGetPoint(r.rec.selStart, &r.master);
  PenNormal();
  // The caret runs from the line's top (the baseline minus the ascent) down lineHeight pixels.
  MoveTo(at.h, short(at.v - r.rec.fontAscent));
  LineTo(at.h, short(at.v - r.rec.fontAscent + r.rec.lineHeight - 1));
}

}  // namespace

void draw(TextRecord& r, const Rect& limit) {
  RecordPort port(r.rec);
  Rect area;
  // Nothing is drawn when `limit` misses the view rectangle. Otherwise erasing and drawing are
  // clipped to the overlap.
  if (!SectRect(&r.rec.viewRect, &limit, &area)) return;
  quickdraw::ClipScope clip(area);
  EraseRect(&area);
  drawLines(textOf(r), r.lineStarts, r.rec.destRect, r.rec.lineHeight, r.rec.fontAscent, r.rec.just);
  // The selection shows only while the record is active. A non-empty selection is inverted; an
  // empty one draws the caret only in a blink phase when caretShown is set.
  if (r.rec.active && r.rec.selStart != r.rec.selEnd) highlight(r);
  if (r.rec.active && r.rec.selStart == r.rec.selEnd && r.caretShown) drawCaret(r);
}

void drawAll(TextRecord& r) { draw(r, r.rec.viewRect); }

}  // namespace platform::textedit

using platform::textedit::recordOf;
using platform::textedit::RecordPort;

short TEGetOffset(Point pt, TEHandle hTE) {
  auto& r = recordOf(hTE);
  RecordPort port(r.rec);
  // The max keeps the division away from zero. With top 10, lineHeight 12 and pt.v 35, the row is
  // 2.
  int row = (pt.v - r.rec.destRect.top) / std::max<int>(r.rec.lineHeight, 1);
  // Division truncates toward zero, so a point just above the top would give 0 anyway; this
  // catches points further above. Points below the last line are clamped to it.
  if (pt.v < r.rec.destRect.top) row = 0;
  std::size_t line = std::size_t(std::clamp<int>(row, 0, int(r.lineStarts.size()) - 1));
  std::string_view chars = platform::textedit::lineText(textOf(r), r.lineStarts, line);
  short width = TextWidth(chars.data(), 0, short(chars.size()));
  int x = platform::textedit::alignedLeft(width, r.rec.destRect.left, r.rec.destRect.right, r.rec.just);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    int w = CharWidth(static_cast<unsigned char>(chars[i]));
    // Each character is split at its midpoint, and the point falls in the gap it is nearer. With x
    // 10, width 6 and pt.h 12, 12 < 13 gives the offset before character i.
    if (pt.h < x + w / 2) return short(r.lineStarts[line] + short(i));
    x += w;
  }
  // A point right of every midpoint gives the line's end.
  return short(r.lineStarts[line] + short(chars.size()));
}

Point TEGetPoint(short offset, TEHandle hTE) {
  auto& r = recordOf(hTE);
  RecordPort port(r.rec);
  // Offsets outside 0...teLength are pulled in first.
  offset = std::clamp<short>(offset, 0, r.rec.teLength);
  std::size_t line = platform::textedit::lineOf(r, offset);
  std::string_view text = textOf(r);
  std::string_view chars = platform::textedit::lineText(text, r.lineStarts, line);
  short width = TextWidth(chars.data(), 0, short(chars.size()));
  int left = platform::textedit::alignedLeft(width, r.rec.destRect.left, r.rec.destRect.right, r.rec.just);
  short before = short(offset - r.lineStarts[line]);
  Point at;
  // The min keeps `before` within the line's characters as lineText returns them.
  at.h = short(left + TextWidth(chars.data(), 0, std::min<short>(before, short(chars.size()))));
  // v is the baseline: the line's top plus the ascent.
  at.v = short(r.rec.destRect.top + int(line) * r.rec.lineHeight + r.rec.fontAscent);
  return at;
}
