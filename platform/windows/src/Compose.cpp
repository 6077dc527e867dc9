// The screen as a person sees it.
#include <algorithm>

#include "Frames.h"
#include "platform/quickdraw/Ports.h"
#include "platform/quickdraw/Screen.h"
#include "platform/windows/Screen.h"

namespace platform::windows {
namespace {

using quickdraw::PixelBuffer;
using quickdraw::Rgba;

// Background of the screen and of a window image around its frame.
constexpr Rgba kDesktop{0x80, 0x80, 0x80, 255};

// Draws into `target` with QuickDraw, its top-left pixel at global `topLeft`,
// leaving the current port as it was.
template <class Draw>
void drawGlobal(PixelBuffer& target, Point topLeft, Draw draw) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  // The temporary port draws into `target`. SetOrigin makes global `topLeft` its pixel (0, 0), so
  // callers draw in global coordinates.
  GrafPtr port = quickdraw::newPort(&target, nullptr);
  SetPort(port);
  SetOrigin(topLeft.h, topLeft.v);
  draw();
  SetPort(saved);
  quickdraw::disposePort(port);
}

// Copies the window's content into `target`, whose top-left pixel is at global `topLeft`.
void copyContent(const Window& w, PixelBuffer& target, Point topLeft) {
  // The content is shifted into target coordinates, clipped to the target, then copied row by row.
  // For example, content at global left -10 copied into a target at 0 starts at window column 10.
  Box content = w.contentBox().offset(-topLeft.h, -topLeft.v);
  Box visible = content.intersected({0, 0, target.height(), target.width()});
  for (int y = visible.top; y < visible.bottom; ++y)
    std::copy_n(w.pixels.row(y - content.top) + (visible.left - content.left), visible.right - visible.left,
                target.row(y) + visible.left);
}

void drawWindow(const Window& w, PixelBuffer& target, Point topLeft) {
  // The frame is drawn first, so the copied content covers any frame pixels it overlaps.
  drawGlobal(target, topLeft, [&] { drawFrame(w); });
  copyContent(w, target, topLeft);
}

void drawMenuBar() {
  // Erases rows 0 to kMenuBarHeight - 2, since QuickDraw's bottom edge is exclusive, and then
  // draws the dividing line on the last row.
  Rect bar = {0, 0, short(kMenuBarHeight - 1), short(quickdraw::kScreenWidth)};
  EraseRect(&bar);
  MoveTo(0, short(kMenuBarHeight - 1));
  LineTo(short(quickdraw::kScreenWidth - 1), short(kMenuBarHeight - 1));
}

void drawDragOutline(const Box& outline) {
  Pattern gray;
  GetQDGlobalsGray(&gray);
  PenPat(&gray);
  PenMode(patXor);
  Rect r = outline.toRect();
  FrameRect(&r);
  PenNormal();
}

}  // namespace

void composeScreen(PixelBuffer& screen) {
  if (screen.width() != quickdraw::kScreenWidth || screen.height() != quickdraw::kScreenHeight)
    screen = PixelBuffer(quickdraw::kScreenWidth, quickdraw::kScreenHeight);
  screen.fill(kDesktop);
  drawGlobal(screen, {0, 0}, drawMenuBar);
  const auto& list = manager().windows;
  // The list is front first, so walking it backwards paints front windows over back ones. The drag
  // outline and the overlay come last, over everything.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->visible) drawWindow(**it, screen, {0, 0});
  if (manager().dragOutline) drawGlobal(screen, {0, 0}, [] { drawDragOutline(*manager().dragOutline); });
  if (manager().overlay) drawGlobal(screen, {0, 0}, manager().overlay);
}

void setOverlay(std::function<void()> draw) {
  manager().overlay = std::move(draw);
  quickdraw::noteDrawing();
}

PixelBuffer composeWindow(WindowRef window) {
  const Window& w = *toWindow(window);
  Box structure = framePartsOf(w).structure;
  // Sized to the frame and content, with the structure's top-left as origin, so the frame lands at
  // pixel (0, 0). It is drawn whether or not the window is visible.
  PixelBuffer image(structure.right - structure.left, structure.bottom - structure.top, kDesktop);
  drawWindow(w, image, {SInt16(structure.top), SInt16(structure.left)});
  return image;
}

std::vector<WindowRef> windowsFrontToBack() {
  std::vector<WindowRef> out;
  for (const auto& w : manager().windows) out.push_back(toWindowRef(w.get()));
  return out;
}

Rect structureBounds(WindowRef window) { return framePartsOf(*toWindow(window)).structure.toRect(); }

}  // namespace platform::windows
