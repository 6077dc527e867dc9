// setui_r220's personal functions between the camera's block and the
// window's items: the block's size check, values by their type's width and
// within their item, each function's reading and writing as tables of
// cases, flags, and values from a file counted rather than fatal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "setui/older/R220PFnData.h"
#include "sim/ReflexOlderPersonalFunctions.h"
#include "sim/ReflexPersonalFunctions.h"

namespace setuitest {
namespace {

using setui::r220::PFnItems;
using setui::r220::PFnSource;
using sim::reflex::PersonalFunctionItem;

// Status that the size check, the reading and the writing return when they refuse a block or an
// item; every refusal case below expects this number.
constexpr UInt32 kInvalid = 96;

// Builds a block in the camera's format from simulated items, so a test can change one function's
// fields and hand real bytes to the code.
std::vector<UInt8> Block(const std::vector<PersonalFunctionItem>& items) {
  return sim::reflex::personalFunctionBlock(items);
}

// The block's items read into fresh items: the status and the items.
struct Read {
  UInt32 status;
  PFnItems items;
  // Filled through InitializeClassData's last argument: the values read from a file that lie
  // outside the rules, which are counted there instead of ending the reading.
  unsigned invalid = 0;
};
Read ReadBlock(const std::vector<UInt8>& block, PFnSource source = PFnSource::kCamera) {
  Read read{0, setui::r220::NewPFnItems()};
  // Defaults come first, so a value that is counted rather than taken leaves the default in place;
  // the file test relies on this when function 20 keeps 10.
  setui::r220::SetDefaultData(read.items);
  auto table = setui::r220::GetPersonalFunctionTable(block);
  EXPECT_TRUE(table);
  // Without a table, EXPECT_TRUE records the failure and the caller gets status 0 with the default
  // items.
  if (!table) return read;
  read.status = setui::r220::InitializeClassData(block, *table, source, read.items, &read.invalid);
  return read;
}

// Value k of function n's item in a block.
UInt32 ValueIn(const std::vector<UInt8>& block, unsigned n, unsigned k) {
  auto table = setui::r220::GetPersonalFunctionTable(block);
  // Cuts function n's item out of the block by the table's offset and length, so k counts values
  // within that item only.
  auto item = std::span<const UInt8>(block).subspan(table.value()[n].offset, table.value()[n].length);
  return *setui::r220::GetValueData(item, k);
}

UInt16 WordIn(const std::vector<UInt8>& block, unsigned n, std::size_t at) {
  auto table = setui::r220::GetPersonalFunctionTable(block);
  UInt16 word;
  // Reads the raw word in native order at byte `at` of function n's item; the writing test reads
  // the flag pair at offsets 6 and 8.
  std::memcpy(&word, block.data() + table.value()[n].offset + at, 2);
  return word;
}

// The block is taken by value, so the caller's block stays as it was and the returned copy holds
// what SetPersonalFunctionEXData wrote.
std::vector<UInt8> Written(const PFnItems& items, std::vector<UInt8> block, UInt32* status = nullptr) {
  auto table = setui::r220::GetPersonalFunctionTable(block);
  const UInt32 result = setui::r220::SetPersonalFunctionEXData(items, block, table.value());
  if (status) *status = result;
  return block;
}

TEST(R220PFnDataTest, TheOlderFactoryBlockReadsAndWritesBackUnchanged) {
  const std::vector<UInt8> block = Block(sim::reflex::olderPersonalFunctions());
  ASSERT_EQ(setui::r220::CheckDataSize_PF(block), 0u);
  Read read = ReadBlock(block);
  ASSERT_EQ(read.status, 0u);
  // Status starts at 1, so the check proves that the writing set 0 rather than leaving it alone;
  // reading and then writing the factory block must give back the same bytes.
  UInt32 status = 1;
  EXPECT_EQ(Written(read.items, block, &status), block);
  EXPECT_EQ(status, 0u);
}

// The block's count must name 32 items and every length word and item
// must lie within the block; lengths are unsigned 16-bit.
TEST(R220PFnDataTest, TheSizeCheck) {
  const std::vector<UInt8> good = Block(sim::reflex::olderPersonalFunctions());
  std::vector<PersonalFunctionItem> padded = sim::reflex::olderPersonalFunctions();
  // Item 1 gets 0x80 - 16 = 0x70 bytes of padding, an item of 0x80 bytes in all by the case's
  // name, which the check must still accept.
  padded[1].padding = 0x80 - 16;
  std::vector<UInt8> fewer = good;
  fewer[0] = 31;
  fewer[1] = 0;
  // The count word is set to 31 in native order; on a big-endian host the two bytes are swapped so
  // that the word still reads 31.
  if constexpr (std::endian::native == std::endian::big) std::swap(fewer[0], fewer[1]);
  // One byte short, so the last item ends past the block.
  std::vector<UInt8> cut(good.begin(), good.end() - 1);
  std::vector<UInt8> lengthWordCut = good;
  // Keeps the count word and one byte of item 0's length word, so that word runs past the end.
  lengthWordCut.resize(2 + 1);
  const struct {
    const char* what;
    std::vector<UInt8> block;
    UInt32 status;
  } cases[] = {
      {"the factory block", good, 0},
      {"a second item of 0x80 bytes", Block(padded), 0},
      {"no count", {0}, kInvalid},
      {"a count of 31", fewer, kInvalid},
      {"the last item past the end", cut, kInvalid},
      {"a length word past the end", lengthWordCut, kInvalid},
  };
  for (const auto& c : cases) EXPECT_EQ(setui::r220::CheckDataSize_PF(c.block), c.status) << c.what;
  // GetPersonalFunctionTable also gives no table for a block that names 32 items but holds none of
  // them.
  EXPECT_FALSE(setui::r220::GetPersonalFunctionTable(std::vector<UInt8>{32, 0}));
}

// Values are as wide as their type, signed ones sign-extended; a value
// that does not lie within its item is refused, and a type without values
// reads 0 and writes nothing.
TEST(R220PFnDataTest, ValuesByTheirTypesWidth) {
  // Builds a lone item with a 14-byte header: its first word is the total length and the word at
  // byte 12 is the type; the values follow from byte 14, so value 1 is the first byte after the
  // header.
  auto item = [](UInt16 type, std::vector<UInt8> values) {
    std::vector<UInt8> bytes(14);
    const UInt16 length = UInt16(14 + values.size());
    std::memcpy(bytes.data(), &length, 2);
    std::memcpy(bytes.data() + 12, &type, 2);
    bytes.insert(bytes.end(), values.begin(), values.end());
    return bytes;
  };
  const UInt32 u32 = 0x80000001;
  std::vector<UInt8> wide(4);
  std::memcpy(wide.data(), &u32, 4);
  const UInt16 s16 = 0xFFFE;
  std::vector<UInt8> half(2);
  std::memcpy(half.data(), &s16, 2);
  // Type 1 reads a signed byte (0x80 gives 0xFFFFFF80), type 2 an unsigned byte, 3 and 4 the same
  // at 16 bits, 5 and 6 at 32 bits, and 7 reads 0. A second halfword in a 16-byte item, or a
  // 32-bit value in 2 bytes, lies outside the item and gives no value.
  const struct {
    UInt16 type;
    std::vector<UInt8> values;
    unsigned k;
    std::optional<UInt32> value;
  } cases[] = {
      {1, {0x05, 0x80}, 2, 0xFFFFFF80u}, {2, {0x05, 0x80}, 2, 0x80u}, {3, half, 1, 0xFFFFFFFEu},
      {4, half, 1, 0xFFFEu},             {5, wide, 1, 0x80000001u},   {6, wide, 1, 0x80000001u},
      {7, wide, 1, 0u},                  {4, half, 2, std::nullopt},  {5, half, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setui::r220::GetValueData(item(c.type, c.values), c.k), c.value) << c.type << " value " << c.k;
  }
  std::vector<UInt8> bytes = item(2, {0xF3});
  // Keeps the bits the mask names and ORs in the new value: 0xF3 & 0xF3 = 0xF3, then | 0x08 =
  // 0xFB.
  EXPECT_TRUE(setui::r220::SetValueData(bytes, 1, 0x08, ~0x0Cu));
  EXPECT_EQ(bytes[14], (0xF3 & ~0x0C) | 0x08) << "the bits not replaced keep what the camera sent";
  // Value 2 of an item that holds one byte is refused.
  EXPECT_FALSE(setui::r220::SetValueData(bytes, 2, 1, 0));
  std::vector<UInt8> none = item(0, {1, 2});
  // Type 0 accepts the write but leaves the byte at 1.
  EXPECT_TRUE(setui::r220::SetValueData(none, 1, 0xFF, 0));
  EXPECT_EQ(none[14], 1);
}

// The factory block with function n's values replaced.
std::vector<UInt8> WithValues(unsigned n, std::vector<UInt16> values) {
  std::vector<PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
  // Only function n changes, so whatever is shown or refused below comes from that function's
  // values.
  items[n].values = std::move(values);
  return Block(items);
}

// Each function's camera values and the sub-items they show.
TEST(R220PFnDataTest, CameraValuesShowAsTheirItems) {
  const struct {
    unsigned function;
    std::vector<UInt16> values;
    std::vector<UInt32> items;
  } cases[] = {
      {1, {0x1E}, {1, 0, 1, 0, 0, 0}},
      {1, {0x3F}, {0, 0, 0, 0, 0, 0}},
      {2, {0x50}, {1, 0, 1, 0}},
      {3, {0x40}, {0, 1, 0, 0}},
      {4, {0x178, 0x68}, {1, 38}},
      {5, {0x2C, 0x6B}, {11, 44}},
      {8, {7}, {4}},
      {19, {0, 0x12}, {3}},
      {20, {0x105}, {5}},
      {23, {0xE100, 0x10, 0}, {3600, 1, 0}},
      {25, {0x07, 0x1F, 0x10, 0x04, 0x4A, 0x03, 0, 8, 5}, {6, 4, 3, 2, 2, 4, 1, 4, 5}},
      {27, {6}, {0, 0, 1}},
      {27, {0xF2}, {1, 0, 0}},
      {30, {1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    Read read = ReadBlock(WithValues(c.function, c.values));
    ASSERT_EQ(read.status, 0u);
    // Only the listed sub-items are compared; i counts the function's small items from 0.
    for (UInt16 i = 0; i < c.items.size(); ++i) EXPECT_EQ(read.items[c.function].GetSmallItemState(i), c.items[i]) << i;
  }
}

// A camera value its function does not take ends the reading with 96.
TEST(R220PFnDataTest, CameraValuesOutsideTheRulesAreRefused) {
  // Read from the camera, the default source, any value outside the rules ends the reading. This
  // includes a function 25 with three values in place of nine.
  const struct {
    unsigned function;
    std::vector<UInt16> values;
  } cases[] = {
      {4, {0x79, 0x10}},
      {5, {0x2B, 0x18}},
      {20, {11}},
      {20, {1}},
      {23, {0xE110, 0x100, 0x20}},
      {25, {0x00, 0x20, 0x04, 0x02, 0xFF, 0x01, 0, 1, 1}},
      {25, {0x10, 0x20, 0x01, 0x02, 0xFF, 0x01, 0, 1, 1}},
      {25, {0x10, 0x20, 0x04, 0x02, 0xFF, 0x40, 0, 1, 1}},
      {25, {0x10, 0x20, 0x04, 0x02, 0xFF, 0x01, 7, 1, 1}},
      {25, {0x10, 0x20, 0x04, 0x02, 0xFF, 0x01, 0, 0, 1}},
      {25, {0x10, 0x20, 0x04, 0x02, 0xFF, 0x01, 0, 1, 6}},
      {25, {0x10, 0x20, 0x04}},
      {27, {1}},
      {30, {2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadBlock(WithValues(c.function, c.values)).status, kInvalid) << c.function << " " << c.values[0];
  }
}

// Flag pairs: (1, 1) on, (0, 1) off, (0, 0) not set; a function without a
// control must be (0, 0).
TEST(R220PFnDataTest, FlagPairsAreStates) {
  // GetMiddleItemState gives 1 for on, 2 for off and 0 for not set; the pair (1, 0) is refused,
  // and functions 11 and 26 accept only (0, 0).
  const struct {
    unsigned function;
    UInt16 onOff, setting;
    UInt32 status;
    SInt32 state;
  } cases[] = {
      {6, 1, 1, 0, 1}, {6, 0, 1, 0, 2}, {6, 0, 0, 0, 0}, {6, 1, 0, kInvalid, 0},
      {31, 1, 1, 0, 1}, {11, 1, 1, kInvalid, 0}, {26, 0, 1, kInvalid, 0}, {13, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
    items[c.function].onOff = c.onOff;
    items[c.function].setting = c.setting;
    Read read = ReadBlock(Block(items));
    EXPECT_EQ(read.status, c.status) << c.function << " (" << c.onOff << ", " << c.setting << ")";
    // The state is compared only when the reading succeeded, since a refused reading leaves the
    // defaults.
    if (c.status == 0) {
      EXPECT_EQ(read.items[c.function].GetMiddleItemState(), c.state) << c.function;
    }
  }
}

// From a file a value outside the rules is counted and shows no item;
// functions 27 and 30 refuse the file.
TEST(R220PFnDataTest, FileValuesOutsideTheRulesAreCounted) {
  std::vector<PersonalFunctionItem> items = sim::reflex::olderPersonalFunctions();
  // Three faults follow: function 4's first value, function 20's 12 and function 6 with onOff 1.
  // From a file each adds to invalid, and the status stays 0.
  items[4].values = {0x79, 0x68};
  items[20].values = {12};
  items[6].onOff = 1;
  Read read = ReadBlock(Block(items), PFnSource::kFile);
  EXPECT_EQ(read.status, 0u);
  EXPECT_EQ(read.invalid, 3u);
  EXPECT_EQ(read.items[4].GetSmallItemState(0), 0u) << "no menu item";
  EXPECT_EQ(read.items[4].GetSmallItemState(1), 38u);
  EXPECT_EQ(read.items[20].GetSmallItemState(0), 10u) << "the default stays";
  EXPECT_EQ(read.items[6].GetMiddleItemState(), 0);
  // Functions 27 and 30 still end the reading even when the block comes from a file.
  EXPECT_EQ(ReadBlock(WithValues(27, {1}), PFnSource::kFile).status, kInvalid);
  EXPECT_EQ(ReadBlock(WithValues(30, {5}), PFnSource::kFile).status, kInvalid);
}

// The items into a block whose values carry bits of the camera's own.
TEST(R220PFnDataTest, ItemsAreWrittenWithTheCamerasOtherBits) {
  std::vector<PersonalFunctionItem> camera = sim::reflex::olderPersonalFunctions();
  camera[1].values = {0xC0};
  // Camera values with extra bits. The expected results below change only some bits: value 3 goes
  // from 0xE4 to 0xE8, value 4 from 0xF2 to 0xF4, and function 30 from 0x80 to 0x81.
  camera[25].values = {0x13, 0x2F, 0xE4, 0xF2, 0xFF, 0x01, 0, 1, 1};
  camera[30].values = {0x80};
  camera[13].onOff = 1;
  camera[13].setting = 1;
  const std::vector<UInt8> block = Block(camera);
  PFnItems items = setui::r220::NewPFnItems();
  setui::r220::SetDefaultData(items);
  items[1].SetItemData(0, 1);
  items[1].SetItemData(2, 1);
  items[23].SetItemData(0, 3600);
  items[25].SetItemData(setui::r220::k25AEmode, 3);
  items[25].SetItemData(setui::r220::k25Shutter, 4);
  items[25].SetItemData(setui::r220::k25AFmode, 2);
  items[30].SetItemData(0, 0);
  items[30].SetItemData(1, 1);
  // State 2 is written as (0, 1) and state 1 as (1, 1); the flag checks read the words at offsets
  // 6 and 8.
  items[6].SetState(2);
  items[7].SetState(1);
  UInt32 status = 1;
  const std::vector<UInt8> written = Written(items, block, &status);
  ASSERT_EQ(status, 0u);
  const struct {
    unsigned function, k;
    UInt32 value;
  } values[] = {
      {1, 1, 0xDE}, {23, 1, 0xE100}, {25, 1, 0x43}, {25, 2, 0x2F}, {25, 3, 0xE8},
      {25, 4, 0xF4}, {25, 7, 0},     {30, 1, 0x81}, {4, 1, 0xA0},
  };
  for (const auto& v : values) EXPECT_EQ(ValueIn(written, v.function, v.k), v.value) << v.function << " " << v.k;
  const struct {
    unsigned function;
    UInt16 onOff, setting;
  } flags[] = {{6, 0, 1}, {7, 1, 1}, {13, 1, 1}, {26, 0, 0}, {31, 0, 0}};
  for (const auto& f : flags) {
    EXPECT_EQ(WordIn(written, f.function, 6), f.onOff) << f.function;
    EXPECT_EQ(WordIn(written, f.function, 8), f.setting) << f.function;
  }
}

// Items the camera cannot take: nothing of it is valid to write.
TEST(R220PFnDataTest, ItemsOutsideTheRulesAreNotWritten) {
  const std::vector<UInt8> block = Block(sim::reflex::olderPersonalFunctions());
  const struct {
    const char* what;
    unsigned function;
    std::vector<UInt32> items;
  } cases[] = {
      {"all six boxes of function 1", 1, {1, 1, 1, 1, 1, 1}},
      {"all four boxes of function 2", 2, {1, 1, 1, 1}},
      {"no radio button of function 3", 3, {0, 0, 0, 0}},
      {"an item past function 4's menu", 4, {22, 1}},
      {"no item of function 8", 8, {0}},
      {"function 20 at 11", 20, {11}},
      {"function 23 at 3601", 23, {3601, 16, 2}},
      {"function 23 past 16 bits", 23, {0x10000 + 6, 16, 2}},
      {"function 25's item 6", 25, {1, 1, 1, 1, 1, 1, 1, 1, 6}},
      {"a white balance past the menu", 25, {1, 1, 1, 1, 1, 1, 13, 1, 1}},
      {"no radio button of function 27", 27, {0, 0, 0}},
      {"no radio button of function 30", 30, {0, 0}},
  };
  for (const auto& c : cases) {
    // Each case starts from the defaults and sets one function only, so the refusal comes from
    // that function alone.
    PFnItems items = setui::r220::NewPFnItems();
    setui::r220::SetDefaultData(items);
    for (UInt16 i = 0; i < c.items.size(); ++i) items[c.function].SetItemData(i, c.items[i]);
    // Status starts at 0, so only a refusal from the writing can make it 96.
    UInt32 status = 0;
    Written(items, block, &status);
    EXPECT_EQ(status, kInvalid) << c.what;
  }
}

}  // namespace
}  // namespace setuitest
