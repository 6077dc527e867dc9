/*
 * Turns tone-curve data into what the graph pane shows: camera records are scaled down by 16, and
 * file points go through GraphValue. The same file points also go into a camera record through
 * CameraValue. Other helpers choose which channels the graph shows and load a file into a result
 * saying whether it was read, unreadable or not a tone-curve file.
 */
#include "setui/older/ToneCurveWindow.h"

#include "LException.h"
#include "setui/common/ToneCurveFiles.h"
#include "setui/older/ToneCurve.h"

namespace setui::older {
namespace {

camlink::tagDS_DEV_LUTPOINT Shifted(const camlink::tagDS_DEV_LUTPOINT& points) {
  camlink::tagDS_DEV_LUTPOINT shifted{};
  for (std::size_t i = 0; i < std::size(points.point); ++i) {
    // Shifting by 4 divides by 16, so 4095 becomes 255.
    shifted.point[i][kPointX] = UInt16(points.point[i][kPointX] >> 4);
    shifted.point[i][kPointY] = UInt16(points.point[i][kPointY] >> 4);
  }
  return shifted;
}

USR_GMT_RGB Shown(const camlink::tagDS_DEV_LUTPOINT& red, const camlink::tagDS_DEV_LUTPOINT& green,
                  const camlink::tagDS_DEV_LUTPOINT& blue) {
  return {{kChannelShown, kToneCurveRed, red},
          {kChannelShown, kToneCurveGreen, green},
          {kChannelShown, kToneCurveBlue, blue}};
}

}  // namespace

USR_GMT_RGB RecordCurves(const camlink::tagDS_DEV_GAMMA_LUT_R210& record) {
  return Shown(Shifted(record.red), Shifted(record.green), Shifted(record.blue));
}

USR_GMT_RGB FileCurves(const ToneCurveFile& file) {
  return Shown(ChannelPoints(file.red, GraphValue), ChannelPoints(file.green, GraphValue),
               ChannelPoints(file.blue, GraphValue));
}

void CopyFilePoints(const ToneCurveFile& file, camlink::tagDS_DEV_GAMMA_LUT_R210& record) {
  record.red = ChannelPoints(file.red, CameraValue);
  record.green = ChannelPoints(file.green, CameraValue);
  record.blue = ChannelPoints(file.blue, CameraValue);
}

void ShowChannelItem(CGammaTablePane& graph, SInt32 item) {
  // kAllChannels turns on every channel; any other item turns on only the channel equal to it.
  auto on = [item](SInt32 channel) { return UInt16(item == kAllChannels || item == channel ? kChannelShown : 0); };
  graph.SetUsrGmtStatus(on(kRedChannel), on(kGreenChannel), on(kBlueChannel));
}

// A file that cannot be opened or read is unreadable; one shorter than a
// tone-curve file or of another format is no tone-curve file.
ToneCurveFileLoad LoadToneCurveFile(const FSSpec& file) {
  std::vector<UInt8> bytes;
  try {
    bytes = ReadFileHead(file, kToneCurveFileSize);
  } catch (const LException&) {
    return {ToneCurveFileLoad::kUnreadable, {}};
  }
  std::optional<ToneCurveFile> curves = ReadToneCurveFile(bytes);
  if (!curves) return {ToneCurveFileLoad::kNotAToneCurveFile, {}};
  return {ToneCurveFileLoad::kLoaded, *curves};
}

}  // namespace setui::older
