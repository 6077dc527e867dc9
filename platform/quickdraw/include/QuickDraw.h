// QuickDraw: ports that draw into pixel buffers, with pens, colours, shapes,
// regions, text and colour icons.
//
// Every port draws into an RGBA buffer of its own (a window's content, or the
// screen the Window Manager composes). Coordinates are local to the current
// port: SetOrigin picks the local coordinates of the port's top-left pixel,
// and GlobalToLocal/LocalToGlobal convert to and from screen coordinates.
// Drawing is clipped to the port's clip region (local coordinates) and its
// visible region (the whole port, or the update region between BeginUpdate
// and EndUpdate).
//
// The look is the classic one: shapes are drawn pixel by pixel, without
// antialiasing, and lines hang below and to the right of the pen position;
// only text is antialiased. Text is drawn with a packaged sans font standing in
// for every font ID (see Fonts.h); MacRoman bytes map to their characters.
//
// QuickDraw belongs to one thread, the one that runs the user interface: the
// current port, the ports and regions are not guarded against other threads.
#pragma once

#include "MacTypes.h"

struct RGBColor {
  unsigned short red;
  unsigned short green;
  unsigned short blue;
};

struct Pattern {
  UInt8 pat[8];
};
typedef const Pattern* ConstPatternParam;

// A description of pixels. Only `bounds` is meaningful in the screen bits:
// the screen's pixels are not addressable (see platform/display).
struct BitMap {
  Ptr baseAddr;
  SInt16 rowBytes;
  Rect bounds;
};

typedef struct OpaqueGrafPtr* GrafPtr;
typedef GrafPtr CGrafPtr;
typedef struct OpaqueRgnHandle* RgnHandle;
typedef struct OpaqueCIconHandle* CIconHandle;

// Transfer modes. The pattern modes serve pens and fills; a source mode given
// to the pen acts as the pattern mode of the same operation.
enum : SInt16 {
  srcCopy = 0,
  srcOr = 1,
  srcXor = 2,
  srcBic = 3,
  patCopy = 8,
  patOr = 9,
  patXor = 10,
  patBic = 11,
  notPatCopy = 12,
  notPatOr = 13,
  notPatXor = 14,
  notPatBic = 15,
};

// Colours of ForeColor and BackColor.
enum : SInt32 {
  blackColor = 33,
  whiteColor = 30,
  redColor = 205,
  greenColor = 341,
  blueColor = 409,
  cyanColor = 273,
  magentaColor = 137,
  yellowColor = 69,
};

struct PenState {
  Point pnLoc;
  Point pnSize;
  SInt16 pnMode;
  Pattern pnPat;
};

// Text styles (TextFace); only bold changes the glyphs drawn.
typedef unsigned char Style;
typedef short StyleParameter;
enum : Style {
  normal = 0,
  bold = 1,
  italic = 2,
  underline = 4,
  outline = 8,
  shadow = 0x10,
  condense = 0x20,
  extend = 0x40,
};

struct FontInfo {
  SInt16 ascent;
  SInt16 descent;
  SInt16 widMax;
  SInt16 leading;
};

typedef SInt16 CharParameter;

// Polygons: the handle's block holds the size in bytes, the bounding box and
// the points, in local coordinates of the port that recorded them.
struct Polygon {
  SInt16 polySize;
  Rect polyBBox;
  Point polyPoints[1];
};
typedef Polygon* PolyPtr;
typedef PolyPtr* PolyHandle;

// ---- QuickDraw globals -----------------------------------------------------

// bounds = the main screen (0, 0, kScreenHeight, kScreenWidth); baseAddr nullptr.
BitMap* GetQDGlobalsScreenBits(BitMap* screenBits);
Pattern* GetQDGlobalsBlack(Pattern* black);
Pattern* GetQDGlobalsWhite(Pattern* white);
Pattern* GetQDGlobalsGray(Pattern* gray);
Pattern* GetQDGlobalsLightGray(Pattern* ltGray);
Pattern* GetQDGlobalsDarkGray(Pattern* dkGray);

// ---- Ports -----------------------------------------------------------------

// The current port (nullptr before any SetPort). Drawing calls without a
// current port do nothing.
void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);
// The current port's local coordinates of its top-left pixel become (h, v);
// the clip region stays in local coordinates.
void SetOrigin(short h, short v);
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
// Copies the port's visible region (local coordinates) into visRgn.
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);

// ---- Clipping ----------------------------------------------------------------

void ClipRect(const Rect* r);
// Copies the current port's clip region into rgn, or sets it from rgn.
void GetClip(RgnHandle rgn);
void SetClip(RgnHandle rgn);

