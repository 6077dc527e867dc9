// The screen as a person sees it, for the display: the desktop, the menu bar
// and the windows with their frames, back to front.
#pragma once

#include <functional>
#include <vector>

#include "MacWindows.h"
#include "platform/quickdraw/PixelBuffer.h"

namespace platform::windows {

constexpr int kMenuBarHeight = 20;

// Draws the whole screen into `screen` (made kScreenWidth x kScreenHeight).
void composeScreen(quickdraw::PixelBuffer& screen);
// One window as it shows on the screen: its frame and content, alone.
quickdraw::PixelBuffer composeWindow(WindowRef window);

// Draws over every window whenever the screen is composed, with the
// current port on the screen in global coordinates (a menu that pops up);
// an empty function removes it. One overlay at a time.
void setOverlay(std::function<void()> draw);

// Every window, front first, visible or not.
std::vector<WindowRef> windowsFrontToBack();
// The frame with the content, global coordinates.
Rect structureBounds(WindowRef window);

}  // namespace platform::windows
