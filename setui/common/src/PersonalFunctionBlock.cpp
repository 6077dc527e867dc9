/*
 * Lays out and converts personal-function blocks: a count area of kPFnCountBytes, then kPFnItems
 * items, each starting with its 16-bit length. WalkPFnItems finds each item's offset and length,
 * and ConvertPFnBlockOrder copies a block while turning its words between host and big-endian
 * order using that layout. PFnItemsInPlace checks that each item's number matches its position.
 * ReadPFnWord and WritePFnWord reach single words inside an item.
 */
#include "setui/common/PersonalFunctionBlock.h"

#include <cstring>

#include "platform/ByteOrder.h"

namespace setui {

namespace {

// Swaps the two bytes only when order is not the host's.
UInt16 LoadU16(const UInt8* bytes, std::endian order) {
  UInt16 value;
  std::memcpy(&value, bytes, 2);
  return order == std::endian::native ? value : platform::byteSwap(value);
}

// Reverses the bytes of each whole `width`-byte unit of `bytes`.
void SwapUnits(std::span<UInt8> bytes, std::size_t width) {
  // A width of 0 or 1 has nothing to reverse. A trailing partial unit is left as it is: with width
  // 4 over 10 bytes, two units are turned and the last two bytes are not.
  if (width < 2) return;
  for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
    for (std::size_t i = 0; i < width / 2; ++i) std::swap(bytes[at + i], bytes[at + width - 1 - i]);
  }
}

}  // namespace

// The length at each offset moves to the next item. A length shorter than an item head, or one
// running past the block, gives nullopt; bytes after the last item are ignored.
std::optional<PFnLayout> WalkPFnItems(std::span<const UInt8> block, std::endian order) {
  PFnLayout layout{};
  std::size_t offset = kPFnCountBytes;
  for (PFnItemSpan& item : layout) {
    if (block.size() < offset + 2) return std::nullopt;
    std::size_t length = LoadU16(block.data() + offset, order);
    if (length < kPFnItemHeadBytes || length > block.size() - offset) return std::nullopt;
    item = {offset, length};
    offset += length;
  }
  return layout;
}

// Types 1 and 2 have one-byte values, types 5 and 6 have four-byte values, and every other type
// has two-byte values.
std::size_t PFnValueWidth(UInt16 valueType) {
  switch (valueType) {
    case 1:
    case 2:
      return 1;
    case 5:
    case 6:
      return 4;
    default:
      return 2;
  }
}

void ConvertPFnBlockOrder(std::span<const UInt8> from, std::span<UInt8> to, const PFnLayout& layout, PFnOrder order,
                          PFnValueWidths widths) {
  // When the sizes differ, to is left untouched.
  if (to.size() != from.size()) return;
  std::memcpy(to.data(), from.data(), from.size());
  // On a big-endian host the copy already is the result.
  if (std::endian::native == std::endian::big) return;
  SwapUnits(to.first(std::min(to.size(), kPFnCountBytes)), 2);
  // The value type is read before its word is turned when it comes in host order.
  const std::endian fromOrder = order == PFnOrder::kHostToBigEndian ? std::endian::native : std::endian::big;
  for (const PFnItemSpan& item : layout) {
    // An item that does not fit is left as copied.
    if (item.length < kPFnItemHeadBytes || item.offset + item.length > to.size()) continue;
    UInt16 valueType = LoadU16(from.data() + item.offset + kPFnValueType, fromOrder);
    std::span<UInt8> bytes = to.subspan(item.offset, item.length);
    SwapUnits(bytes.first(kPFnItemHeadBytes), 2);
    // Values are turned in units of their type's width, or always in 2-byte units.
    SwapUnits(bytes.subspan(kPFnItemHeadBytes), widths == PFnValueWidths::kByType ? PFnValueWidth(valueType) : 2);
  }
}

bool PFnItemsInPlace(std::span<const UInt8> block, const PFnLayout& layout) {
  for (std::size_t n = 0; n < kPFnItems; ++n) {
    // The bounds are checked before subspan, so a layout that is out of place returns false
    // instead of reaching past the block.
    if (layout[n].offset > block.size() || layout[n].length > block.size() - layout[n].offset) return false;
    // A missing word gives nullopt, which never equals n.
    std::optional<UInt16> number = ReadPFnWord(block.subspan(layout[n].offset, layout[n].length), kPFnNumber);
    if (number != n) return false;
  }
  return true;
}

// The word is read as stored, with no byte swap; an offset that leaves fewer than two bytes gives
// nullopt.
std::optional<UInt16> ReadPFnWord(std::span<const UInt8> item, std::size_t offset) {
  if (offset > item.size() || item.size() - offset < 2) return std::nullopt;
  UInt16 value;
  std::memcpy(&value, item.data() + offset, 2);
  return value;
}

bool WritePFnWord(std::span<UInt8> item, std::size_t offset, UInt16 value) {
  if (offset > item.size() || item.size() - offset < 2) return false;
  std::memcpy(item.data() + offset, &value, 2);
  return true;
}

}  // namespace setui
