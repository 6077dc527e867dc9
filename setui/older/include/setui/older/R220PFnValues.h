// setui_r220's view of the personal-function block (host order, as the
// driver hands it over): the block is usable when it holds at least the 32
// items of functions 0 to 31, each within it; value k (from 1) of an item
// lies at 14 + (k - 1) x width, the width given by the item's value type (1
// and 2: one byte, 3 and 4: two, 5 and 6: four; other types have no
// values). Nothing outside an item is read or written.
#pragma once

#include <optional>
#include <span>

#include "MacTypes.h"
#include "setui/common/PersonalFunctionBlock.h"

namespace setui::older {

// The block is not as the window needs it.
inline constexpr UInt32 kPFnBlockInvalid = 96;

// The layout of the block's first 32 items; none when the block is shorter
// than its count word, counts fewer than 32 items, or an item is shorter
// than its header or runs past the block.
std::optional<PFnLayout> CheckDataSize_PF(std::span<const UInt8> block);

// The bytes of one value of the item's type; 0 for a type without values.
std::size_t PFnValueBytes(std::span<const UInt8> item);
// Whether value k (from 1) lies within the item (a type without values has none).
bool HasPFnValue(std::span<const UInt8> item, std::size_t k);
// Value k, sign-extended for the signed types (1, 3, 5); 0 when the item has no such value.
UInt32 GetValueData(std::span<const UInt8> item, std::size_t k);
// Writes value | (old value & keep) in the value's width; nothing when the
// item has no such value.
void SetValueData(std::span<UInt8> item, std::size_t k, UInt32 value, UInt32 keep);

}  // namespace setui::older
