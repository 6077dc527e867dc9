// Byte order of customize-data items: the header and the entry table are
// converted, the data area they point into is carried unchanged.
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPDatasets.h"

namespace camlink {

namespace {

constexpr std::size_t kDataCountOffset = 6;
constexpr std::size_t kEntryOffsetField = 2;

enum class Direction { ToHost, ToWire };

template <typename T>
T load(const UInt8* at, Direction from) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return from == Direction::ToHost ? platform::littleEndianToHost(value) : value;
}

template <typename T>
void convert(UInt8* at, Direction direction) {
  T value;
  std::memcpy(&value, at, sizeof value);
  value = direction == Direction::ToHost ? platform::littleEndianToHost(value) : platform::hostToLittleEndian(value);
  std::memcpy(at, &value, sizeof value);
}

// Where the data area starts: the first non-zero entry offset, or the item's
// length when there is none or it lies beyond the item.
UInt32 dataTopOf(std::span<const UInt8> item, Direction from) {
  const UInt32 length = static_cast<UInt32>(item.size());
  if (item.size() < kCustomizeHeaderEntriesOffset) return length;
  UInt16 count = load<UInt16>(item.data() + kDataCountOffset, from);
  for (std::size_t i = 0, at = kCustomizeHeaderEntriesOffset; i < count && at + kCustomizeEntryBytes <= item.size();
       ++i, at += kCustomizeEntryBytes) {
    UInt32 offset = load<UInt32>(item.data() + at + kEntryOffsetField, from);
    if (offset != 0) return offset <= length ? offset : length;
  }
  return length;
}

UInt32 convertItem(std::span<UInt8> item, Direction direction) {
  UInt32 dataTop = dataTopOf(item, direction);
  UInt8* p = item.data();
  if (item.size() >= kCustomizeHeaderEntriesOffset) {
    convert<UInt16>(p + 0, direction);  // VersionID
    convert<UInt32>(p + 2, direction);  // ModelID
    convert<UInt16>(p + 6, direction);  // DataCount
    convert<UInt16>(p + 8, direction);  // MenuID
  }
  for (std::size_t at = kCustomizeHeaderEntriesOffset; at + kCustomizeEntryBytes <= dataTop; at += kCustomizeEntryBytes) {
    convert<UInt16>(p + at, direction);      // Kind
    convert<UInt32>(p + at + 2, direction);  // Offset
    convert<UInt32>(p + at + 6, direction);  // Size
  }
  return dataTop;
}

}  // namespace

UInt32 ConvertCustomizeItemToHost(std::span<UInt8> item) { return convertItem(item, Direction::ToHost); }

UInt32 ConvertCustomizeItemToWire(std::span<UInt8> item) { return convertItem(item, Direction::ToWire); }

}  // namespace camlink
