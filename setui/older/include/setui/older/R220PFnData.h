// setui_r220's personal functions between the camera's personal-function
// block and the window's 32 items. The block lies in host order: a u16 item
// count, then the items back to back, item n being function n; each item
// has its u16 length (the length word included), its on/off flag at byte
// 6, its setting flag at 8, its value type at 12 and its values from 14,
// each as wide as its type. Every length and every value is checked to lie
// within the block and its item before it is used.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "setui/common/PersonalFunctionBlock.h"
#include "setui/older/PFnControls.h"
#include "setui/older/PersonalFnc.h"

namespace setui::r220 {

using PFnItems = std::vector<CPersonalFnc<UInt32>>;

constexpr unsigned kFunctions = 32;
// A block, a flag pair or a value outside the rules.
constexpr UInt32 kPFnDataInvalid = 96;

// Sub-control indexes of function 25.
enum : UInt16 { k25AEmode, k25Metering, k25Shutter, k25AFmode, k25AFframe, k25Quality, k25WBmode, k25Develop, k25Item };

// The block's sizes: its count and at least 32 items, each length word and
// each item within the block. 0 or kPFnDataInvalid.
UInt32 CheckDataSize_PF(std::span<const UInt8> block);

// Where the items of functions 0 to 31 lie in a block that passed
// CheckDataSize_PF; none when an item is shorter than its header.
std::optional<PFnLayout> GetPersonalFunctionTable(std::span<const UInt8> block);

// Value k (from 1) of an item, as wide as the item's value type (1 and 2:
// a byte, 3 and 4: two, 5 and 6: four; types 1 and 3 sign-extended); 0 for
// a type without values; none when the value does not lie within the item.
std::optional<UInt32> GetValueData(std::span<const UInt8> item, unsigned k);
// Writes value k as `value` OR (the old value AND `keep`) in its width;
// nothing for a type without values. False when it does not lie within
// the item.
bool SetValueData(std::span<UInt8> item, unsigned k, UInt32 value, UInt32 keep);

// 32 items with their control groups, state 0 and values 0.
PFnItems NewPFnItems();
// What the window shows before anything is read.
void SetDefaultData(PFnItems& items);

enum class PFnSource { kCamera, kFile };

// The block's flags and values into `items`. From the camera the first
// flag pair or value outside the rules answers kPFnDataInvalid. From a file
// such flags and values are counted in *invalid and left out (a menu's
// value then shows no item), except those of functions 27 and 30 and
// values outside their items, which answer kPFnDataInvalid.
UInt32 InitializeClassData(std::span<const UInt8> block, const PFnLayout& table, PFnSource source, PFnItems& items,
                           unsigned* invalid = nullptr);

// The items' states and values into the block (the camera's other bits and
// the flags of the functions without a control kept): 0, or kPFnDataInvalid
// at the first value outside the rules (the block is then partly written).
UInt32 SetPersonalFunctionEXData(const PFnItems& items, std::span<UInt8> block, const PFnLayout& table);

}  // namespace setui::r220
