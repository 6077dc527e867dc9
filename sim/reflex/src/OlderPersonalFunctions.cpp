#include "sim/ReflexOlderPersonalFunctions.h"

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

}  // namespace sim::reflex
