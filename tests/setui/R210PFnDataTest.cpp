// setui_r210's personal functions in the camera's 114-byte record and in
// its 352-byte pfd files: the state words, the option bits, the menu codes,
// the AF-mode word the camera keeps, and files refused whole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ByteOrder.h"
#include "setui/older/R210PFnData.h"

namespace setuitest {
namespace {

using camlink::dsPERSONAL_FUNCTION_SETTING;
using namespace setui::r210;

// Byte offset 66 + 2i of the record is option value i.
constexpr unsigned Option(unsigned offset) { return (offset - 66) / 2; }

class R210PFnDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registers 1 and 3 and processing set 2 registered on this camera.
    OfferWhiteBalanceRegisters({true, false, true});
    OfferProcessingSets({false, true, false});
  }
  void TearDown() override {
    OfferWhiteBalanceRegisters({true, true, true});
    OfferProcessingSets({true, true, true});
  }

  // A camera record with every used function set and every code offered.
  static dsPERSONAL_FUNCTION_SETTING CameraRecord() {
    dsPERSONAL_FUNCTION_SETTING record = setui::r210::ItemsToRecord(NewPFnItems(), kInitialAFModeWord);
    for (unsigned n : {1, 2, 3, 4, 5, 8, 19, 20, 23, 25, 27}) record.stateA[n] = n % 2 ? 0x0101 : 0x0001;
    record.stateA[13] = 0x0101;
    const UInt16 options[24] = {0x15, 0xA0,   0x20, 0x8B, 0x2D, 0x4C,   0x5D, 0x7, 0xA, 0x12, 300, 3600,
                                16,   0xFFF0, 0x40, 0x80, 0x1,  0x1C84, 0x4A, 0x3, 0xC, 0x4,  5,   0x6};
    std::copy(std::begin(options), std::end(options), record.optionB);
    return record;
  }
};

TEST_F(R210PFnDataTest, StateWordsReadAsTheirStates) {
  const struct {
    UInt16 word;
    SInt32 state;
  } cases[] = {{0x0000, 0}, {0x0101, 1}, {0x0001, 2}, {0x0100, 0}, {0x0102, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    dsPERSONAL_FUNCTION_SETTING record{};
    record.stateA[6] = c.word;
    record.stateA[11] = 0x0101;  // no control: ignored
    PFnItems items = NewPFnItems();
    UInt16 af = kInitialAFModeWord;
    RecordToItems(record, items, &af);
    EXPECT_EQ(items[6].GetMiddleItemState(), c.state);
    EXPECT_EQ(items[11].GetMiddleItemState(), 0);
  }
}

// Each option value lands in its item through the bit maps and tables.
TEST_F(R210PFnDataTest, ARecordShowsItsValues) {
  PFnItems items = NewPFnItems();
  UInt16 af = kInitialAFModeWord;
  RecordToItems(CameraRecord(), items, &af);
  auto values = [&](unsigned n) {
    std::vector<UInt16> v;
    for (UInt16 i = 0; i < items[n].GetSmallItemCnt(); ++i) v.push_back(items[n].GetSmallItemState(i));
    return v;
  };
  // 0x15 ^ 0x3F = 0x2A: bits 5, 3, 1 set; items a..f are bits 5, 3, 0, 1, 4, 2.
  EXPECT_EQ(values(1), (std::vector<UInt16>{1, 1, 0, 1, 0, 0}));
  // 0xA0 ^ 0xF0 = 0x50: bits 6 and 4; items a..d are bits 5, 6, 7, 4.
  EXPECT_EQ(values(2), (std::vector<UInt16>{0, 1, 0, 1}));
  EXPECT_EQ(values(3), (std::vector<UInt16>{1, 0, 0, 0}));
  EXPECT_EQ(values(4), (std::vector<UInt16>{6, 13}));
  EXPECT_EQ(values(5), (std::vector<UInt16>{26, 38}));
  EXPECT_EQ(values(8), (std::vector<UInt16>{4}));
  EXPECT_EQ(values(19), (std::vector<UInt16>{4, 3}));
  EXPECT_EQ(values(20), (std::vector<UInt16>{300}));
  EXPECT_EQ(values(23), (std::vector<UInt16>{225, 1, 4095}));
  // 0x1C84: AF mode 4 (item 2); register 3 is the second offered (item 11);
  // set 2 the first offered (item 2).
  EXPECT_EQ(values(25), (std::vector<UInt16>{3, 3, 2, 2, 2, 4, 11, 2, 5}));
  EXPECT_EQ(values(27), (std::vector<UInt16>{0, 0, 1}));
  EXPECT_EQ(af, 0x1C84);
  EXPECT_EQ(items[13].GetMiddleItemState(), 1);
  EXPECT_EQ(items[20].GetMiddleItemState(), 2);
}

// A menu item beyond its value table (a menu longer than the table) makes
// the record and the file invalid; the last item of a table and item 0
// (nothing offered) do not.
TEST_F(R210PFnDataTest, AnItemBeyondItsTableIsInvalid) {
  const struct {
    unsigned function;
    UInt16 sub;
    UInt16 item;
    bool valid;
  } cases[] = {
      {4, 0, 21, true},
      {4, 0, 22, false},
      {8, 0, 4, true},
      {8, 0, 5, false},
      {25, setui::r210::k25AEmode, 0, true},
      {25, setui::r210::k25Shutter, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.function) + "/" + std::to_string(c.item));
    PFnItems items = NewPFnItems();
    setui::r210::SetDefaultValues(items);
    items[c.function].SetItemData(c.sub, c.item);
    bool recordValid = true;
    bool fileValid = true;
    ItemsToRecord(items, kInitialAFModeWord, &recordValid);
    EncodePFnFile(items, &fileValid);
    EXPECT_EQ(recordValid, c.valid);
    EXPECT_EQ(fileValid, c.valid);
  }
}

