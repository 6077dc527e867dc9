/*
 * Reads and writes the numbered values of a personal-function item kept as raw bytes, and checks
 * that a whole block begins with enough items. The item's type word sets each value's width (1, 2
 * or 4 bytes) and, when odd, its sign. Values are numbered from 1 after a fixed head. Writing uses
 * the same width and offset as reading, and can keep chosen bits of the old value.
 */
#include "setui/older/R220PFnValues.h"

#include <bit>
#include <cstring>

namespace setui::older {
namespace {

UInt16 ValueType(std::span<const UInt8> item) { return ReadPFnWord(item, kPFnValueType).value_or(0); }

// Value k starts k-1 widths after the head: width 2 and k 3 give kPFnItemHeadBytes + 4.
std::size_t ValueOffset(std::size_t k, std::size_t width) { return kPFnItemHeadBytes + (k - 1) * width; }

}  // namespace

std::optional<PFnLayout> CheckDataSize_PF(std::span<const UInt8> block) {
  std::optional<UInt16> count = ReadPFnWord(block, 0);
  // A block with no count word, or with fewer than kPFnItems items, is refused before its items
  // are walked.
  if (!count || *count < kPFnItems) return std::nullopt;
  return WalkPFnItems(block, std::endian::native);
}

std::size_t PFnValueBytes(std::span<const UInt8> item) {
  switch (ValueType(item)) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
      return 4;
    default:
      return 0;
  }
}

bool HasPFnValue(std::span<const UInt8> item, std::size_t k) {
  const std::size_t width = PFnValueBytes(item);
  return width != 0 && k >= 1 && ValueOffset(k, width) + width <= item.size();
}

UInt32 GetValueData(std::span<const UInt8> item, std::size_t k) {
  if (!HasPFnValue(item, k)) return 0;
  const std::size_t width = PFnValueBytes(item);
  const UInt8* at = item.data() + ValueOffset(k, width);
  // Types 1, 3 and 5 are signed, so a 1- or 2-byte value is sign-extended: byte 0xFF of type 1
  // reads as 0xFFFFFFFF. 4-byte values are returned as stored.
  const bool isSigned = ValueType(item) % 2 == 1;
  switch (width) {
    case 1:
      return isSigned ? UInt32(SInt32(SInt8(*at))) : *at;
    case 2: {
      UInt16 value;
      std::memcpy(&value, at, 2);
      return isSigned ? UInt32(SInt32(SInt16(value))) : value;
    }
    default: {
      UInt32 value;
      std::memcpy(&value, at, 4);
      return value;
    }
  }
}

void SetValueData(std::span<UInt8> item, std::size_t k, UInt32 value, UInt32 keep) {
  if (!HasPFnValue(item, k)) return;
  const std::size_t width = PFnValueBytes(item);
  // Bits set in keep come from the old value and value is ORed over them, so keep 0 replaces the
  // value outright.
  const UInt32 written = value | (GetValueData(item, k) & keep);
  UInt8* at = item.data() + ValueOffset(k, width);
  if (width == 1) {
    *at = UInt8(written);
  } else if (width == 2) {
    const UInt16 half = UInt16(written);
    std::memcpy(at, &half, 2);
  } else {
    std::memcpy(at, &written, 4);
  }
}

}  // namespace setui::older
