// setui_r210's personal functions between the window's 31 items and their
// two outside forms: the camera's 114-byte record and the 352-byte pfd file
// (88 big-endian u32 words: 0 and 1, the low and the high parts of the 31
// state words, then the 24 option values in the record's order). The
// option values are one list for both; they differ only in the AF mode,
// which the camera keeps in a word with bits of its own and a file holds
// alone.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "DriverRecords.h"
#include "platform/ByteOrder.h"
#include "setui/older/PFnControls.h"
#include "setui/older/PersonalFnc.h"
#include "setui/older/R210ValueTables.h"

namespace setui::r210 {

using PFnItems = std::vector<CPersonalFnc<UInt16>>;

constexpr unsigned kFunctions = 31;
constexpr unsigned kOptionValues = 24;
using PFnOptions = std::array<UInt32, kOptionValues>;

// Indexes of the option values (record offset 66 + 2i, file word 64 + i).
enum PFnOption : unsigned {
  kOptFn1Bits,
  kOptFn2Bits,
  kOptFn3Bits,
  kOptTvHigh,
  kOptTvLow,
  kOptAvHigh,
  kOptAvLow,
  kOptAEBNum,
  kOptNumHigh,
  kOptNumLow,
  kOptFn20,
  kOptFn23a,
  kOptFn23b,
  kOptFn23c,
  kOptAEmode,
  kOptMetering,
  kOptShutter,
  kOptAFmode,
  kOptAFframe,
  kOptQuality,
  kOptWBmode,
  kOptDevelop,
  kOptFn25i,
  kOptFn27,
};

// Sub-control indexes of function 25.
enum : UInt16 { k25AEmode, k25Metering, k25Shutter, k25AFmode, k25AFframe, k25Quality, k25WBmode, k25Develop, k25Item };

constexpr UInt16 kInitialAFModeWord = 0x82;
constexpr UInt32 kNoRadioSelected = 0xFFFF;

// The camera's state word of a state and back; a word the camera should
// not send (0x0100, say) reads as not set.
constexpr SInt32 StateOfWord(UInt32 word) {
  return word == 0x0101 ? kPFnSetOn : word == 0x0001 ? kPFnSetOff : kPFnNotSet;
}
constexpr UInt16 WordOfState(SInt32 state) { return state == kPFnSetOn ? 0x0101 : state == kPFnSetOff ? 0x0001 : 0; }

// 31 fresh items: each function's control group, state 0, values 0.
inline PFnItems NewPFnItems() {
  PFnItems items(kFunctions);
  for (unsigned n = 0; n < kFunctions; ++n) SetUpPFnItem(items[n], OlderPlugin::kR210, n);
  return items;
}

// The values a function shows before anything is read: the first menu item
// of every pop-up, 0 elsewhere, and a few values of their own.
inline void SetDefaultValues(PFnItems& items) {
  for (auto& item : items) {
    const UInt16 value = item.GetItemKind() == kPFnKindPopups ? 1 : 0;
    for (UInt16 i = 0; i < item.GetSmallItemCnt(); ++i) item.SetItemData(i, value);
  }
  items[4].SetItemData(0, 21);
  items[5].SetItemData(0, 44);
  items[8].SetItemData(0, 2);
  items[20].SetItemData(0, 21);
  items[23].SetItemData(0, 6);
  items[23].SetItemData(1, 16);
  items[23].SetItemData(2, 2);
  items[25].SetItemData(k25Quality, 2);
}

namespace detail {

// Function 1's six boxes are bits 5, 3, 0, 1, 4, 2 of its word, functions 2
// and 3's four bits 5, 6, 7, 4; functions 1 and 2 send their boxes inverted.
constexpr std::array<unsigned, 6> kFn1Bits = {5, 3, 0, 1, 4, 2};
constexpr std::array<unsigned, 4> kFn2Bits = {5, 6, 7, 4};

template <std::size_t N>
void BitsToItem(CPersonalFnc<UInt16>& item, UInt32 word, const std::array<unsigned, N>& bits) {
  for (std::size_t i = 0; i < N; ++i) item.SetItemData(UInt16(i), UInt16((word >> bits[i]) & 1));
}
template <std::size_t N>
UInt32 ItemToBits(const CPersonalFnc<UInt16>& item, const std::array<unsigned, N>& bits) {
  UInt32 word = 0;
  for (std::size_t i = 0; i < N; ++i) word |= UInt32(item.GetSmallItemState(UInt16(i)) & 1) << bits[i];
  return word;
}

// The AF mode in the camera's word: bits 1 and 2, 2 or 4; anything else is 2.
constexpr UInt32 AFModeOf(UInt32 value) { return value == 2 || value == 4 ? value : 2; }

}  // namespace detail

// Where option values come from or go to.
enum class PFnForm { Camera, File };

// The option values into the items (states apart). A camera's AF-mode word
// is kept in *afModeWord for the write back; a file's AF mode is the mode
// alone. Codes the menus do not offer show as item 0.
inline void OptionsToItems(const PFnOptions& o, PFnForm form, PFnItems& items, UInt16* afModeWord) {
  detail::BitsToItem(items[1], o[kOptFn1Bits] ^ 0x3F, detail::kFn1Bits);
  detail::BitsToItem(items[2], o[kOptFn2Bits] ^ 0xF0, detail::kFn2Bits);
  detail::BitsToItem(items[3], o[kOptFn3Bits], detail::kFn2Bits);
  items[4].SetItemData(0, MenuItemOf(pfromvTvHigh, o[kOptTvHigh]));
  items[4].SetItemData(1, MenuItemOf(pfromvTvLow, o[kOptTvLow]));
  items[5].SetItemData(0, MenuItemOf(pfromvAvHigh, o[kOptAvHigh]));
  items[5].SetItemData(1, MenuItemOf(pfromvAvLow, o[kOptAvLow]));
  items[8].SetItemData(0, MenuItemOf(pfromvAEBNum, o[kOptAEBNum]));
  items[19].SetItemData(0, MenuItemOf(pfromvNumHigh, o[kOptNumHigh]));
  items[19].SetItemData(1, MenuItemOf(pfromvNumLow, o[kOptNumLow]));
  items[20].SetItemData(0, UInt16(o[kOptFn20]));
  for (UInt16 i = 0; i < 3; ++i) items[23].SetItemData(i, UInt16(o[kOptFn23a + i] >> 4));
  CPersonalFnc<UInt16>& f25 = items[25];
  f25.SetItemData(k25AEmode, MenuItemOf(pfromvAEmode, o[kOptAEmode]));
  f25.SetItemData(k25Metering, MenuItemOf(pfromvMetering, o[kOptMetering]));
  f25.SetItemData(k25Shutter, MenuItemOf(pfromvShutter, o[kOptShutter]));
  UInt32 afMode = o[kOptAFmode];
  if (form == PFnForm::Camera) {
    *afModeWord = UInt16(o[kOptAFmode]);
    afMode = detail::AFModeOf(afMode & 6);
  }
  f25.SetItemData(k25AFmode, MenuItemOf(pfromvAFmode, afMode));
  f25.SetItemData(k25AFframe, MenuItemOf(pfromvAFframe, o[kOptAFframe]));
  f25.SetItemData(k25Quality, MenuItemOf(pfromvQuality, o[kOptQuality]));
  f25.SetItemData(k25WBmode, MenuItemOf(pfromvWBmode, o[kOptWBmode]));
  f25.SetItemData(k25Develop, MenuItemOf(pfromvDevelop, o[kOptDevelop]));
  f25.SetItemData(k25Item, UInt16(o[kOptFn25i]));
  const UInt32 fn27 = o[kOptFn27] & 7;
  if (fn27 == 2 || fn27 == 4 || fn27 == 6) items[27].SetItemData(UInt16(fn27 / 2 - 1), 1);
}

// The items' option values, whatever the functions' states; the camera's
// AF mode goes into its kept word. A menu item beyond its table (a menu
// longer than the table) clears *valid and gives 0.
inline PFnOptions ItemsToOptions(const PFnItems& items, PFnForm form, UInt16 afModeWord, bool* valid = nullptr) {
  const auto CameraValueOf = [valid](const auto& vfromp, UInt32 item) -> UInt32 {
    if (item > MenuItemCount(vfromp) && valid != nullptr) *valid = false;
    return setui::CameraValueOf(vfromp, item);
  };
  PFnOptions o{};
  o[kOptFn1Bits] = detail::ItemToBits(items[1], detail::kFn1Bits) ^ 0x3F;
  o[kOptFn2Bits] = detail::ItemToBits(items[2], detail::kFn2Bits) ^ 0xF0;
  o[kOptFn3Bits] = detail::ItemToBits(items[3], detail::kFn2Bits);
  o[kOptTvHigh] = CameraValueOf(vfrompTvHigh, items[4].GetSmallItemState(0));
  o[kOptTvLow] = CameraValueOf(vfrompTvLow, items[4].GetSmallItemState(1));
  o[kOptAvHigh] = CameraValueOf(vfrompAvHigh, items[5].GetSmallItemState(0));
  o[kOptAvLow] = CameraValueOf(vfrompAvLow, items[5].GetSmallItemState(1));
  o[kOptAEBNum] = CameraValueOf(vfrompAEBNum, items[8].GetSmallItemState(0));
  o[kOptNumHigh] = CameraValueOf(vfrompNumHigh, items[19].GetSmallItemState(0));
  o[kOptNumLow] = CameraValueOf(vfrompNumLow, items[19].GetSmallItemState(1));
  o[kOptFn20] = items[20].GetSmallItemState(0);
  for (UInt16 i = 0; i < 3; ++i) o[kOptFn23a + i] = UInt32(items[23].GetSmallItemState(i)) * 16;
  const CPersonalFnc<UInt16>& f25 = items[25];
  o[kOptAEmode] = CameraValueOf(vfrompAEmode, f25.GetSmallItemState(k25AEmode));
  o[kOptMetering] = CameraValueOf(vfrompMetering, f25.GetSmallItemState(k25Metering));
  o[kOptShutter] = CameraValueOf(vfrompShutter, f25.GetSmallItemState(k25Shutter));
  const UInt32 afMode = detail::AFModeOf(CameraValueOf(vfrompAFmode, f25.GetSmallItemState(k25AFmode)));
  o[kOptAFmode] = form == PFnForm::Camera ? (afModeWord & 0xFFF9u) | afMode : afMode;
  o[kOptAFframe] = CameraValueOf(vfrompAFframe, f25.GetSmallItemState(k25AFframe));
  o[kOptQuality] = CameraValueOf(vfrompQuality, f25.GetSmallItemState(k25Quality));
  o[kOptWBmode] = CameraValueOf(vfrompWBmode, f25.GetSmallItemState(k25WBmode));
  o[kOptDevelop] = CameraValueOf(vfrompDevelop, f25.GetSmallItemState(k25Develop));
  o[kOptFn25i] = f25.GetSmallItemState(k25Item);
  o[kOptFn27] = kNoRadioSelected;
  for (UInt16 i = 0; i < 3; ++i) {
    if (items[27].GetSmallItemState(i) == 1) {
      o[kOptFn27] = 2u * (i + 1u);
      break;
    }
  }
  return o;
}

// The camera's record into the items: the states of the functions that have
// a control (the others stay not set) and every option value.
inline void RecordToItems(const camlink::dsPERSONAL_FUNCTION_SETTING& record, PFnItems& items, UInt16* afModeWord) {
  for (unsigned n = 0; n < kFunctions; ++n) {
    if (items[n].GetItemID() != 0) items[n].SetState(StateOfWord(record.stateA[n]));
  }
  PFnOptions o{};
  for (unsigned i = 0; i < kOptionValues; ++i) o[i] = record.optionB[i];
  OptionsToItems(o, PFnForm::Camera, items, afModeWord);
}

// The record the items make, both lengths stored; functions without a
// control are sent as not set. An item beyond its table clears *valid.
inline camlink::dsPERSONAL_FUNCTION_SETTING ItemsToRecord(const PFnItems& items, UInt16 afModeWord,
                                                          bool* valid = nullptr) {
  camlink::dsPERSONAL_FUNCTION_SETTING record{};
  record.lengthA = 64;
  record.lengthB = 50;
  for (unsigned n = 0; n < kFunctions; ++n) {
    if (items[n].GetItemID() != 0) record.stateA[n] = WordOfState(items[n].GetMiddleItemState());
  }
  const PFnOptions o = ItemsToOptions(items, PFnForm::Camera, afModeWord, valid);
  for (unsigned i = 0; i < kOptionValues; ++i) record.optionB[i] = UInt16(o[i]);
  return record;
}

// The pfd file.
constexpr std::size_t kPFnFileWords = 88;
constexpr std::size_t kPFnFileSize = kPFnFileWords * 4;
constexpr unsigned kFileLowStates = 2;
constexpr unsigned kFileHighStates = 33;
constexpr unsigned kFileOptions = 64;

// What a file holds: the 31 states and the option values.
struct PFnFileContents {
  std::array<SInt32, kFunctions> states{};
  PFnOptions options{};
};

// The file the items make; an item beyond its table clears *valid.
inline std::vector<UInt8> EncodePFnFile(const PFnItems& items, bool* valid = nullptr) {
  std::vector<UInt8> bytes(kPFnFileSize);
  platform::BigEndianWriter out(bytes);
  out.u32(0);
  out.u32(1);
  for (unsigned n = 0; n < kFunctions; ++n) out.u32(WordOfState(items[n].GetMiddleItemState()) & 0xF);
  for (unsigned n = 0; n < kFunctions; ++n) out.u32(WordOfState(items[n].GetMiddleItemState()) >> 8);
  for (UInt32 value : ItemsToOptions(items, PFnForm::File, 0, valid)) out.u32(value);
  return bytes;
}

// A file's contents, from its first 352 bytes; none for a shorter file, one
// whose first words are not 0 and 1, or one with a word past 16 bits (no
// such file was written by this window: the camera's values are 16 bits).
inline std::optional<PFnFileContents> DecodePFnFile(std::span<const UInt8> bytes) {
  if (bytes.size() < kPFnFileSize) return std::nullopt;
  std::array<UInt32, kPFnFileWords> words{};
  platform::BigEndianReader in(bytes.first(kPFnFileSize));
  for (UInt32& word : words) word = in.u32();
  if (!in.ok() || words[0] != 0 || words[1] != 1) return std::nullopt;
  for (UInt32 word : words) {
    if (word > 0xFFFF) return std::nullopt;
  }
  PFnFileContents contents;
  for (unsigned n = 0; n < kFunctions; ++n) {
    contents.states[n] = StateOfWord(words[kFileLowStates + n] | (words[kFileHighStates + n] << 8));
  }
  for (unsigned i = 0; i < kOptionValues; ++i) contents.options[i] = words[kFileOptions + i];
  return contents;
}

// A file's white-balance or processing-parameter code that this camera
// does not offer (a register or set not registered here).
struct PFnUnoffered {
  std::optional<UInt32> whiteBalance;
  std::optional<UInt32> develop;
};

// A file's contents into fresh items: every state and value, except that a
// white-balance or processing-parameter code the menus do not offer leaves
// that item at `keptWhiteBalance` or `keptDevelop` and is answered.
inline PFnUnoffered FileToItems(const PFnFileContents& contents, PFnItems& items, UInt16 keptWhiteBalance,
                                UInt16 keptDevelop) {
  for (unsigned n = 0; n < kFunctions; ++n) items[n].SetState(contents.states[n]);
  OptionsToItems(contents.options, PFnForm::File, items, nullptr);
  PFnUnoffered unoffered;
  if (MenuItemOf(pfromvWBmode, contents.options[kOptWBmode]) == 0) {
    unoffered.whiteBalance = contents.options[kOptWBmode];
    items[25].SetItemData(k25WBmode, keptWhiteBalance);
  }
  if (MenuItemOf(pfromvDevelop, contents.options[kOptDevelop]) == 0) {
    unoffered.develop = contents.options[kOptDevelop];
    items[25].SetItemData(k25Develop, keptDevelop);
  }
  return unoffered;
}

}  // namespace setui::r210
