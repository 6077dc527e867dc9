// Control Manager tests: a visible document window with its port current,
// and the pixels of its content.
#pragma once

#include <gtest/gtest.h>

#include "ControlDefinitions.h"
#include "MacErrors.h"
#include "MacWindows.h"
#include "platform/PlatformTesting.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Ports.h"

namespace controlstest {

using platform::quickdraw::kBlackPixel;
using platform::quickdraw::kWhitePixel;
using platform::quickdraw::Rgba;

// Takes the edges in left, top, right, bottom order but fills QuickDraw's top, left, bottom, right
// fields, so tests can write x before y.
inline Rect rect(short left, short top, short right, short bottom) { return {top, left, bottom, right}; }
// Point stores v before h; this takes h first, as rect does.
inline Point at(short h, short v) { return {v, h}; }

class ControlsTest : public ::testing::Test {
 protected:
  // Window content starts at (100, 100) globally, and global adds this offset to a local point.
  static constexpr short kLeft = 100;
  static constexpr short kTop = 100;

  // The window is visible and its port is made current, so the controls draw into it and
  // GlobalToLocal uses it.
  ControlsTest() {
    Rect bounds = rect(kLeft, kTop, kLeft + 400, kTop + 300);
    window = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x04Test"), true, documentProc,
                        kFirstWindowOfClass, false, nullptr);
    SetPortWindowPort(window);
  }
  // Other windows the tests make, such as a second window, are left to this reset.
  ~ControlsTest() override { platform::resetForTests(); }

  // Reads the window's port pixels at local content coordinates.
  Rgba pixel(short h, short v) const { return platform::quickdraw::portPixels(GetWindowPort(window)).at(h, v); }
  bool black(short h, short v) const { return pixel(h, v) == kBlackPixel; }
  bool white(short h, short v) const { return pixel(h, v) == kWhitePixel; }
  // A point of the content in global coordinates.
  static Point global(Point local) { return {short(local.v + kTop), short(local.h + kLeft)}; }

  // Controls made here are visible with a null reference; the defaults give a two-letter title and
  // a 0 to 1 range.
  ControlRef make(SInt16 procID, Rect bounds, const char* pascalTitle = "\x02OK", SInt16 value = 0, SInt16 min = 0,
                  SInt16 max = 1) {
    return NewControl(window, &bounds, reinterpret_cast<const unsigned char*>(pascalTitle), true, value, min, max,
                      procID, nullptr);
  }

  WindowRef window;
};

}  // namespace controlstest
