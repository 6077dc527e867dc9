// Personal-function blocks for the tests: the emulated camera's factory
// block with chosen items changed, and readers of an item's words.
#pragma once

#include <cstring>
#include <vector>

#include "setui/newer/PFnConversion.h"
#include "sim/ReflexPersonalFunctions.h"

namespace setuitest {

struct PFnBlock {
  std::vector<UInt8> bytes;
  setui::PFnLayout layout{};
};

inline PFnBlock MakePFnBlock(const std::vector<sim::reflex::PersonalFunctionItem>& items) {
  PFnBlock block{sim::reflex::personalFunctionBlock(items), {}};
  block.layout = setui::WalkPFnItems(block.bytes, std::endian::native).value();
  return block;
}

// The factory block with function `n`'s values (and flags) replaced.
inline std::vector<sim::reflex::PersonalFunctionItem> FactoryWith(UInt16 n, std::vector<UInt16> values,
                                                                  UInt16 onOff = 0, UInt16 setting = 0) {
  auto items = sim::reflex::defaultPersonalFunctions();
  items[n].values = std::move(values);
  items[n].onOff = onOff;
  items[n].setting = setting;
  return items;
}

// The host-order word at `offset` of item n.
inline UInt16 ItemWord(const std::vector<UInt8>& bytes, const setui::PFnLayout& layout, std::size_t n,
                       std::size_t offset) {
  UInt16 value = 0;
  std::memcpy(&value, bytes.data() + layout[n].offset + offset, 2);
  return value;
}
inline UInt16 ItemValue(const std::vector<UInt8>& bytes, const setui::PFnLayout& layout, std::size_t n, std::size_t k) {
  return ItemWord(bytes, layout, n, setui::PFnValueOffset(k));
}

}  // namespace setuitest
