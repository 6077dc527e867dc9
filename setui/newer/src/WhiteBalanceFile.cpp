/*
 * Reads a white-balance file, a big-endian version word followed by fixed-size data, and filters
 * the open dialog down to such files.
 */
#include "setui/newer/WhiteBalanceFile.h"

#include <algorithm>

#include "platform/ByteOrder.h"
#include "setui/common/PluginOpenDialog.h"

namespace setui::newer {

std::optional<WhiteBalanceData> ReadWhiteBalanceFile(std::span<const UInt8> bytes, UInt32 version) {
  if (bytes.size() < kWhiteBalanceFileSize) return std::nullopt;
  platform::BigEndianReader in(bytes.first(kWhiteBalanceFileSize));
  // A file whose leading word differs from the expected version is rejected.
  if (in.u32() != version) return std::nullopt;
  WhiteBalanceData data{};
  // The data starts after the four-byte version word.
  std::copy_n(bytes.begin() + 4, data.size(), data.begin());
  return data;
}

Boolean WBdFileFilter(AEDesc* item, void* info, void*, NavFilterModes filterMode) {
  return ShowsInOpenDialog(item, info, filterMode, FOUR_CHAR_CODE(".WBD"), "wbd");
}

}  // namespace setui::newer
