// A port on an offscreen buffer for QuickDraw tests: white, current, 64 x 48.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "QuickDraw.h"
#include "platform/PlatformTesting.h"
#include "platform/quickdraw/PixelBuffer.h"
#include "platform/quickdraw/Ports.h"

namespace qdtest {

using platform::quickdraw::kBlackPixel;
using platform::quickdraw::kWhitePixel;
using platform::quickdraw::PixelBuffer;
using platform::quickdraw::Rgba;

// Gives each test a fresh buffer whose port is made current. After the test it disposes of the
// port and resets the platform.
class QuickDrawTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  // pixels is declared before port, so it is built first and newPort receives the address of a
  // buffer that already exists. Swapping the two declarations would break that order.
  QuickDrawTest() : pixels(kWidth, kHeight), port(platform::quickdraw::newPort(&pixels, nullptr)) { SetPort(port); }
  ~QuickDrawTest() override {
    platform::quickdraw::disposePort(port);
    platform::resetForTests();
  }

  Rgba at(int x, int y) const { return pixels.at(x, y); }
  bool isBlack(int x, int y) const { return at(x, y) == kBlackPixel; }
  // Counts exact colour matches over every pixel of the buffer.
  int count(Rgba colour) const { return int(std::count(pixels.pixels().begin(), pixels.pixels().end(), colour)); }
  int countBlack() const { return count(kBlackPixel); }
  // The buffer as rows of '#' (black), '.' (white) and '?' (anything else).
  std::string picture(int left, int top, int right, int bottom) const {
    std::string out;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) out += at(x, y) == kBlackPixel ? '#' : at(x, y) == kWhitePixel ? '.' : '?';
      out += '\n';
    }
    return out;
  }

  PixelBuffer pixels;
  GrafPtr port;
};

// Takes left, top, right, bottom in x-then-y order, but builds the Rect in its own field order:
// top, left, bottom, right.
inline Rect rect(short left, short top, short right, short bottom) { return {top, left, bottom, right}; }

}  // namespace qdtest
