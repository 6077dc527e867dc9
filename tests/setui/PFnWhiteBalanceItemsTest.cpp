// The white-balance pop-up of personal function 25: its registers map to
// stored values and back.
#include <gtest/gtest.h>

#include <string>

#include "setui/newer/PFnWhiteBalanceItems.h"

namespace setuitest {
namespace {

using setui::newer::PFnWhiteBalanceItemOf;
using setui::newer::PFnWhiteBalanceValueOf;

// Registers 2 and 3 registered, register 1 not: item 10 stands for
// register 2 (stored 11), item 11 for register 3 (stored 12), a stored 10
// shows no item; with none registered no stored register shows.
TEST(PFnWhiteBalanceItems, RegistersMapToItemsAndBack) {
  struct Case {
    UInt32 registered;
    UInt16 value;
    SInt32 item;
  };
  const Case toMenu[] = {
      {0b110, 10, 0}, {0b110, 11, 10}, {0b110, 12, 11}, {0b110, 1, 1}, {0b110, 9, 9},
      {0b000, 10, 0}, {0b000, 11, 0},  {0b000, 12, 0},  {0b111, 10, 10}, {0b111, 12, 12}, {0b100, 12, 10},
  };
  for (const Case& c : toMenu) {
    SCOPED_TRACE(std::to_string(c.registered) + " " + std::to_string(c.value));
    EXPECT_EQ(PFnWhiteBalanceItemOf(c.value, c.registered), c.item);
  }
  const Case toTable[] = {
      {0b110, 11, 10}, {0b110, 12, 11}, {0b110, 0, 12}, {0b110, 1, 1}, {0b110, 9, 9}, {0b100, 12, 10}, {0b100, 0, 11},
  };
  for (const Case& c : toTable) {
    SCOPED_TRACE(std::to_string(c.registered) + " item " + std::to_string(c.item));
    EXPECT_EQ(PFnWhiteBalanceValueOf(c.item, c.registered), c.value);
  }
}

}  // namespace
}  // namespace setuitest
