// Text in the current port: traits, drawing and measuring.
#include <algorithm>
#include <span>

#include "FontEngine.h"
#include "Raster.h"

using namespace platform::quickdraw;

namespace {

// Bold is the only face trait that changes the glyphs or metrics used here.
bool isBold(const Port& port) { return (port.text.face & bold) != 0; }

int pixelSize(const Port& port) {
  // A size of zero or less uses the default, and larger sizes are capped.
  return port.text.size <= 0 ? kDefaultTextSize : std::min<int>(port.text.size, kLargestTextSize);
}

std::span<const unsigned char> bytesOf(const void* textBuf, short firstByte, short byteCount) {
  // A null buffer, a negative offset or a count of zero or less gives no bytes, so nothing is
  // drawn and the width is 0.
  if (!textBuf || firstByte < 0 || byteCount <= 0) return {};
  return {static_cast<const unsigned char*>(textBuf) + firstByte, std::size_t(byteCount)};
}

int widthOf(const Port& port, std::span<const unsigned char> text) {
  int width = 0;
  // The width is the sum of the glyph advances.
  for (unsigned char c : text) width += glyphOf(c, isBold(port), pixelSize(port)).advance;
  return width;
}

void drawBytes(std::span<const unsigned char> text) {
  Port* port = currentPort();
  if (!port || text.empty()) return;
  bool boldFace = isBold(*port);
  int size = pixelSize(*port);
  FontMetrics metrics = fontMetrics(boldFace, size);
  Canvas canvas(*port);
  int penH = port->pen.pnLoc.h;
  int baseline = port->pen.pnLoc.v;
  for (unsigned char c : text) {
    const Glyph& g = glyphOf(c, boldFace, size);
    // In srcCopy mode each character's cell, from ascent above the baseline to descent below it
    // and one advance wide, is erased before the glyph is blended.
    if (port->text.mode == srcCopy)
      canvas.paintBox({baseline - metrics.ascent, penH, baseline + metrics.descent, penH + g.advance},
                      Paint::erase(*port));
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        canvas.blend(penH + g.left + x, baseline - g.top + y, g.coverage[std::size_t(y * g.width + x)], port->fore);
    penH += g.advance;
  }
  // The pen is left after the text, so the next draw continues from there.
  port->pen.pnLoc.h = SInt16(penH);
}

// Only the low byte is kept; for example 0x141 becomes 0x41.
unsigned char byteOf(CharParameter ch) { return static_cast<unsigned char>(ch & 0xFF); }

}  // namespace

void TextFont(short font) {
  // Without a current port the call does nothing.
  if (Port* port = currentPort()) port->text.font = font;
}

void TextFace(StyleParameter face) {
  if (Port* port = currentPort()) port->text.face = Style(face);
}

void TextSize(short size) {
  if (Port* port = currentPort()) port->text.size = size;
}

void TextMode(short mode) {
  if (Port* port = currentPort()) port->text.mode = mode;
}

// A null port gives 0, or the normal face.
short GetPortTextFont(CGrafPtr port) { return port ? toPort(port)->text.font : 0; }
Style GetPortTextFace(CGrafPtr port) { return port ? toPort(port)->text.face : Style(normal); }
short GetPortTextSize(CGrafPtr port) { return port ? toPort(port)->text.size : 0; }

void DrawChar(CharParameter ch) {
  unsigned char c = byteOf(ch);
  drawBytes({&c, 1});
}

void DrawString(ConstStr255Param s) {
  // s[0] is the length, and the characters follow it.
  if (s) drawBytes({s + 1, s[0]});
}

void DrawText(const void* textBuf, short firstByte, short byteCount) {
  drawBytes(bytesOf(textBuf, firstByte, byteCount));
}

short CharWidth(CharParameter ch) {
  Port* port = currentPort();
  unsigned char c = byteOf(ch);
  // Without a current port the width is 0.
  return port ? short(widthOf(*port, {&c, 1})) : 0;
}

short StringWidth(ConstStr255Param s) {
  Port* port = currentPort();
  return port && s ? short(widthOf(*port, {s + 1, s[0]})) : 0;
}

short TextWidth(const void* textBuf, short firstByte, short byteCount) {
  Port* port = currentPort();
  return port ? short(widthOf(*port, bytesOf(textBuf, firstByte, byteCount))) : 0;
}

void GetFontInfo(FontInfo* info) {
  Port* port = currentPort();
  if (!port || !info) return;
  FontMetrics m = fontMetrics(isBold(*port), pixelSize(*port));
  *info = {SInt16(m.ascent), SInt16(m.descent), SInt16(m.widestAdvance), SInt16(m.leading)};
}
