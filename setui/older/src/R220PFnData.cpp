/*
 * Moves one camera model's personal-function data block to and from the item list.
 * CheckDataSize_PF checks the item lengths and GetPersonalFunctionTable finds each item's offset
 * and length. InitializeClassData and SetPersonalFunctionEXData then copy values using the same
 * four tables: pop-up values, numbers, bit groups and radio codes. Each table entry says which
 * value, which bits and which sub-item a control uses, so reading and writing mirror each other in
 * the same order. Reading from the camera stops at the first bad flag pair or value. Reading from
 * a file counts bad flags, pop-up values and numbers and goes on, but a missing value or an
 * unmatched radio code still ends it.
 */
#include "setui/older/R220PFnData.h"

#include <array>
#include <cstring>

#include "setui/older/R220ValueTables.h"

namespace setui::r220 {
namespace {

// Offsets of the two flag words within an item.
constexpr std::size_t kOnOffFlag = kPFnOnOff;
constexpr std::size_t kSettingFlag = kPFnSetting;

// memcpy avoids an aligned load, and the word is read in native byte order; at + 2 must lie within
// bytes.
UInt16 LoadWord(std::span<const UInt8> bytes, std::size_t at) {
  UInt16 value;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

// The bytes of one value of a value type; 0 for a type without values.
unsigned ValueWidth(UInt16 type) {
  // Types 1 and 2 take one byte, 3 and 4 take two, and 5 and 6 take four; GetValueData
  // sign-extends types 1 and 3.
  switch (type) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    case 5:
    case 6:
      return 4;
    default:
      return 0;
  }
}

// Where value k of an item lies: its offset, or none outside the item.
std::optional<std::size_t> ValueOffset(std::size_t itemSize, unsigned width, unsigned k) {
  // k counts from 1. Value k starts at the head plus (k - 1) widths; for example, width 2 and k 3
  // give the head plus 4. Testing at > itemSize first keeps itemSize - at from wrapping, and the
  // whole value must fit inside the item.
  if (k == 0) return std::nullopt;
  const std::size_t at = kPFnItemHeadBytes + std::size_t(k - 1) * width;
  if (at > itemSize || itemSize - at < width) return std::nullopt;
  return at;
}

// A pop-up's pair of value tables (the white-balance entries change at
// run time, so the pair is taken when it is used).
struct MenuTables {
  // pfromv, indexed by value, gives the pop-up item; vfromp, indexed by item, gives the value.
  // Entry 0 of vfromp is never searched.
  std::span<const UInt32> pfromv;
  std::span<const UInt32> vfromp;  // ends with the marker
};
template <std::size_t P, std::size_t V>
MenuTables Menu(const std::array<UInt32, P>& pfromv, const std::array<UInt32, V>& vfromp) {
  // The spans refer to the tables passed in, which must outlive the result.
  return {pfromv, vfromp};
}

// One of the listed values (before the end marker); 0 only where allowed.
bool IsListed(const MenuTables& menu, UInt32 value, bool zeroAllowed) {
  // The search stops at the end marker or at the end of the table, whichever comes first.
  if (value == 0 && !zeroAllowed) return false;
  for (std::size_t k = 1; k < menu.vfromp.size() && menu.vfromp[k] != kVfrompEndMarker; ++k) {
    if (menu.vfromp[k] == value) return true;
  }
  return false;
}
// A value past the end of pfromv maps to item 0.
UInt32 ItemOf(const MenuTables& menu, UInt32 value) { return value < menu.pfromv.size() ? menu.pfromv[value] : 0; }
std::optional<UInt32> ValueOf(const MenuTables& menu, UInt32 item) {
  // Item k is found only from 1 up to the entry before the marker; item 0, or any item from the
  // marker on, gives none.
  for (std::size_t k = 1; k < menu.vfromp.size() && menu.vfromp[k] != kVfrompEndMarker; ++k) {
    if (k == item) return menu.vfromp[k];
  }
  return std::nullopt;
}

// A value shown in a pop-up: value k of function n's item, the bits of
// `mask`, checked in the pair's list.
struct MenuValue {
  unsigned function;
  unsigned k;
  UInt16 subItem;
  UInt32 mask;
  // Called each time a value is read or written, so tables that change at run time are current.
  MenuTables (*tables)();
  bool zeroAllowed;
};
// Writing keeps the bits outside mask. For example, function 25's value 2 checks and writes only
// its high four bits.
const MenuValue kMenuValues[] = {
    {4, 1, 0, 0xFF, [] { return Menu(pfromvTvHigh, vfrompTvHigh); }, false},
    {4, 2, 1, 0xFF, [] { return Menu(pfromvTvLow, vfrompTvLow); }, false},
    {5, 1, 0, 0xFF, [] { return Menu(pfromvAvHigh, vfrompAvHigh); }, false},
    {5, 2, 1, 0xFF, [] { return Menu(pfromvAvLow, vfrompAvLow); }, false},
    {8, 1, 0, 0xFF, [] { return Menu(pfromvAEBNum, vfrompAEBNum); }, false},
    {19, 2, 0, 0xFF, [] { return Menu(pfromvNumLow, vfrompNumLow); }, false},
    {25, 1, k25AEmode, 0xFC, [] { return Menu(pfromvAEmode, vfrompAEmode); }, false},
    {25, 2, k25Metering, 0xF0, [] { return Menu(pfromvMetering, vfrompMetering); }, false},
    {25, 3, k25Shutter, 0x1E, [] { return Menu(pfromvShutter, vfrompShutter); }, false},
    {25, 4, k25AFmode, 0x06, [] { return Menu(pfromvAFmode, vfrompAFmode); }, false},
    {25, 5, k25AFframe, 0xFF, [] { return Menu(pfromvAFframe, vfrompAFframe); }, false},
    {25, 6, k25Quality, 0xFF, [] { return Menu(pfromvQuality, vfrompQuality); }, false},
    {25, 7, k25WBmode, 0xFF, [] { return Menu(pfromvWBmode, vfrompWBmode); }, true},
    {25, 8, k25Develop, 0xFF, [] { return Menu(pfromvDevelop, vfrompDevelop); }, false},
};

// A number shown as it is: value k of function n's item, the bits of
// `mask` (after a shift right by `shift`), from `low` to `high`.
struct NumberValue {
  unsigned function;
  unsigned k;
  UInt16 subItem;
  UInt32 mask;
  unsigned shift;
  UInt32 low;
  UInt32 high;
};
// Function 23 takes bits 4 to 15. For example, a stored 0x00A5 gives (0xA5 >> 4) & 0x0FFF = 10,
// which lies within 0 to 3600; writing 10 stores 0xA0 in the low 16 bits.
const NumberValue kNumberValues[] = {
    {20, 1, 0, 0xFF, 0, 2, 10},       {23, 1, 0, 0xFFFF, 4, 0, 3600}, {23, 2, 1, 0xFFFF, 4, 0, 3600},
    {23, 3, 2, 0xFFFF, 4, 0, 3600}, {25, 9, k25Item, 0xFF, 0, 1, 5},
};

// Check boxes and radio buttons kept as bits of value 1: sub-item i is bit
// bits[i] of the value XOR `invert`.
struct BitsValue {
  unsigned function;
  std::span<const unsigned> bits;
  UInt32 invert;
  UInt32 mask;
};
// For function 1, a stored 0x3E XOR 0x3F gives 0x01. Bit 0 is bits[2], so only sub-item 2 reads as
// checked. Functions 2 and 3 share one bit order, but only function 2 is inverted.
constexpr std::array<unsigned, 6> kFn1Bits = {5, 3, 0, 1, 4, 2};
constexpr std::array<unsigned, 4> kFn2Bits = {5, 6, 7, 4};
const BitsValue kBitsValues[] = {{1, kFn1Bits, 0x3F, 0x3F}, {2, kFn2Bits, 0xF0, 0xF0}, {3, kFn2Bits, 0, 0xF0}};

// Whether the composed bits of a group may be written.
bool WritableBits(unsigned function, UInt32 value) {
  // Function 1 or 2 with every box checked composes to 0 after the XOR and is refused. Function 3
  // needs exactly one of bits 4 to 7.
  switch (function) {
    case 1:
      return value >= 1 && value <= 0x3F;
    case 2:
      return value >= 1 && value <= 0xF0;
    default:  // one radio button of four
      return value == 0x10 || value == 0x20 || value == 0x40 || value == 0x80;
  }
}

// Radio buttons kept as a code of value 1: radio i is codes[i].
struct RadioValue {
  unsigned function;
  std::span<const UInt32> codes;
  UInt32 mask;   // read
  UInt32 write;  // bits written
};
// Function 27 stores 2, 4 or 6 in bits 1 and 2. Function 30 is matched on its whole low byte, but
// only bit 0 is written.
constexpr std::array<UInt32, 3> kFn27Codes = {2, 4, 6};
constexpr std::array<UInt32, 2> kFn30Codes = {0, 1};
const RadioValue kRadioValues[] = {{27, kFn27Codes, 0x06, 0x06}, {30, kFn30Codes, 0xFF, 0x01}};

// The state of a flag pair (on/off, setting); none for another pair.
std::optional<SInt32> StateOfFlags(UInt16 onOff, UInt16 setting) {
  // The pair on 1, setting 0 matches no state.
  if (onOff == 1 && setting == 1) return kPFnSetOn;
  if (onOff == 0 && setting == 1) return kPFnSetOff;
  if (onOff == 0 && setting == 0) return kPFnNotSet;
  return std::nullopt;
}

// Functions whose flags the camera keeps: they have no control here.
constexpr bool KeepsCameraFlags(unsigned n) { return n == 0 || n == 11 || n == 12 || n == 13 || n == 22 || n == 29; }

// Holds references to the block, the layout and the items, which must outlive it. Run fills the
// items as the flags first, then the bit groups, pop-ups, numbers and radios, and ends at the
// first refusal.
class Reader {
 public:
  Reader(std::span<const UInt8> block, const PFnLayout& table, PFnSource source, PFnItems& items)
      : mBlock(block), mTable(table), mSource(source), mItems(items) {}