// What is read is written back unchanged, the AF word's own bits included.
TEST_F(R210PFnDataTest, ARecordReadIsWrittenBackAsItWas) {
  const dsPERSONAL_FUNCTION_SETTING record = CameraRecord();
  PFnItems items = NewPFnItems();
  UInt16 af = kInitialAFModeWord;
  RecordToItems(record, items, &af);
  const dsPERSONAL_FUNCTION_SETTING written = ItemsToRecord(items, af);
  EXPECT_EQ(written.lengthA, 64);
  EXPECT_EQ(written.lengthB, 50);
  for (unsigned n = 0; n < 31; ++n) EXPECT_EQ(written.stateA[n], record.stateA[n]) << n;
  for (unsigned i = 0; i < 24; ++i) EXPECT_EQ(written.optionB[i], record.optionB[i]) << i;
}

TEST_F(R210PFnDataTest, EdgeValuesOfTheRecord) {
  const struct {
    const char* what;
    unsigned offset;
    UInt16 read;
    unsigned function;
    UInt16 index;
    UInt16 item;     // the item shown
    UInt16 setItem;  // then chosen
    UInt16 written;  // and written
  } cases[] = {
      {"function 27 read as 5 selects nothing", 112, 0x0005, 27, 0, 0, 0, 0xFFFF},
      {"function 27 with b unselected writes 0xFFFF", 112, 0x0004, 27, 1, 1, 0, 0xFFFF},
      {"AF word 0x84 shows mode 4; mode 2 writes 0x82", 100, 0x0084, 25, 3, 2, 1, 0x0082},
      {"AF word 0x86 shows mode 2", 100, 0x0086, 25, 3, 1, 1, 0x0082},
      {"AF word 0x80 shows mode 2", 100, 0x0080, 25, 3, 1, 2, 0x0084},
      {"function 23's number 225 travels as 3600", 88, 3600, 23, 0, 225, 225, 3600},
      {"a code beyond the table shows item 0 and is written as 0", 72, 0x200, 4, 0, 0, 0, 0},
      {"an unregistered register shows item 0", 106, 11, 25, 6, 0, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dsPERSONAL_FUNCTION_SETTING record{};
    record.optionB[Option(c.offset)] = c.read;
    PFnItems items = NewPFnItems();
    UInt16 af = kInitialAFModeWord;
    RecordToItems(record, items, &af);
    EXPECT_EQ(items[c.function].GetSmallItemState(c.index), c.item);
    items[c.function].SetItemData(c.index, c.setItem);
    EXPECT_EQ(ItemsToRecord(items, af).optionB[Option(c.offset)], c.written);
  }
}

TEST_F(R210PFnDataTest, DefaultsAreTheFirstMenuItemsAndTheirOwnValues) {
  PFnItems items = NewPFnItems();
  SetDefaultValues(items);
  EXPECT_EQ(items[4].GetSmallItemState(0), 21);
  EXPECT_EQ(items[4].GetSmallItemState(1), 1);
  EXPECT_EQ(items[5].GetSmallItemState(0), 44);
  EXPECT_EQ(items[8].GetSmallItemState(0), 2);
  EXPECT_EQ(items[20].GetSmallItemState(0), 21);
  EXPECT_EQ(items[23].GetSmallItemState(1), 16);
  EXPECT_EQ(items[25].GetSmallItemState(k25Quality), 2);
  EXPECT_EQ(items[25].GetSmallItemState(k25Item), 1);
  EXPECT_EQ(items[1].GetSmallItemState(0), 0);
  EXPECT_EQ(items[27].GetSmallItemState(0), 0);
}

// A file keeps every state (also those of functions without a control) and
// value; its words are big-endian, the state words split in two.
TEST_F(R210PFnDataTest, AFileRestoresWhatWasSaved) {
  PFnItems items = NewPFnItems();
  UInt16 af = kInitialAFModeWord;
  RecordToItems(CameraRecord(), items, &af);
  const std::vector<UInt8> bytes = EncodePFnFile(items);
  ASSERT_EQ(bytes.size(), 352u);
  platform::BigEndianReader in(bytes);
  std::vector<UInt32> words;
  for (int i = 0; i < 88; ++i) words.push_back(in.u32());
  EXPECT_EQ(words[0], 0u);
  EXPECT_EQ(words[1], 1u);
  EXPECT_EQ(words[2 + 1], 1u) << "0x0101: low part";
  EXPECT_EQ(words[33 + 1], 1u) << "0x0101: high part";
  EXPECT_EQ(words[2 + 2], 1u) << "0x0001: low part";
  EXPECT_EQ(words[33 + 2], 0u) << "0x0001: high part";
  EXPECT_EQ(words[75], 3600u);
  EXPECT_EQ(words[81], 4u) << "the AF mode alone";
  EXPECT_EQ(words[84], 12u);
  EXPECT_EQ(words[87], 6u);

  std::optional<PFnFileContents> contents = DecodePFnFile(bytes);
  ASSERT_TRUE(contents);
  PFnItems loaded = NewPFnItems();
  SetDefaultValues(loaded);
  const PFnUnoffered unoffered = FileToItems(*contents, loaded, 0, 0);
  EXPECT_FALSE(unoffered.whiteBalance);
  EXPECT_FALSE(unoffered.develop);
  for (unsigned n = 0; n < 31; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(loaded[n].GetMiddleItemState(), items[n].GetMiddleItemState());
    for (UInt16 i = 0; i < items[n].GetSmallItemCnt(); ++i) {
      EXPECT_EQ(loaded[n].GetSmallItemState(i), items[n].GetSmallItemState(i)) << i;
    }
  }
  // A state of a function without a control comes back from a file too.
  words[2 + 11] = 1;
  words[33 + 11] = 1;
  std::vector<UInt8> edited(352);
  platform::BigEndianWriter out(edited);
  for (UInt32 w : words) out.u32(w);
  EXPECT_EQ(DecodePFnFile(edited)->states[11], 1);
}

// A register or set the camera does not have keeps the item's earlier value.
TEST_F(R210PFnDataTest, AFileNamingWhatTheCameraLacksKeepsThoseItems) {
  PFnItems items = NewPFnItems();
  SetDefaultValues(items);
  std::vector<UInt8> bytes = EncodePFnFile(items);
  platform::BigEndianWriter out(bytes);
  out.skip(84 * 4);
  out.u32(11);  // register 2, not registered
  out.u32(8);   // set 3, not registered
  out.u32(3);
  PFnItems loaded = NewPFnItems();
  const PFnUnoffered unoffered = FileToItems(*DecodePFnFile(bytes), loaded, 10, 1);
  EXPECT_EQ(unoffered.whiteBalance, 11u);
  EXPECT_EQ(unoffered.develop, 8u);
  EXPECT_EQ(loaded[25].GetSmallItemState(k25WBmode), 10);
  EXPECT_EQ(loaded[25].GetSmallItemState(k25Develop), 1);
  EXPECT_EQ(loaded[25].GetSmallItemState(k25Item), 3) << "the rest is applied";
}

TEST_F(R210PFnDataTest, ForeignFilesAreRefused) {
  const std::vector<UInt8> good = EncodePFnFile(NewPFnItems());
  auto with = [&](std::size_t word, UInt32 value) {
    std::vector<UInt8> bytes = good;
    platform::BigEndianWriter out(bytes);
    out.skip(word * 4);
    out.u32(value);
    return bytes;
  };
  std::vector<UInt8> shorter(good.begin(), good.end() - 1);
  std::vector<UInt8> longer = good;
  longer.resize(400, 0xEE);
  EXPECT_TRUE(DecodePFnFile(good));
  EXPECT_TRUE(DecodePFnFile(longer)) << "what follows the 352 bytes is not read";
  EXPECT_FALSE(DecodePFnFile(shorter));
  EXPECT_FALSE(DecodePFnFile({}));
  EXPECT_FALSE(DecodePFnFile(with(0, 1)));
  EXPECT_FALSE(DecodePFnFile(with(1, 2)));
  EXPECT_FALSE(DecodePFnFile(with(74, 0x10000))) << "a number past 16 bits";
  EXPECT_FALSE(DecodePFnFile(with(33, 0x1000001))) << "a state past 16 bits";
}

}  // namespace
}  // namespace setuitest
