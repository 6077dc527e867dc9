// The newer plug-ins' personal-function converters: each function's camera
// values to UI sub-values and back, the fallbacks and faults of values
// outside the rules, and how each plug-in goes on after a fault.
#include <gtest/gtest.h>

#include "PFnTestBlocks.h"

namespace setuitest {
namespace {

using setui::PFnConversion;
using setui::PFnModel;
using setui::PFnUITable;

// Result a kW12 pass gives when it meets a value outside a function's rules, in either direction.
constexpr UInt32 kFault = setui::kPFnInvalidValue;
// Result of the kR230 camera pass that meets its first fault, and of every later camera pass of
// the same object, as R230ReportsOnceAndGoesOn shows.
constexpr UInt32 kReported = setui::kPFnInvalidCameraData;

// Copies the first `count` sub-values of function n's UI record, so a case compares only as many
// as it lists.
std::vector<UInt16> SubValues(const PFnUITable& table, UInt16 n, std::size_t count) {
  return std::vector<UInt16>(table[n].values, table[n].values + count);
}

// Reads the factory block into the UI and writes it back over a buffer of 0xEE bytes, for both
// models, with a fresh block and conversion each time.
TEST(PFnConversionTest, TheFactoryBlockComesBackByteForByte) {
  auto items = sim::reflex::defaultPersonalFunctions();
  // Both flags on read as state 1, setting alone as state 2, and the untouched function 6 reads as
  // state 0.
  items[1].onOff = items[1].setting = 1;  // set and on
  items[4].setting = 1;                   // set but off
  items[23].padding = 4;                  // bytes after the values travel too
  for (PFnModel model : {PFnModel::kW12, PFnModel::kR230}) {
    PFnBlock block = MakePFnBlock(items);
    PFnConversion conversion(model, {});
    PFnUITable table{};
    EXPECT_EQ(conversion.ToUI(block.bytes, block.layout, table), 0u);
    EXPECT_EQ(table[1].state, 1);
    EXPECT_EQ(table[4].state, 2);
    EXPECT_EQ(table[6].state, 0);
    std::vector<UInt8> written(block.bytes.size(), 0xEE);
    // Only the first two bytes are copied in, and FromUI is passed no layout; every other byte
    // starts as 0xEE, so equality needs FromUI to write each of them, padding included.
    written[0] = block.bytes[0], written[1] = block.bytes[1];
    EXPECT_EQ(conversion.FromUI(table, written), 0u);
    EXPECT_EQ(written, block.bytes);
  }
}

// One ToUI case: a block built by FactoryWith from the function and values, the expected result,
// and the leading sub-values expected in the function's record, which are compared even when the
// result is a fault.
struct ReadCase {
  const char* what;
  PFnModel model;
  UInt16 function;
  std::vector<UInt16> values;
  UInt32 result;
  std::vector<UInt16> subValues;
};

TEST(PFnConversionTest, CameraValuesBecomeSubValues) {
  const ReadCase cases[] = {
      {"a set bit is an unchecked box", PFnModel::kW12, 1, {0x0008}, 0, {1, 1, 1, 1, 1}},
      {"every bit set", PFnModel::kW12, 1, {0x00F4}, 0, {0, 0, 0, 0, 0}},
      {"the word 0", PFnModel::kW12, 1, {0x0000}, kFault, {0, 0, 0, 0, 0}},
      {"function 2's bits", PFnModel::kW12, 2, {0x20}, 0, {0, 1, 1, 1}},
      {"a radio code", PFnModel::kW12, 3, {0x40}, 0, {0, 1, 0, 0}},
      {"a radio code not offered", PFnModel::kW12, 3, {0x11}, kFault, {0, 0, 0, 1}},
      {"both ends of function 4", PFnModel::kW12, 4, {0x78, 0x68}, 0, {1, 38}},
      {"function 4's first not offered", PFnModel::kW12, 4, {0x79, 0x10}, kFault, {21, 1}},
      {"function 5 three items apart", PFnModel::kW12, 5, {0x10, 0x10}, kFault, {44, 1}},
      {"function 5 two items apart", PFnModel::kW12, 5, {0x10, 0x0C}, 0, {1, 3}},
      {"function 8", PFnModel::kW12, 8, {7}, 0, {4}},
      {"function 8 not offered", PFnModel::kW12, 8, {4}, kFault, {2}},
      {"function 19 in setui_w12", PFnModel::kW12, 19, {8, 4}, 0, {5, 4}},
      {"function 19's 4 in setui_r230", PFnModel::kR230, 19, {8, 4}, kReported, {5, 3}},
      {"function 20's camera 255", PFnModel::kW12, 20, {255}, 0, {99}},
      {"function 20's 1", PFnModel::kW12, 20, {1}, kFault, {99}},
      {"function 20's 2", PFnModel::kW12, 20, {2}, 0, {2}},
      {"function 23 at its top", PFnModel::kW12, 23, {0xE100, 0x100, 0x20}, 0, {3600, 16, 2}},
      {"function 23 over its top", PFnModel::kW12, 23, {0xE101, 0x100, 0x20}, kFault, {6, 16, 2}},
      {"function 25's white balance 7",
       PFnModel::kW12,
       25,
       {0x10, 0x20, 0x04, 0x02, 0xFF, 0x40, 7, 0, 1},
       kFault,
       {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"function 25's register 3",
       PFnModel::kW12,
       25,
       {0x04, 0x10, 0x08, 0x04, 0x4A, 0x52, 12, 3, 7},
       0,
       {5, 4, 4, 2, 2, 9, 12, 4, 7}},
      {"shutter 0x01 in setui_w12",
       PFnModel::kW12,
       25,
       {0x10, 0x20, 0x01, 0x02, 0xFF, 0x40, 0, 0, 1},
       kFault,
       {1, 1, 1}},
      {"shutter 0x01 in setui_r230", PFnModel::kR230, 25, {0x10, 0x20, 0x01, 0x02, 0xFF, 0x40, 0, 0, 1}, 0, {1, 1, 3}},
      {"function 27", PFnModel::kW12, 27, {4}, 0, {0, 1, 0}},
      {"function 27 not offered", PFnModel::kW12, 27, {5}, kFault, {1, 0, 0}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    PFnBlock block = MakePFnBlock(FactoryWith(c.function, c.values));
    int reports = 0;
    PFnConversion conversion(c.model, [&] { ++reports; });
    PFnUITable table{};
    EXPECT_EQ(conversion.ToUI(block.bytes, block.layout, table), c.result);
    EXPECT_EQ(SubValues(table, c.function, c.subValues.size()), c.subValues);
    // The reporter runs only under kR230 and only when the pass fails; each case builds a new
    // conversion, so at most one report is counted, and kW12 never calls it.
    EXPECT_EQ(reports, c.model == PFnModel::kR230 && c.result != 0 ? 1 : 0);
  }
}

TEST(PFnConversionTest, FlagsBecomeTheState) {
  // State is 1 whenever onOff is 1, 2 when only setting is 1, and 0 when both are 0.
  const struct { UInt16 onOff, setting, state; } cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}, {1, 0, 1}};
  for (const auto& c : cases) {
    PFnBlock block = MakePFnBlock(FactoryWith(9, {0}, c.onOff, c.setting));
    PFnConversion conversion(PFnModel::kW12, {});
    PFnUITable table{};
    ASSERT_EQ(conversion.ToUI(block.bytes, block.layout, table), 0u);
    EXPECT_EQ(table[9].state, c.state) << c.onOff << "," << c.setting;
  }
}

// One FromUI case: sub-values laid over the function's record after the factory read, the expected
// result, and the camera values the item then holds, checked after a fault too.
struct WriteCase {
  const char* what;
  PFnModel model;
  UInt16 function;
  std::vector<UInt16> subValues;
  UInt32 result;
  std::vector<UInt16> values;
};

// Each case starts from the factory block read into the UI.
TEST(PFnConversionTest, SubValuesBecomeCameraValues) {
  const WriteCase cases[] = {
      {"every box checked", PFnModel::kW12, 1, {1, 1, 1, 1, 1}, kFault, {0xF4}},
      {"boxes 1, 3 and 5 checked", PFnModel::kW12, 1, {1, 0, 1, 0, 1}, 0, {0x24}},
      {"only exact 1 checks", PFnModel::kW12, 2, {2, 1, 1, 1}, 0, {0x20}},
      {"no radio button", PFnModel::kW12, 3, {0, 0, 0, 0}, kFault, {0x10}},
      {"the first radio button that is 1", PFnModel::kW12, 3, {0, 0, 1, 1}, 0, {0x80}},
      {"function 4's last items", PFnModel::kW12, 4, {21, 38}, 0, {0xA0, 0x68}},
      {"function 4's item past the menu", PFnModel::kW12, 4, {22, 1}, kFault, {0xA0, 0x10}},
      {"function 5's item 0", PFnModel::kW12, 5, {1, 0}, kFault, {0x10, 0x18}},
      {"function 19 keeps the camera's first code", PFnModel::kW12, 19, {1, 2}, 0, {8, 2}},
      {"function 19's first beyond 5", PFnModel::kW12, 19, {6, 2}, kFault, {8, 2}},
      {"function 19 in setui_r230", PFnModel::kR230, 19, {1, 2}, 0, {4, 2}},
      {"function 20's 99", PFnModel::kW12, 20, {99}, 0, {99}},
      {"function 20's 100", PFnModel::kW12, 20, {100}, kFault, {99}},
      {"function 23 at its top", PFnModel::kW12, 23, {3600, 16, 2}, 0, {0xE100, 0x100, 0x20}},
      {"function 23 over its top", PFnModel::kW12, 23, {3601, 17, 3}, kFault, {0x60, 0x110, 0x30}},
      {"function 23 wrapping to 16 bits", PFnModel::kW12, 23, {6, 4097, 2}, kFault, {0x60, 0x100, 0x20}},
      {"function 25's white balance 8",
       PFnModel::kW12,
       25,
       {1, 1, 1, 1, 1, 1, 8, 1, 1},
       0,
       {0x10, 0x20, 0x04, 0x02, 0xFF, 0x40, 8, 0, 1}},
      {"function 25's last menu past its end",
       PFnModel::kW12,
       25,
       {1, 1, 1, 1, 1, 1, 1, 1, 8},
       kFault,
       {0x10, 0x20, 0x04, 0x02, 0xFF, 0x40, 0, 0, 1}},
      {"function 27's third", PFnModel::kW12, 27, {0, 0, 1}, 0, {6}},
      {"function 27 with none", PFnModel::kR230, 27, {0, 0, 0}, 0, {2}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    PFnBlock block = MakePFnBlock(sim::reflex::defaultPersonalFunctions());
    int reports = 0;
    PFnConversion conversion(c.model, [&] { ++reports; });
    PFnUITable table{};
    ASSERT_EQ(conversion.ToUI(block.bytes, block.layout, table), 0u);
    // Only the listed sub-values are overwritten; the rest of the record keeps what the factory
    // read put there.
    std::copy(c.subValues.begin(), c.subValues.end(), table[c.function].values);
    // FromUI writes back into the same bytes ToUI read, so any value it leaves alone keeps its
    // factory value.
    EXPECT_EQ(conversion.FromUI(table, block.bytes), c.result);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      EXPECT_EQ(ItemValue(block.bytes, block.layout, c.function, k), c.values[k]) << "value " << k;
    }
  }
}

TEST(PFnConversionTest, TheStateBecomesFlags) {
  // States 1 and 2 map back to their flag pairs and 0 clears both; 7 is none of these.
  const struct { UInt16 state, onOff, setting; } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {7, 1, 0}};
  for (const auto& c : cases) {
    // The camera's flags (1, 0) stay for a state the page never makes.
    PFnBlock block = MakePFnBlock(FactoryWith(9, {0}, 1, 0));
    PFnConversion conversion(PFnModel::kW12, {});
    PFnUITable table{};
    ASSERT_EQ(conversion.ToUI(block.bytes, block.layout, table), 0u);
    table[9].state = c.state;
    ASSERT_EQ(conversion.FromUI(table, block.bytes), 0u);
    EXPECT_EQ(ItemWord(block.bytes, block.layout, 9, setui::kPFnOnOff), c.onOff) << c.state;
    EXPECT_EQ(ItemWord(block.bytes, block.layout, 9, setui::kPFnSetting), c.setting) << c.state;
  }
}

// setui_w12 stops at the faulty function: the later records keep their values.
TEST(PFnConversionTest, W12StopsThePassAtTheFirstFault) {
  PFnBlock block = MakePFnBlock(FactoryWith(1, {0}));
  PFnConversion conversion(PFnModel::kW12, {});
  PFnUITable table{};
  // Function 1's word 0 is a fault, and these 0xBEEF marks in the later records 2 and 20 show that
  // ToUI wrote nothing after it.
  table[2].state = 0xBEEF;
  table[20].values[0] = 0xBEEF;
  EXPECT_EQ(conversion.ToUI(block.bytes, block.layout, table), kFault);
  EXPECT_EQ(table[2].state, 0xBEEF);
  EXPECT_EQ(table[20].values[0], 0xBEEF);
}

// setui_r230 reports the first fault of the object's life, goes on with the
// fallbacks, and answers every later camera pass with 255.
TEST(PFnConversionTest, R230ReportsOnceAndGoesOn) {
  auto items = FactoryWith(1, {0});
  // Two faults in one block, function 1's word 0 and function 20's 1: a single report and function
  // 20's fallback 99 show that kR230 carries on past the first.
  items[20].values = {1};
  PFnBlock block = MakePFnBlock(items);
  int reports = 0;
  PFnConversion conversion(PFnModel::kR230, [&] { ++reports; });
  PFnUITable table{};
  EXPECT_EQ(conversion.ToUI(block.bytes, block.layout, table), kReported);
  EXPECT_EQ(table[20].values[0], 99);
  // Item 30 lies past function 4's menu, yet kR230's write gives 0 and writes 0xA0, the code kW12
  // writes for 22 while faulting.
  table[4].values[0] = 30;
  EXPECT_EQ(conversion.FromUI(table, block.bytes), 0u);
  EXPECT_EQ(ItemValue(block.bytes, block.layout, 4, 0), 0xA0);
  // A block with no fault still answers kReported on this object, and the reporter is not called
  // again.
  PFnBlock good = MakePFnBlock(sim::reflex::defaultPersonalFunctions());
  EXPECT_EQ(conversion.ToUI(good.bytes, good.layout, table), kReported);
  EXPECT_EQ(reports, 1);
}

// Items too short for their converter, or naming a function beyond 31, are
// faults; nothing is read or written outside an item.
TEST(PFnConversionTest, ItemsThatCannotHoldTheirValuesAreFaults) {
  // Function 4 gets one value where its other cases use two, and item 8 is renumbered to function
  // 40; kW12 returns kFault for each block.
  auto shortItem = FactoryWith(4, {0x80});
  auto badNumber = sim::reflex::defaultPersonalFunctions();
  badNumber[8].function = 40;
  for (const auto& items : {shortItem, badNumber}) {
    PFnBlock block = MakePFnBlock(items);
    PFnConversion conversion(PFnModel::kW12, {});
    PFnUITable table{};
    EXPECT_EQ(conversion.ToUI(block.bytes, block.layout, table), kFault);
  }
}

// Function 23 converts at most the ten values the record holds; the rest
// of the item stays as the camera sent it.
TEST(PFnConversionTest, Function23BeyondTenValuesKeepsTheRest) {
  // Twelve values of 0x20 read as sub-value 2, as function 23's third value 0x20 does in its other
  // cases; the last, 0xFFFF, lies past the ten the record holds.
  std::vector<UInt16> values(12, 0x20);
  values[11] = 0xFFFF;
  PFnBlock block = MakePFnBlock(FactoryWith(23, values));
  PFnConversion conversion(PFnModel::kW12, {});
  PFnUITable table{};
  ASSERT_EQ(conversion.ToUI(block.bytes, block.layout, table), 0u);
  EXPECT_EQ(table[23].values[9], 2);
  // Sub-value 3 writes back as 0x30, while value 11 keeps the camera's 0xFFFF because only ten
  // values are converted.
  table[23].values[9] = 3;
  ASSERT_EQ(conversion.FromUI(table, block.bytes), 0u);
  EXPECT_EQ(ItemValue(block.bytes, block.layout, 23, 9), 0x30);
  EXPECT_EQ(ItemValue(block.bytes, block.layout, 23, 11), 0xFFFF);
}

}  // namespace
}  // namespace setuitest
