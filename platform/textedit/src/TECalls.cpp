// Making, filling and showing TextEdit records.
#include <algorithm>
#include <new>

#include "MacMemory.h"
#include "OSUtils.h"
#include "TextRecord.h"

using platform::textedit::recordOf;
using platform::textedit::TextRecord;

namespace {

// Caret blink interval in ticks, given by GetCaretTime and used by TEIdle.
constexpr UInt32 kCaretTicks = 32;

}  // namespace

UInt32 GetCaretTime() { return kCaretTicks; }

TEHandle TENew(const Rect* destRect, const Rect* viewRect) {
  GrafPtr port = nullptr;
  GetPort(&port);
  // A record needs a current port to take its font from and to draw in.
  if (!port || !destRect || !viewRect) return nullptr;
  Handle text = NewHandle(0);
  if (!text) return nullptr;
  auto* r = new (std::nothrow) TextRecord{};
  if (!r) {
    // Frees the text handle so a failed record allocation leaks nothing.
    DisposeHandle(text);
    return nullptr;
  }
  // The returned handle is &master and master holds &rec, the TextRecord's first member, so
  // recordOf can turn the handle back into the TextRecord.
  r->master = &r->rec;
  TERec& rec = r->rec;
  rec.destRect = *destRect;
  rec.viewRect = *viewRect;
  rec.hText = text;
  rec.inPort = port;
  rec.txFont = GetPortTextFont(port);
  rec.txFace = GetPortTextFace(port);
  rec.txSize = GetPortTextSize(port);
  rec.just = teFlushDefault;
  // One line to match the single empty line that lineStarts starts with.
  rec.nLines = 1;
  FontInfo info;
  GetFontInfo(&info);
  rec.fontAscent = info.ascent;
  rec.lineHeight = short(info.ascent + info.descent + info.leading);
  return &r->master;
}

void TEDispose(TEHandle hTE) {
  if (!hTE) return;
  TextRecord* r = &recordOf(hTE);
  DisposeHandle(r->rec.hText);
  // Frees rec and master together, so the handle is dangling afterwards.
  delete r;
}

void TESetText(const void* text, long length, TEHandle hTE) {
  auto& r = recordOf(hTE);
  // A null pointer or negative length counts as empty text.
  std::string_view chars(static_cast<const char*>(text), text ? std::size_t(std::max<long>(length, 0)) : 0);
  // Replacing the whole text leaves the caret after the new characters.
  replaceRange(r, 0, std::size_t(r.rec.teLength), chars);
}

CharsHandle TEGetText(TEHandle hTE) { return recordOf(hTE).rec.hText; }

void TESetSelect(long selStart, long selEnd, TEHandle hTE) {
  auto& r = recordOf(hTE);
  select(r, selStart, selEnd);
  drawAll(r);
}

void TEActivate(TEHandle hTE) {
  auto& r = recordOf(hTE);
  r.rec.active = 1;
  // Clamps the kept selection again and restarts the blink with the caret shown.
  select(r, r.rec.selStart, r.rec.selEnd);
  drawAll(r);
}

void TEDeactivate(TEHandle hTE) {
  auto& r = recordOf(hTE);
  r.rec.active = 0;
  drawAll(r);
}

void TEIdle(TEHandle hTE) {
  auto& r = recordOf(hTE);
  // Only an active, collapsed selection blinks.
  if (!r.rec.active || r.rec.selStart != r.rec.selEnd) return;
  UInt32 now = TickCount();
  // Unsigned subtraction still gives the right interval after TickCount wraps around.
  if (now - r.lastBlink < kCaretTicks) return;
  r.caretShown = !r.caretShown;
  r.lastBlink = now;
  drawAll(r);
}

void TEUpdate(const Rect* rUpdate, TEHandle hTE) {
  auto& r = recordOf(hTE);
  // Without an update rectangle the whole view is drawn.
  draw(r, rUpdate ? *rUpdate : r.rec.viewRect);
}

// Stores only; the new alignment appears at the next draw.
void TESetAlignment(short just, TEHandle hTE) { recordOf(hTE).rec.just = just; }

void TECalText(TEHandle hTE) { wrap(recordOf(hTE)); }

short TEGetLineStart(short line, TEHandle hTE) {
  auto& r = recordOf(hTE);
  // Lines out of range clamp: a negative line gives 0, one past the last gives teLength.
  if (line < 0) return 0;
  if (std::size_t(line) >= r.lineStarts.size()) return r.rec.teLength;
  return r.lineStarts[std::size_t(line)];
}
