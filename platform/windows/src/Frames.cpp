/*
 * Works out and paints the frames drawn around window content, in global coordinates. styleOf maps
 * a window's procID to border widths, a shadow and title-bar and movable flags. framePartsOf grows
 * the content box by those widths into the structure, title-bar and close-box boxes. drawFrame
 * recomputes the same parts, so the pixels it paints match the boxes other code hit-tests. It
 * paints the shadow and outline, the extra lines of dBoxProc, and the title bar through
 * drawTitleBar.
 */
#include "Frames.h"

#include <algorithm>

#include "Fonts.h"
#include "QuickDraw.h"

namespace platform::windows {
namespace {

constexpr int kTitleBarHeight = 18;  // between the frame's top line and the line under the title
constexpr int kCloseBoxSide = 11;
constexpr int kCloseBoxInset = 8;
constexpr int kTitleBaseline = 13;  // from the title bar's top
constexpr int kTitleMargin = 8;     // plain title bar on each side of the title
constexpr int kDialogBorder = 4;    // black 1, white 1, black 2
constexpr int kAltShadow = 2;
constexpr RGBColor kInactiveTitle{0x7777, 0x7777, 0x7777};

struct FrameStyle {
  int top, left, bottom, right;  // border widths around the content
  int shadow;
  bool titleBar;
  bool movable;
};

// Any procID not listed gets the title-bar style, not only the two the default comment names.
FrameStyle styleOf(SInt16 procID) {
  switch (procID) {
    case dBoxProc:
      return {kDialogBorder, kDialogBorder, kDialogBorder, kDialogBorder, 0, false, false};
    case plainDBox:
      return {1, 1, 1, 1, 0, false, false};
    case altDBoxProc:
      return {1, 1, 1, 1, kAltShadow, false, false};
    default:  // document windows and movable modal dialogs
      // The top border of 20 is the outline row, 18 title-bar rows and the line under them: for
      // content top 60, the outline is at row 40, the bar covers rows 41 to 58, and the line is at
      // row 59.
      return {kTitleBarHeight + 2, 1, 1, 1, 1, true, true};
  }
}

Rect rectOf(const Box& b) { return b.toRect(); }

void drawTitleBar(const Window& window, const FrameParts& parts) {
  Rect bar = rectOf(parts.titleBar);
  EraseRect(&bar);
  Str255 title;
  // The Pascal length byte caps the copied title at 255 bytes; longer titles are cut, not
  // rejected.
  title[0] = std::uint8_t(std::min<std::size_t>(window.title.size(), 255));
  std::copy_n(window.title.begin(), title[0], title + 1);
  TextFont(systemFont);
  TextSize(0);
  TextFace(normal);
  int width = StringWidth(title);
  // Centre of the bar. The title is placed and cleared around it using half its pixel width.
  int centre = (parts.titleBar.left + parts.titleBar.right) / 2;
  if (window.active) {
    // Stripes go on every second row from 3 below the bar's top to before bottom - 2: a bar of
    // rows 41..58 (bottom 59) gets stripes on rows 44, 46, …, 56.
    for (int y = parts.titleBar.top + 3; y < parts.titleBar.bottom - 2; y += 2) {
      MoveTo(short(parts.titleBar.left + 1), short(y));
      LineTo(short(parts.titleBar.right - 2), short(y));
    }
    // Clears the stripes under the title plus kTitleMargin on each side; the rounding (width + 1)
    // / 2 keeps an odd width inside the gap. An empty title keeps unbroken stripes.
    if (title[0] > 0) {
      Rect plain = {short(parts.titleBar.top), short(centre - width / 2 - kTitleMargin), short(parts.titleBar.bottom),
                    short(centre + (width + 1) / 2 + kTitleMargin)};
      EraseRect(&plain);
    }
    if (!parts.closeBox.empty()) {
      Rect box = rectOf(parts.closeBox);
      Rect around = box;
      // Widening by one pixel on each side leaves a white column between the stripes and the box
      // outline.
      InsetRect(&around, -1, 0);
      EraseRect(&around);
      FrameRect(&box);
    }
  } else {
    // An inactive bar keeps its plain erased ground with no stripes or close box, and the title is
    // drawn in grey.
    RGBForeColor(&kInactiveTitle);
  }
  MoveTo(short(centre - width / 2), short(parts.titleBar.top + kTitleBaseline));
  DrawString(title);
  // Black is restored before the line under the bar and for whatever the caller draws next.
  ForeColor(blackColor);
  MoveTo(short(parts.titleBar.left), short(parts.titleBar.bottom));
  LineTo(short(parts.titleBar.right - 1), short(parts.titleBar.bottom));
}

}  // namespace

FrameParts framePartsOf(const Window& window) {
  FrameStyle style = styleOf(window.procID);
  Box content = window.contentBox();
  FrameParts parts{};
  parts.content = content;
  // The shadow widens only the bottom and right, so the structure box includes it but the outline
  // drawn later does not.
  parts.structure = {content.top - style.top, content.left - style.left, content.bottom + style.bottom + style.shadow,
                     content.right + style.right + style.shadow};
  parts.movable = style.movable;
  if (style.titleBar) {
    // The bar spans only the content's width and ends one row above the content, leaving that row
    // for the line under the title.
    parts.titleBar = {content.top - kTitleBarHeight - 1, content.left, content.top - 1, content.right};
    // movableDBoxProc never gets a close box, even with goAway set.
    bool closeBox = window.goAway && window.procID != movableDBoxProc;
    if (closeBox) {
      // Centred vertically: (18 - 11) / 2 = 3 rows below the bar's top, 11 pixels square.
      int top = parts.titleBar.top + (kTitleBarHeight - kCloseBoxSide) / 2;
      int left = content.left + kCloseBoxInset;
      parts.closeBox = {top, left, top + kCloseBoxSide, left + kCloseBoxSide};
    }
  }
  return parts;
}

void drawFrame(const Window& window) {
  FrameStyle style = styleOf(window.procID);
  FrameParts parts = framePartsOf(window);
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  Box outer = parts.structure;
  // The outline is framed around the structure without its shadow.
  outer.bottom -= style.shadow;
  outer.right -= style.shadow;
  // Two strips form the shadow, starting shadow pixels in from the top and left: for altDBoxProc's
  // 2, they begin 2 rows below the top and 2 columns right of the left edge, giving the offset
  // look.
  if (style.shadow > 0) {
    Rect right = {short(outer.top + style.shadow), short(outer.right), short(parts.structure.bottom),
                  short(parts.structure.right)};
    Rect bottom = {short(outer.bottom), short(outer.left + style.shadow), short(parts.structure.bottom),
                   short(parts.structure.right)};
    PaintRect(&right);
    PaintRect(&bottom);
  }
  Rect frame = rectOf(outer);
  FrameRect(&frame);
  // The dBoxProc border works inward: 1 black, 1 white, then 2 black with a 2×2 pen; PenNormal
  // then puts back the 1×1 pen for the title bar and later drawing.
  if (window.procID == dBoxProc) {
    InsetRect(&frame, 1, 1);
    ForeColor(whiteColor);
    FrameRect(&frame);
    ForeColor(blackColor);
    InsetRect(&frame, 1, 1);
    PenSize(2, 2);
    FrameRect(&frame);
    PenNormal();
  }
  if (style.titleBar) drawTitleBar(window, parts);
}

}  // namespace platform::windows