  UInt32 Run() {
    // Function 0's flags are not read.
    for (unsigned n = 1; n < kFunctions; ++n) {
      if (!Flags(n)) return kPFnDataInvalid;
    }
    for (const BitsValue& bits : kBitsValues) {
      const std::optional<UInt32> value = Value(bits.function, 1);
      if (!value) return kPFnDataInvalid;
      for (std::size_t i = 0; i < bits.bits.size(); ++i) {
        mItems[bits.function].SetItemData(UInt16(i), ((*value ^ bits.invert) >> bits.bits[i]) & 1);
      }
    }
    for (const MenuValue& menu : kMenuValues) {
      const std::optional<UInt32> value = Value(menu.function, menu.k);
      if (!value) return kPFnDataInvalid;
      const UInt32 code = *value & menu.mask;
      const MenuTables tables = menu.tables();
      const bool listed = IsListed(tables, code, menu.zeroAllowed);
      // An unlisted value from a file sets sub-item 0.
      if (!listed && !Invalid()) return kPFnDataInvalid;
      mItems[menu.function].SetItemData(menu.subItem, listed ? ItemOf(tables, code) : 0);
    }
    for (const NumberValue& number : kNumberValues) {
      const std::optional<UInt32> value = Value(number.function, number.k);
      if (!value) return kPFnDataInvalid;
      const UInt32 shown = (*value >> number.shift) & (number.mask >> number.shift);
      // An out-of-range number from a file leaves the sub-item as it was.
      if (shown < number.low || shown > number.high) {
        if (!Invalid()) return kPFnDataInvalid;
        continue;
      }
      mItems[number.function].SetItemData(number.subItem, shown);
    }
    for (const RadioValue& radio : kRadioValues) {
      const std::optional<UInt32> value = Value(radio.function, 1);
      if (!value) return kPFnDataInvalid;
      const UInt32 code = *value & radio.mask;
      std::optional<std::size_t> selected;
      for (std::size_t i = 0; i < radio.codes.size(); ++i) {
        if (radio.codes[i] == code) selected = i;
      }
      // From a file too: the file is refused.
      if (!selected) return kPFnDataInvalid;
      // The matching radio gets 1 and every other radio gets 0.
      for (std::size_t i = 0; i < radio.codes.size(); ++i) mItems[radio.function].SetItemData(UInt16(i), i == *selected);
    }
    return 0;
  }

