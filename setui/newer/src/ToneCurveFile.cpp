/*
 * Parses a tone-curve file, read big-endian: a version word, then red, green and blue point sets,
 * each a count followed by x,y pairs for every slot.
 */
#include "setui/newer/ToneCurveFile.h"

#include "platform/ByteOrder.h"
#include "setui/newer/ToneCurve.h"

namespace setui::newer {
namespace {

camlink::tagLUTPOINT ReadPoints(platform::BigEndianReader& in) {
  camlink::tagLUTPOINT points{};
  points.count = in.u16();
  for (auto& point : points.point) {
    point[kPointX] = in.u16();
    point[kPointY] = in.u16();
  }
  return points;
}

}  // namespace

std::optional<ToneCurveFileCurves> ReadToneCurveFile(std::span<const UInt8> bytes) {
  // Short input, a wrong version or a reader that ran out of bytes gives no curves; bytes past the
  // file size are ignored.
  if (bytes.size() < kToneCurveFileSize) return std::nullopt;
  platform::BigEndianReader in(bytes.first(kToneCurveFileSize));
  if (in.u32() != kToneCurveFileVersion) return std::nullopt;
  ToneCurveFileCurves curves{};
  curves.red = ReadPoints(in);
  curves.green = ReadPoints(in);
  curves.blue = ReadPoints(in);
  if (!in.ok()) return std::nullopt;
  return curves;
}

}  // namespace setui::newer
