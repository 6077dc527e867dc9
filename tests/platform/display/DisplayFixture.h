// Display tests start headless with no windows.
#pragma once

#include <gtest/gtest.h>

#include <png.h>

#include <optional>
#include <vector>

#include "MacWindows.h"
#include "platform/PlatformTesting.h"
#include "platform/display/Display.h"

namespace displaytest {

using platform::quickdraw::PixelBuffer;
using platform::quickdraw::Rgba;

class DisplayTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::resetForTests(); }
};

// Takes left, top, right, bottom and reorders them into Rect's top, left, bottom, right; for
// example rect(100, 50, 300, 250) gives top 50 and left 100.
inline Rect rect(short left, short top, short right, short bottom) { return {top, left, bottom, right}; }

// A PNG decoded with libpng's own reader, as RGBA.
inline std::optional<PixelBuffer> decodePng(const std::vector<std::uint8_t>& bytes) {
  // Returns nothing when the header can't be read or decoding fails; asking for RGBA after the
  // header has libpng convert the stored format, and the buffer is sized from the header.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  PixelBuffer out(int(image.width), int(image.height));
  if (!png_image_finish_read(&image, nullptr, out.pixels().data(), 0, nullptr)) return std::nullopt;
  return out;
}

}  // namespace displaytest