  unsigned InvalidCount() const { return mInvalid; }

 private:
  std::span<const UInt8> Item(unsigned n) const {
    // The layout's offsets and lengths are taken as lying within the block.
    return mBlock.subspan(mTable[n].offset, mTable[n].length);
  }
  std::optional<UInt32> Value(unsigned n, unsigned k) const { return GetValueData(Item(n), k); }

  // A flag pair or value outside the rules: from a file it is counted and
  // the reading goes on (true); from the camera it ends the reading.
  bool Invalid() {
    if (mSource == PFnSource::kCamera) return false;
    ++mInvalid;
    return true;
  }

  bool Flags(unsigned n) {
    CPersonalFnc<UInt32>& item = mItems[n];
    // The check fields are cleared before each item's flags are read.
    item.SetCheckOffitemID(0);
    item.SetCheckNum(0);
    const std::span<const UInt8> bytes = Item(n);
    const std::optional<SInt32> state = StateOfFlags(LoadWord(bytes, kOnOffFlag), LoadWord(bytes, kSettingFlag));
    // An item with ID 0, which has no control, may only be not set.
    const bool valid = state && (item.GetItemID() != 0 || *state == kPFnNotSet);
    if (!valid) return Invalid();
    item.SetState(*state);
    return true;
  }

  std::span<const UInt8> mBlock;
  const PFnLayout& mTable;
  PFnSource mSource;
  PFnItems& mItems;
  unsigned mInvalid = 0;
};

}  // namespace

UInt32 CheckDataSize_PF(std::span<const UInt8> block) {
  // The count word comes first and must be at least kFunctions. Each item begins with a length
  // word counted in its own length, and the offset moves on by that length. Because each length is
  // at most size - offset, the offset never passes the size and the subtraction never wraps.
  if (block.size() < kPFnCountBytes) return kPFnDataInvalid;
  const unsigned count = LoadWord(block, 0);
  if (count < kFunctions) return kPFnDataInvalid;
  std::size_t offset = kPFnCountBytes;
  for (unsigned i = 0; i < count; ++i) {
    if (block.size() - offset < 2) return kPFnDataInvalid;
    const std::size_t length = LoadWord(block, offset);
    if (length > block.size() - offset) return kPFnDataInvalid;
    offset += length;
  }
  return 0;
}

std::optional<PFnLayout> GetPersonalFunctionTable(std::span<const UInt8> block) {
  // Items are walked in native byte order, matching LoadWord.
  return WalkPFnItems(block, std::endian::native);
}

std::optional<UInt32> GetValueData(std::span<const UInt8> item, unsigned k) {
  const std::optional<UInt16> type = ReadPFnWord(item, kPFnValueType);
  if (!type) return std::nullopt;
  const unsigned width = ValueWidth(*type);
  // A type with no values gives 0 for any k.
  if (width == 0) return 0;
  const std::optional<std::size_t> at = ValueOffset(item.size(), width, k);
  if (!at) return std::nullopt;
  const UInt8* bytes = item.data() + *at;
  switch (*type) {
    case 1:
      // Signed types are sign-extended; for example, a type 1 byte 0xFF gives 0xFFFFFFFF.
      return UInt32(SInt32(SInt8(bytes[0])));
    case 2:
      return bytes[0];
    case 3: {
      SInt16 value;
      std::memcpy(&value, bytes, 2);
      return UInt32(SInt32(value));
    }
    case 4: {
      UInt16 value;
      std::memcpy(&value, bytes, 2);
      return value;
    }
    default: {
      UInt32 value;
      std::memcpy(&value, bytes, 4);
      return value;
    }
  }
}

// value is ORed with the old bits that keep selects, so callers pass only their field's bits. For
// example, with keep ~0xF0, old 0x37 and value 0x20, the result is 0x27. A type with no values
// succeeds without writing, and narrow widths truncate.
bool SetValueData(std::span<UInt8> item, unsigned k, UInt32 value, UInt32 keep) {
  const std::optional<UInt16> type = ReadPFnWord(item, kPFnValueType);
  if (!type) return false;
  const unsigned width = ValueWidth(*type);
  if (width == 0) return true;
  const std::optional<UInt32> old = GetValueData(item, k);
  const std::optional<std::size_t> at = ValueOffset(item.size(), width, k);
  if (!old || !at) return false;
  const UInt32 written = value | (*old & keep);
  UInt8* bytes = item.data() + *at;
  if (width == 1) {
    bytes[0] = UInt8(written);
  } else if (width == 2) {
    const UInt16 word = UInt16(written);
    std::memcpy(bytes, &word, 2);
  } else {
    std::memcpy(bytes, &written, 4);
  }
  return true;
}

PFnItems NewPFnItems() {
  // One item per function, each set up for this model.
  PFnItems items(kFunctions);
  for (unsigned n = 0; n < kFunctions; ++n) SetUpPFnItem(items[n], OlderPlugin::kR220, n);
  return items;
}

void SetDefaultData(PFnItems& items) {
  for (auto& item : items) {
    item.SetState(kPFnNotSet);
    item.SetCheckOffitemID(0);
    item.SetCheckNum(0);
    item.SetInitialVal();
    // Pop-ups start on item 1 and all other sub-items start at 0; the lines below then give
    // certain sub-items their own starting values.
    const UInt32 value = item.GetItemKind() == kPFnKindPopups ? 1 : 0;
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i) item.SetItemData(i, value);
  }
  items[3].SetItemData(3, 1);
  items[4].SetItemData(0, 21);
  items[5].SetItemData(0, 44);
  items[8].SetItemData(0, 2);
  items[20].SetItemData(0, 10);
  items[23].SetItemData(0, 6);
  items[23].SetItemData(1, 16);
  items[23].SetItemData(2, 2);
  items[25].SetItemData(k25Quality, 2);
  items[27].SetItemData(0, 1);
  items[30].SetItemData(0, 1);
}

