// Editing a record: keys, clicks and the scrap.
#include <string>

#include "Events.h"
#include "TextRecord.h"
#include "platform/textedit/Scrap.h"

using platform::textedit::recordOf;
using platform::textedit::TextRecord;

namespace {

enum : unsigned char {
  kBackspace = 8,
  kReturn = 13,
  kLeftArrow = 28,
  kRightArrow = 29,
  kUpArrow = 30,
  kDownArrow = 31,
  kForwardDelete = 127,
};

void replaceSelection(TextRecord& r, std::string_view chars) {
  replaceRange(r, std::size_t(r.rec.selStart), std::size_t(r.rec.selEnd), chars);
}

// The caret one line up or down from where it is, at the same height.
short verticalMove(TextRecord& r, int lines) {
  // TEGetPoint gives the baseline, so subtracting the ascent moves to the line's top before the
  // shift by whole lines.
  Point at = TEGetPoint(r.rec.selStart, &r.master);
  at.v = short(at.v - r.rec.fontAscent + lines * r.rec.lineHeight);
  // Moving above the first line goes to offset 0.
  if (at.v < r.rec.destRect.top) return 0;
  // Moving down from the last line goes to the end of the text.
  if (lines > 0 && r.lineStarts.size() <= platform::textedit::lineOf(r, r.rec.selStart) + 1) return r.rec.teLength;
  return TEGetOffset(at, &r.master);
}

// Where the caret goes for an arrow key; a selection collapses to its side.
long arrowTarget(TextRecord& r, unsigned char key) {
  bool collapsed = r.rec.selStart == r.rec.selEnd;
  switch (key) {
    case kLeftArrow:
      return collapsed ? r.rec.selStart - 1 : r.rec.selStart;
    case kRightArrow:
      return collapsed ? r.rec.selEnd + 1 : r.rec.selEnd;
    case kUpArrow:
      return verticalMove(r, -1);
    default:
      return verticalMove(r, 1);
  }
}

}  // namespace

void TEKey(CharParameter key, TEHandle hTE) {
  auto& r = recordOf(hTE);
  // Only the key's low byte counts.
  auto c = static_cast<unsigned char>(key & 0xFF);
  bool collapsed = r.rec.selStart == r.rec.selEnd;
  if (c == kBackspace) {
    // On a caret, Backspace first widens the selection one character back so that replacing it
    // deletes that character. At offset 0 there is nothing to delete.
    if (collapsed && r.rec.selStart > 0) --r.rec.selStart;
    replaceSelection(r, {});
  } else if (c == kForwardDelete) {
    if (collapsed && r.rec.selEnd < r.rec.teLength) ++r.rec.selEnd;
    replaceSelection(r, {});
  } else if (c >= kLeftArrow && c <= kDownArrow) {
    long to = arrowTarget(r, c);
    select(r, to, to);
  } else if (c == kReturn || c >= 0x20) {
    char ch = char(c);
    replaceSelection(r, {&ch, 1});
  } else {
    return;
  }
  drawAll(r);
}

void TEClick(Point pt, Boolean extend, TEHandle hTE) {
  auto& r = recordOf(hTE);
  short at = TEGetOffset(pt, hTE);
  // The end that stays while the mouse drags the other.
  short anchor = at;
  // Extending past the selection keeps selStart and extending before it keeps selEnd; a click
  // inside keeps selStart. With a selection of 4..9, a click at 12 anchors 4, at 2 anchors 9, and
  // at 6 anchors 4.
  if (extend) anchor = at >= r.rec.selEnd ? r.rec.selStart : at <= r.rec.selStart ? r.rec.selEnd : r.rec.selStart;
  select(r, anchor, at);
  drawAll(r);
  // Follows the mouse until the button comes up, and once more where it came up.
  bool down = true;
  while (down) {
    // WaitMouseUp turns false once the button is released, and the body still runs that once to
    // apply where it came up.
    down = WaitMouseUp();
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetMouse gives local coordinates of the current port, so the record's port is made current
    // just for that call.
    SetPort(r.rec.inPort);
    Point mouse;
    GetMouse(&mouse);
    SetPort(saved);
    short now = TEGetOffset(mouse, hTE);
    // A move within the same character gap does not redraw.
    if (now == at) continue;
    at = now;
    select(r, anchor, at);
    drawAll(r);
  }
}

void TEDelete(TEHandle hTE) {
  auto& r = recordOf(hTE);
  replaceSelection(r, {});
  drawAll(r);
}

void TEInsert(const void* text, long length, TEHandle hTE) {
  auto& r = recordOf(hTE);
  // A null text or a length of 0 or less changes nothing and does not redraw.
  if (!text || length <= 0) return;
  replaceRange(r, std::size_t(r.rec.selStart), std::size_t(r.rec.selStart),
               {static_cast<const char*>(text), std::size_t(length)});
  drawAll(r);
}

void TECopy(TEHandle hTE) {
  auto& r = recordOf(hTE);
  // An empty selection puts an empty string in the scrap.
  platform::textedit::setScrapText(
      textOf(r).substr(std::size_t(r.rec.selStart), std::size_t(r.rec.selEnd - r.rec.selStart)));
}

void TECut(TEHandle hTE) {
  // The copy must come first, because the delete removes the selection it reads.
  TECopy(hTE);
  TEDelete(hTE);
}

void TEPaste(TEHandle hTE) {
  auto& r = recordOf(hTE);
  std::string chars = platform::textedit::scrapText();
  replaceSelection(r, chars);
  drawAll(r);
}
