/*
 * Builds the personal-function data a simulated camera starts with. defaultPersonalFunctions gives
 * 32 numbered items with factory values, and personalFunctionBlock packs such a list into the byte
 * block a camera keeps; makeCamera in World.cpp chains the two. defaultPersonalFunctionSetting
 * gives the matching setting record.
 */
#include "sim/ReflexPersonalFunctions.h"

#include "DriverRecords.h"
#include "platform/ByteOrder.h"

namespace sim::reflex {

std::vector<PersonalFunctionItem> defaultPersonalFunctions() {
  // Item n carries function number n and a single zero value unless it is overridden below.
  std::vector<PersonalFunctionItem> items(32);
  for (UInt16 n = 0; n < items.size(); ++n) {
    items[n].function = n;
    items[n].values = {0};
  }
  items[1].values = {0xF4};
  items[2].values = {0xF0};
  items[3].values = {0x10};
  items[4].values = {0xA0, 0x10};
  items[5].values = {0x50, 0x18};
  items[8].values = {3};
  items[19].values = {8, 3};
  items[20].values = {10};
  items[23].values = {0x60, 0x100, 0x20};
  items[25].values = {0x10, 0x20, 0x04, 0x02, 0xFF, 0x40, 0, 0, 1};
  items[27].values = {2};
  return items;
}

std::vector<UInt8> personalFunctionBlock(const std::vector<PersonalFunctionItem>& items) {
  auto itemBytes = [](const PersonalFunctionItem& item) {
    // Bytes of one item: its head, two per value, then its padding; item 4 with two values and no
    // padding takes the head plus 4 bytes.
    return sizeof(camlink::dsPERSONAL_FUNCTION_ITEM_HEAD) + 2 * item.values.size() + item.padding;
  };
  std::size_t size = sizeof(UInt16);
  for (const PersonalFunctionItem& item : items) size += itemBytes(item);
  // The block in the host's order, written into its full size.
  std::vector<UInt8> block(size);
  platform::ByteWriter<std::endian::native> out(block);
  out.u16(static_cast<UInt16>(items.size()));
  for (const PersonalFunctionItem& item : items) {
    for (UInt16 word : {static_cast<UInt16>(itemBytes(item)), item.reserved, item.function, item.onOff, item.setting,
                        static_cast<UInt16>(item.values.size()), item.valueType}) {
      out.u16(word);
    }
    for (UInt16 value : item.values) out.u16(value);
    // Padding bytes are only skipped, and they stay zero because the vector was value-initialized.
    out.skip(item.padding);
  }
  return block;
}

camlink::dsPERSONAL_FUNCTION_SETTING defaultPersonalFunctionSetting() {
  camlink::dsPERSONAL_FUNCTION_SETTING setting{};
  setting.lengthA = 64;
  setting.lengthB = 50;
  return setting;
}

}  // namespace sim::reflex
