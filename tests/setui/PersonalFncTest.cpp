// The older plug-ins' personal-function items: the check-off rule of a
// check-box group, the control group of each function, and the camera-value
// tables of the pop-up menus with their run-time entries.
#include <gtest/gtest.h>

#include "setui/older/PFnControls.h"
#include "setui/older/PersonalFnc.h"
#include "setui/older/R210ValueTables.h"
#include "setui/older/R220ValueTables.h"

namespace setuitest {
namespace {

using setui::CPersonalFnc;
using setui::OlderPlugin;

// The count is set before SetInitialVal, so every box of the group starts at zero.
template <typename T>
CPersonalFnc<T> CheckBoxGroup(unsigned function, UInt16 count) {
  CPersonalFnc<T> item;
  item.SetItemID(setui::PFnItemID(function));
  item.SetItemKind(setui::kPFnKindCheckBoxes);
  item.SetItemCnt(count);
  item.SetInitialVal();
  return item;
}

TEST(PersonalFncTest, PaneIDsOfAFunctionAndItsSubControls) {
  EXPECT_EQ(setui::PFnItemID(5), FOUR_CHAR_CODE("P05F"));
  EXPECT_EQ(setui::PFnItemID(31), FOUR_CHAR_CODE("P31F"));
  // Sub-control 6 of P25F is P25g, just as box 3 of function 1 is named P01d below.
  EXPECT_EQ(setui::PFnSubItemID(FOUR_CHAR_CODE("P25F"), 6), FOUR_CHAR_CODE("P25g"));
}

// Checking the last but one box names the one left as the check-off box;
// unchecking one of the others then asks to enable it again.
TEST(PersonalFncTest, OneBoxOfAGroupStaysUnchecked) {
  CPersonalFnc<UInt16> item = CheckBoxGroup<UInt16>(1, 6);
  const struct {
    UInt16 index, value;
    SInt16 result;
  } steps[] = {{0, 1, -1}, {1, 1, -1}, {2, 1, -1}, {4, 1, -1}, {5, 1, 0}, {2, 0, 2}, {2, 1, 0}, {0, 0, 2}};
  for (const auto& step : steps) {
    EXPECT_EQ(item.SetItemData(step.index, step.value), step.result) << step.index << "=" << step.value;
  }
  // The box left unchecked both times; the window clears the ID on 2.
  EXPECT_EQ(item.GetCheckOffItemID(), FOUR_CHAR_CODE("P01d"));
  EXPECT_EQ(item.GetSmallItemState(0), 0);
  EXPECT_EQ(item.GetSmallItemState(3), 0);
}

TEST(PersonalFncTest, ValuesBeyondTheCountAreRefused) {
  CPersonalFnc<UInt32> item = CheckBoxGroup<UInt32>(2, 4);
  // Index 4 is past a count of 4, so the value is not stored and the state stays 0.
  EXPECT_EQ(item.SetItemData(4, 1), -1);
  EXPECT_EQ(item.GetSmallItemState(4), 0u);
  item.SetItemKind(setui::kPFnKindPopups);
  // Here -1 is also the answer for a stored value, so the state read back shows that all 32 bits
  // were kept.
  EXPECT_EQ(item.SetItemData(3, 0x12345), -1);
  EXPECT_EQ(item.GetSmallItemState(3), 0x12345u);
}

TEST(PersonalFncTest, SetInitialValStartsEveryValueAtZero) {
  CPersonalFnc<UInt16> narrow = CheckBoxGroup<UInt16>(1, 6);
  CPersonalFnc<UInt32> wide = CheckBoxGroup<UInt32>(1, 6);
  narrow.SetItemData(3, 1);
  wide.SetItemData(3, 1);
  // Raising the count before SetInitialVal zeros all nine values, so index 8 is accepted
  // afterwards.
  narrow.SetItemCnt(9);
  narrow.SetInitialVal();
  wide.SetInitialVal();
  for (UInt16 i = 0; i < 9; ++i) EXPECT_EQ(narrow.GetSmallItemState(i), 0) << i;
  for (UInt16 i = 0; i < 6; ++i) EXPECT_EQ(wide.GetSmallItemState(i), 0u) << i;
  EXPECT_EQ(narrow.SetItemData(8, 1), -1);
  EXPECT_EQ(narrow.GetSmallItemState(8), 1);
}

TEST(PersonalFncTest, EachFunctionsControlGroup) {
  const struct {
    unsigned function;
    setui::PFnControl r210, r220;
  } cases[] = {
      {0, {false, 0, 0}, {false, 0, 0}}, {1, {true, 1, 6}, {true, 1, 6}},   {3, {true, 2, 4}, {true, 2, 4}},
      {5, {true, 3, 2}, {true, 3, 2}},   {7, {true, 0, 0}, {true, 0, 0}},   {11, {false, 0, 0}, {false, 0, 0}},
      {13, {true, 0, 0}, {false, 0, 0}}, {19, {true, 3, 2}, {true, 3, 1}},  {20, {true, 4, 1}, {true, 4, 1}},
      {23, {true, 4, 3}, {true, 4, 3}},  {25, {true, 3, 9}, {true, 3, 9}},  {26, {false, 0, 0}, {false, 0, 0}},
      {27, {true, 2, 3}, {true, 2, 3}},  {30, {false, 0, 0}, {true, 2, 2}}, {31, {false, 0, 0}, {true, 0, 0}},
  };
  for (const auto& c : cases) {
    for (auto [plugin, expected] : {std::pair{OlderPlugin::kR210, c.r210}, std::pair{OlderPlugin::kR220, c.r220}}) {
      setui::PFnControl control = setui::OlderPFnControl(plugin, c.function);
      EXPECT_EQ(control.hasControl, expected.hasControl) << c.function;
      EXPECT_EQ(control.kind, expected.kind) << c.function;
      EXPECT_EQ(control.count, expected.count) << c.function;
    }
  }
  CPersonalFnc<UInt32> item;
  setui::SetUpPFnItem(item, OlderPlugin::kR220, 25);
  EXPECT_EQ(item.GetItemID(), FOUR_CHAR_CODE("P25F"));
  EXPECT_EQ(item.GetSmallItemCnt(), 9);
  setui::SetUpPFnItem(item, OlderPlugin::kR220, 29);
  // Function 29 has no control in setui_r220, so its item ID is 0.
  EXPECT_EQ(item.GetItemID(), 0);
  EXPECT_EQ(setui::OlderPFnCount(OlderPlugin::kR210), 31u);
}

// Every pfromv table inverts its vfromp table, and nothing else is offered.
template <typename V, typename P>
void ExpectInverse(const V& vfromp, const P& pfromv, const char* name) {
  const std::size_t items = setui::MenuItemCount(vfromp);
  std::size_t offered = 0;
  for (std::size_t k = 1; k <= items; ++k) {
    // Menu items run from 1 to the count, and looking up each item's camera value in pfromv must
    // give that item back.
    EXPECT_EQ(setui::MenuItemOf(pfromv, vfromp[k]), k) << name << " item " << k;
  }
  // Every nonzero pfromv entry is an offered item, so the count of nonzero entries must equal the
  // menu's item count.
  for (auto item : pfromv) offered += item != 0;
  EXPECT_EQ(offered, items) << name;
}

TEST(PersonalFncTest, TablesInvertEachOther) {
  using namespace setui;
  ExpectInverse(r210::vfrompTvHigh, r210::pfromvTvHigh, "r210 TvHigh");
  ExpectInverse(r210::vfrompAvHigh, r210::pfromvAvHigh, "r210 AvHigh");
  ExpectInverse(r210::vfrompNumHigh, r210::pfromvNumHigh, "r210 NumHigh");
  ExpectInverse(r210::vfrompWBmode, r210::pfromvWBmode, "r210 WBmode");
  ExpectInverse(r220::vfrompTvHigh, r220::pfromvTvHigh, "r220 TvHigh");
  ExpectInverse(r220::vfrompAvLow, r220::pfromvAvLow, "r220 AvLow");
  ExpectInverse(r220::vfrompShutter, r220::pfromvShutter, "r220 Shutter");
  ExpectInverse(r220::vfrompObject, r220::pfromvObject, "r220 Object");
  EXPECT_EQ(MenuItemCount(r210::vfrompTvHigh), 21u);
  EXPECT_EQ(MenuItemCount(r210::vfrompAvLow), 44u);
  EXPECT_EQ(MenuItemCount(r220::vfrompTvLow), 38u);
}

TEST(PersonalFncTest, TableEntries) {
  using namespace setui;
  EXPECT_EQ(r210::pfromvAEmode[0x40], 3);
  EXPECT_EQ(r210::vfrompAEmode[3], 0x40);
  // A camera value with no menu item maps to 0.
  EXPECT_EQ(r210::pfromvAEmode[0x41], 0);
  EXPECT_EQ(MenuItemOf(r210::pfromvAEmode, 0x1000), 0);
  EXPECT_EQ(r210::pfromvWBmode[0], 1);
  EXPECT_EQ(r220::pfromvWBmode[0], 1u);
  // setui_r220 offers four shutter modes and no 1; setui_r210 offers 1 as item 2.
  EXPECT_EQ(MenuItemCount(r220::vfrompShutter), 4u);
  // After setui_r220's four shutter items, item 5 is the end marker, and CameraValueOf answers 0
  // there.
  EXPECT_EQ(r220::vfrompShutter[5], kVfrompEndMarker);
  EXPECT_EQ(r220::pfromvShutter[1], 0u);
  EXPECT_FALSE(IsListedValue(r220::vfrompShutter, 1));
  EXPECT_TRUE(IsListedValue(r220::vfrompShutter, 0x10));
  EXPECT_EQ(r210::pfromvShutter[1], 2);
  EXPECT_EQ(r220::vfrompAvHigh[11], 0x2Cu);
  EXPECT_EQ(r210::vfrompAvHigh[11], 0x2B);
  EXPECT_EQ(r220::vfrompTvHigh[1], 0x78u);
  EXPECT_EQ(r210::vfrompTvHigh[21], 0xA8);
  EXPECT_EQ(CameraValueOf(r220::vfrompShutter, 5), 0u);
  EXPECT_EQ(CameraValueOf(r220::vfrompShutter, 4), 8u);
  EXPECT_EQ(r220::vfrompFine[5], 0xA);
}

// The white-balance registers (both plug-ins) and processing sets
// (setui_r210) offered are those registered, as the next menu items.
TEST(PersonalFncTest, RegisteredEntriesBecomeMenuItems) {
  using namespace setui;
  ASSERT_EQ(r210::OfferWhiteBalanceRegisters({true, true, true}), 3u);
  // With only register 2 offered, camera value 11 becomes item 10, and values 10 and 12 map to no
  // item.
  EXPECT_EQ(r210::OfferWhiteBalanceRegisters({false, true, false}), 1u);
  EXPECT_EQ(r210::pfromvWBmode[11], 10);
  EXPECT_EQ(r210::vfrompWBmode[10], 11);
  EXPECT_EQ(r210::pfromvWBmode[10], 0);
  EXPECT_EQ(r210::pfromvWBmode[12], 0);
  // Items past the registered ones keep what they held (no menu item
  // reaches them).
  EXPECT_EQ(r210::vfrompWBmode[11], 11);
  EXPECT_EQ(r210::vfrompWBmode[12], 12);
  EXPECT_EQ(r220::OfferWhiteBalanceRegisters({true, false, true}), 2u);
  EXPECT_EQ(r220::vfrompWBmode[11], 12u);
  EXPECT_EQ(r220::pfromvWBmode[12], 11u);
  EXPECT_EQ(r220::vfrompWBmode[13], kVfrompEndMarker);
  // With only the third processing set offered, camera value 8 becomes item 2.
  EXPECT_EQ(r210::OfferProcessingSets({false, false, true}), 1u);
  EXPECT_EQ(r210::pfromvDevelop[8], 2);
  EXPECT_EQ(r210::vfrompDevelop[2], 8);
  EXPECT_EQ(r210::pfromvDevelop[2], 0);
  EXPECT_EQ(r210::pfromvDevelop[4], 0);
  // All registered gives the tables as they started.
  EXPECT_EQ(r210::OfferWhiteBalanceRegisters({true, true, true}), 3u);
  EXPECT_EQ(r220::OfferWhiteBalanceRegisters({true, true, true}), 3u);
  EXPECT_EQ(r210::OfferProcessingSets({true, true, true}), 3u);
  EXPECT_EQ(r210::vfrompWBmode, MakeVfromp<UInt16>(pfnvalues::kWBmode));
  EXPECT_EQ(r220::pfromvWBmode, (MakePfromv<UInt32, 13>(pfnvalues::kWBmode)));
  EXPECT_EQ(r210::pfromvDevelop, (MakePfromv<UInt16, 9>(pfnvalues::kDevelop)));
}

}  // namespace
}  // namespace setuitest
