// Icons of our own RGBA layout ('cicn' and the members of icon suites), and
// drawing them into a port.
//
// Layout, big-endian: u16 width, u16 height (each 1 to kLargestIconSide), then
// height rows of width pixels, 4 bytes each: red, green, blue, alpha (0 is
// transparent, 255 opaque). Bytes after the pixels are ignored.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Port.h"

namespace platform::quickdraw {

constexpr int kLargestIconSide = 256;

struct IconImage {
  int width;
  int height;
  std::vector<Rgba> pixels;
};

// nullopt when the bytes are shorter than the layout says or a side is out of range.
std::optional<IconImage> decodeIcon(std::span<const std::uint8_t> bytes);
// Scaled (nearest pixel) into `local`, blended by alpha. `fade` mixes every
// pixel's alpha down by half; `darken` scales its colour to 60 %.
void drawIcon(Port& port, const IconImage& icon, const Box& local, bool fade = false, bool darken = false);

}  // namespace platform::quickdraw
