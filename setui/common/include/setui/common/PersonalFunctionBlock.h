// The personal-function block (dsPERSONAL_FUNCTION_DATA) as the driver hands
// it over, in host byte order: a u16 item count, then items back to back,
// each starting with its u16 length in bytes (the length word included),
// then six u16 header words and its values. Every length is checked against
// the bytes it claims before an item is used.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <span>

#include "MacTypes.h"

namespace setui {

constexpr std::size_t kPFnItems = 32;  // personal functions 0 to 31
constexpr std::size_t kPFnCountBytes = 2;
constexpr std::size_t kPFnItemHeadBytes = 14;
// The largest block whose 32 items the walk can reach (lengths are u16).
constexpr std::size_t kPFnMaxBlockBytes = kPFnCountBytes + kPFnItems * 0xFFFF;

// Offsets of the item's header words.
enum PFnItemField : std::size_t {
  kPFnLength = 0,
  kPFnReserved = 2,
  kPFnNumber = 4,
  kPFnOnOff = 6,
  kPFnSetting = 8,
  kPFnValueCount = 10,
  kPFnValueType = 12,
};

// Where one item lies in a block.
struct PFnItemSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
};
using PFnLayout = std::array<PFnItemSpan, kPFnItems>;

// The layout of the block's 32 items from byte 2, each item's length read
// from its first word in the block's byte order (host order from a driver,
// big-endian in a file); none when an item is shorter than its header or
// runs past the block.
std::optional<PFnLayout> WalkPFnItems(std::span<const UInt8> block, std::endian order);

// The bytes of one value of an item of this value type: 1 for the 8-bit
// types (1, 2), 4 for the 32-bit ones (5, 6), else 2 (values read as u16).
std::size_t PFnValueWidth(UInt16 valueType);

enum class PFnOrder { kHostToBigEndian, kBigEndianToHost };
// How the values of an item are turned: by their item's value type, or
// every one as a u16 (the newer plug-ins, which ignore the type).
enum class PFnValueWidths { kByType, kAllU16 };
// Copies `from` into `to` (same size) with the count word, the header words
// and the values of the items of `layout` turned to the other byte order,
// the values as `widths` says; bytes outside the items, and a value's bytes
// that do not make a whole value, are copied as they are.
void ConvertPFnBlockOrder(std::span<const UInt8> from, std::span<UInt8> to, const PFnLayout& layout, PFnOrder order,
                          PFnValueWidths widths);

// Whether every item of `layout` in the host-order block carries its own
// position as its function number (an item that names another function,
// or one past 31, makes the block invalid).
bool PFnItemsInPlace(std::span<const UInt8> block, const PFnLayout& layout);

// A u16 of an item in host order, bounded by the item's bytes.
std::optional<UInt16> ReadPFnWord(std::span<const UInt8> item, std::size_t offset);
bool WritePFnWord(std::span<UInt8> item, std::size_t offset, UInt16 value);
// Value k of an item (u16 at 14 + 2k).
inline std::size_t PFnValueOffset(std::size_t k) { return kPFnItemHeadBytes + 2 * k; }

}  // namespace setui
