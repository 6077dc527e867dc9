// An image of RGBA pixels: what a port draws into and what the display shows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::quickdraw {

// 8 bits per channel, in this order in memory; alpha 255 is opaque.
struct Rgba {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  std::uint8_t a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba kWhitePixel{255, 255, 255, 255};
constexpr Rgba kBlackPixel{0, 0, 0, 255};

// Rows from top to bottom, pixels from left to right, no padding.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(int width, int height, Rgba fill = kWhitePixel);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  const Rgba* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  Rgba& at(int x, int y) { return row(y)[x]; }
  const Rgba& at(int x, int y) const { return row(y)[x]; }
  std::span<Rgba> pixels() { return pixels_; }
  std::span<const Rgba> pixels() const { return pixels_; }

  // New size; the part both sizes share keeps its pixels, the rest is `fill`.
  void resize(int width, int height, Rgba fill = kWhitePixel);
  void fill(Rgba colour);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace platform::quickdraw
