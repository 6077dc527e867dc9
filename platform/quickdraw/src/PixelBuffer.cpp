/*
 * Implements a row-major grid of RGBA pixels whose negative sizes clamp to zero. Resizing keeps
 * the overlapping top-left block and fills the rest.
 */
#include "platform/quickdraw/PixelBuffer.h"

#include <algorithm>

namespace platform::quickdraw {

PixelBuffer::PixelBuffer(int width, int height, Rgba fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

void PixelBuffer::resize(int width, int height, Rgba fill) {
  PixelBuffer next(width, height, fill);
  int keepWidth = std::min(width_, next.width_);
  int keepHeight = std::min(height_, next.height_);
  // For example, 100×50 resized to 80×60 keeps 80×50 old pixels and fills the ten new rows.
  for (int y = 0; y < keepHeight; ++y) std::copy_n(row(y), keepWidth, next.row(y));
  *this = std::move(next);
}

void PixelBuffer::fill(Rgba colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

}  // namespace platform::quickdraw
