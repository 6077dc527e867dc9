/*
 * Decodes icons from their big-endian RGBA layout and draws them into a port. Drawing scales to
 * the target box by nearest pixel and blends each pixel by its alpha through a Canvas, which
 * applies the port's clip.
 */
#include "IconImage.h"

#include "Raster.h"
#include "platform/ByteOrder.h"

namespace platform::quickdraw {

std::optional<IconImage> decodeIcon(std::span<const std::uint8_t> bytes) {
  BigEndianReader in(bytes);
  int width = in.u16();
  int height = in.u16();
  // A side of 0 or above 256 rejects the icon before any pixel storage is allocated.
  if (!in.ok() || width < 1 || height < 1 || width > kLargestIconSide || height > kLargestIconSide) return std::nullopt;
  IconImage icon{width, height, std::vector<Rgba>(std::size_t(width) * std::size_t(height))};
  for (Rgba& p : icon.pixels) p = {in.u8(), in.u8(), in.u8(), in.u8()};
  // Checked once after the loop, relying on the reader's ok() to report a pixel block shorter than
  // width × height × 4 bytes.
  if (!in.ok()) return std::nullopt;
  return icon;
}

void drawIcon(Port& port, const IconImage& icon, const Box& local, bool fade, bool darken) {
  if (local.empty()) return;
  Canvas canvas(port);
  int width = local.right - local.left;
  int height = local.bottom - local.top;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Row y of the target reads source row y × icon.height / height, so a 32-high icon drawn 16
      // high reads rows 0, 2, 4 and so on.
      Rgba p = icon.pixels[std::size_t(y * icon.height / height * icon.width + x * icon.width / width)];
      if (fade) p.a = std::uint8_t(p.a / 2);
      // Each channel is scaled to 3/5, e.g. 200 becomes 120, and alpha is kept.
      if (darken) p = {std::uint8_t(p.r * 3 / 5), std::uint8_t(p.g * 3 / 5), std::uint8_t(p.b * 3 / 5), p.a};
      canvas.blendPixel(local.left + x, local.top + y, p);
    }
}

}  // namespace platform::quickdraw