// ---- Pen and colours -------------------------------------------------------

void PenSize(short width, short height);
void PenMode(short mode);
void PenPat(const Pattern* pat);
// Size 1x1, mode patCopy, pattern black.
void PenNormal();
void GetPen(Point* pt);
void GetPenState(PenState* pnState);
void SetPenState(const PenState* pnState);

void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
// One of the eight colour constants above; other values give black
// (ForeColor) or white (BackColor).
void ForeColor(long color);
void BackColor(long color);

// ---- Lines -------------------------------------------------------------------

void MoveTo(short h, short v);
void Move(short dh, short dv);
// Draws with the pen from its location to (h, v), both ends included.
void LineTo(short h, short v);
void Line(short dh, short dv);

// ---- Rectangle arithmetic ----------------------------------------------------

void SetRect(Rect* r, short left, short top, short right, short bottom);
void OffsetRect(Rect* r, short dh, short dv);
// Positive values shrink; a rectangle that inverts becomes empty (all zero).
void InsetRect(Rect* r, short dh, short dv);
// False, and an empty dstRect (all zero), when the rectangles do not meet.
Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dstRect);
void UnionRect(const Rect* src1, const Rect* src2, Rect* dstRect);
// A point lies inside when top <= v < bottom and left <= h < right.
Boolean PtInRect(Point pt, const Rect* r);
Boolean EqualRect(const Rect* rect1, const Rect* rect2);
// Empty when bottom <= top or right <= left.
Boolean EmptyRect(const Rect* r);

// ---- Shapes ------------------------------------------------------------------

// Frame: the outline, pen-size wide, inside the shape, in the pen's pattern
// and mode. Paint: the shape in the pen's pattern and mode. Erase: the back
// colour. Invert: every pixel's colour inverted. Fill: the given pattern,
// fore colour for its set bits and back colour for the others.
void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);

void FrameOval(const Rect* r);
void PaintOval(const Rect* r);
void EraseOval(const Rect* r);
void InvertOval(const Rect* r);
void FillOval(const Rect* r, const Pattern* pat);

// Corners are quarter ovals ovalWidth wide and ovalHeight high.
void FrameRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void PaintRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void EraseRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void InvertRoundRect(const Rect* r, short ovalWidth, short ovalHeight);
void FillRoundRect(const Rect* r, short ovalWidth, short ovalHeight, const Pattern* pat);

// Between OpenPoly and ClosePoly the current port records its LineTo and Line
// calls (the first MoveTo or pen location starts the polygon) instead of
// drawing them. Filling uses the even-odd rule and closes the outline;
// FramePoly draws the lines as recorded.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, short dh, short dv);
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern* pat);

// ---- Regions -----------------------------------------------------------------

// Regions are sets of pixels made of rectangles. A new region is empty.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn);
void SetEmptyRgn(RgnHandle rgn);
void RectRgn(RgnHandle rgn, const Rect* r);
void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom);
void OffsetRgn(RgnHandle rgn, short dh, short dv);
// dstRgn may be one of the sources.
void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
Boolean EmptyRgn(RgnHandle rgn);
// The same pixels, however the regions were built.
Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB);
Boolean PtInRgn(Point pt, RgnHandle rgn);
// The smallest rectangle holding the region (all zero when it is empty).
Rect* GetRegionBounds(RgnHandle region, Rect* bounds);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);

// ---- Text --------------------------------------------------------------------

void TextFont(short font);
void TextFace(StyleParameter face);
// 0 is the default size, 12.
void TextSize(short size);
// srcOr (the default) draws the glyphs over what is there; srcCopy first
// erases each glyph's cell (its advance by ascent + descent) to the back colour.
void TextMode(short mode);
// The port's text settings as TextFont, TextFace and TextSize set them.
short GetPortTextFont(CGrafPtr port);
Style GetPortTextFace(CGrafPtr port);
short GetPortTextSize(CGrafPtr port);
// Text is drawn with its baseline at the pen location, which then moves on by
// the text's width.
void DrawChar(CharParameter ch);
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, short firstByte, short byteCount);
short CharWidth(CharParameter ch);
short StringWidth(ConstStr255Param s);
short TextWidth(const void* textBuf, short firstByte, short byteCount);
// The current port's font at its size and face.
void GetFontInfo(FontInfo* info);

// ---- Colour icons ('cicn') ---------------------------------------------------

// nullptr when the resource is missing or malformed.
CIconHandle GetCIcon(short iconID);
// Draws the icon scaled to theRect; its transparent pixels leave what is there.
void PlotCIcon(const Rect* theRect, CIconHandle theIcon);
void DisposeCIcon(CIconHandle theIcon);
