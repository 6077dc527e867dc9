#include "sim/ReflexOlderPersonalFunctions.h"

#include <algorithm>
#include <iterator>

namespace sim::reflex {

std::vector<PersonalFunctionItem> olderPersonalFunctions() {
  std::vector<PersonalFunctionItem> items = defaultPersonalFunctions();
  items[1].values = {0x3F};
  items[2].values = {0xF0};
  items[19].values = {0, 0x10};
  items[25].values = {0x10, 0x20, 0x04, 0x02, 0xFF, 0x01, 0, 1, 1};
  items[30].values = {0};
  return items;
}

camlink::dsPERSONAL_FUNCTION_SETTING olderPersonalFunctionSetting() {
  camlink::dsPERSONAL_FUNCTION_SETTING setting = defaultPersonalFunctionSetting();
  // Functions 1 to 3: boxes as bits (1 and 2 inverted: all clear), radio
  // "Remote"; 4 and 5: shutter and aperture ranges; 8: bracketing shots;
  // 19: a number range; 20; 23's three numbers (in their high nibbles);
  // 25: AE mode, metering, shutter, AF mode word, AF frame, quality, white
  // balance, development set, item; 27.
  const UInt16 options[24] = {0x3F, 0xF0, 0x10, 0xA0, 0x10, 0x50, 0x18, 3, 0x8, 0x10, 10, 0x60,
                              0x100, 0x20, 0x10, 0x20, 0x04, 0x82, 0xFF, 0x01, 0, 1, 1, 2};
  std::copy(std::begin(options), std::end(options), setting.optionB);
  return setting;
}

}  // namespace sim::reflex