UInt32 InitializeClassData(std::span<const UInt8> block, const PFnLayout& table, PFnSource source, PFnItems& items,
                           unsigned* invalid) {
  Reader reader(block, table, source, items);
  const UInt32 status = reader.Run();
  // The invalid count is reported even when Run fails.
  if (invalid != nullptr) *invalid = reader.InvalidCount();
  return status;
}

UInt32 SetPersonalFunctionEXData(const PFnItems& items, std::span<UInt8> block, const PFnLayout& table) {
  auto item = [&](unsigned n) { return block.subspan(table[n].offset, table[n].length); };
  // Functions whose flags the camera keeps are skipped. The other functions' flags are written,
  // and then the tables are written in the same order Run reads them. The first refusal returns
  // kPFnDataInvalid, and earlier writes stay in the block.
  for (unsigned n = 1; n < kFunctions; ++n) {
    if (KeepsCameraFlags(n)) continue;
    const SInt32 state = items[n].GetMiddleItemState();
    // Set on writes (1, 1), set off writes (0, 1) and not set writes (0, 0), the pairs that
    // StateOfFlags reads.
    WritePFnWord(item(n), kOnOffFlag, state == kPFnSetOn ? 1 : 0);
    WritePFnWord(item(n), kSettingFlag, state != kPFnNotSet ? 1 : 0);
  }
  for (const BitsValue& bits : kBitsValues) {
    UInt32 composed = 0;
    for (std::size_t i = 0; i < bits.bits.size(); ++i) {
      if (items[bits.function].GetSmallItemState(UInt16(i)) == 1) composed |= 1u << bits.bits[i];
    }
    composed ^= bits.invert;
    if (!WritableBits(bits.function, composed) || !SetValueData(item(bits.function), 1, composed, ~bits.mask)) {
      return kPFnDataInvalid;
    }
  }
  for (const MenuValue& menu : kMenuValues) {
    const MenuTables tables = menu.tables();
    // The sub-item state is a pop-up item, turned back into its value; the masked value must be
    // listed before it is written.
    const std::optional<UInt32> value = ValueOf(tables, items[menu.function].GetSmallItemState(menu.subItem));
    if (!value || !IsListed(tables, *value & menu.mask, menu.zeroAllowed) ||
        !SetValueData(item(menu.function), menu.k, *value & menu.mask, ~menu.mask)) {
      return kPFnDataInvalid;
    }
  }
  for (const NumberValue& number : kNumberValues) {
    const UInt32 shown = items[number.function].GetSmallItemState(number.subItem);
    if (shown < number.low || shown > number.high ||
        !SetValueData(item(number.function), number.k, shown << number.shift, ~number.mask)) {
      return kPFnDataInvalid;
    }
  }
  for (const RadioValue& radio : kRadioValues) {
    std::optional<UInt32> code;
    // The first checked radio supplies the code; if none is checked, the write is refused.
    for (std::size_t i = 0; i < radio.codes.size() && !code; ++i) {
      if (items[radio.function].GetSmallItemState(UInt16(i)) == 1) code = radio.codes[i];
    }
    if (!code || !SetValueData(item(radio.function), 1, *code, ~radio.write)) return kPFnDataInvalid;
  }
  return 0;
}

}  // namespace setui::r220
