/*
 * Finds entry `index` in the driver's volume list: a count, then entries of fixed fields each
 * followed by a NUL-terminated name. Any bound that fails gives an empty entry.
 */
#include "setui/common/VolumeList.h"

#include <algorithm>
#include <cstring>

#include "DriverRecords.h"

namespace setui {

VolumeEntry ReadVolumeEntry(std::span<const UInt8> bytes, std::size_t index) {
  using camlink::kDsVolumeDataHeadBytes;
  using camlink::kDsVolumeEntryFixedBytes;
  if (bytes.size() < kDsVolumeDataHeadBytes) return {};
  UInt32 count = 0;
  std::memcpy(&count, bytes.data(), sizeof count);
  if (index >= count) return {};
  std::size_t at = kDsVolumeDataHeadBytes;
  for (std::size_t entry = 0;; ++entry) {
    // Each entry needs its fixed fields and at least one name byte before the name is searched.
    if (bytes.size() - at < kDsVolumeEntryFixedBytes + 1) return {};
    const UInt8* name = bytes.data() + at + kDsVolumeEntryFixedBytes;
    const UInt8* end = bytes.data() + bytes.size();
    const UInt8* zero = std::find(name, end, UInt8{0});
    if (zero == end) return {};
    if (entry == index) {
      VolumeEntry volume;
      std::memcpy(&volume.hwType, bytes.data() + at, 2);
      std::memcpy(&volume.removable, bytes.data() + at + 2, 2);
      std::memcpy(&volume.totalSpace, bytes.data() + at + 4, 4);
      std::memcpy(&volume.freeSpace, bytes.data() + at + 8, 4);
      // A longer name is cut to fit the field, one byte kept back.
      std::size_t length = std::min<std::size_t>(std::size_t(zero - name), sizeof volume.name - 1);
      std::memcpy(volume.name, name, length);
      return volume;
    }
    // The next entry starts just past this name's NUL.
    at = std::size_t(zero - bytes.data()) + 1;
  }
}

}  // namespace setui
