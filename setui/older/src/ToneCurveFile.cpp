/*
 * Decodes tone-curve files, which hold a big-endian format word followed by red, green and blue
 * channels, each a run of points stored as two signed 32-bit numbers. It also converts a channel's
 * points into the camera's point record through a conversion the caller supplies.
 */
#include "setui/older/ToneCurveFile.h"

#include "platform/ByteOrder.h"

namespace setui::older {
namespace {

FileChannel ReadChannel(platform::BigEndianReader& in) {
  FileChannel channel{};
  for (auto& point : channel) {
    point[0] = in.i32();
    point[1] = in.i32();
  }
  return channel;
}

}  // namespace

std::optional<ToneCurveFile> ReadToneCurveFile(std::span<const UInt8> bytes) {
  if (bytes.size() < kToneCurveFileSize) return std::nullopt;
  platform::BigEndianReader in(bytes.first(kToneCurveFileSize));
  // Bytes past the file size are ignored; a short buffer, another format word or a failed read
  // gives no file.
  if (in.u32() != kToneCurveFileFormat) return std::nullopt;
  ToneCurveFile file{};
  file.red = ReadChannel(in);
  file.green = ReadChannel(in);
  file.blue = ReadChannel(in);
  if (!in.ok()) return std::nullopt;
  return file;
}

camlink::tagDS_DEV_LUTPOINT ChannelPoints(const FileChannel& channel, UInt16 (*convert)(SInt32)) {
  camlink::tagDS_DEV_LUTPOINT points{};
  for (std::size_t i = 0; i < channel.size(); ++i) {
    points.point[i][0] = convert(channel[i][0]);
    points.point[i][1] = convert(channel[i][1]);
  }
  return points;
}

}  // namespace setui::older
