#include "setui/newer/PFnConversion.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "setui/common/PFnMenuValues.h"

namespace setui {

namespace {

enum class Direction { kToUI, kToItem };

// One converter at work on the item copy at `position` and the UI record of
// that position. A value the item does not hold counts as a fault like a
// value outside the rules; so does an item naming another function than
// its position, and then nothing is converted.
class Converting {
 public:
  Converting(Direction direction, std::span<UInt8> item, std::size_t position, PFnUITable& table, PFnModel model)
      : direction(direction), model(model), mItem(item) {
    if (ReadPFnWord(item, kPFnNumber) == position) mRecord = &table[position];
    faulty = mRecord == nullptr;
  }

  bool HasRecord() const { return mRecord != nullptr; }
  bool ToUI() const { return direction == Direction::kToUI; }
  UInt16 Word(std::size_t offset) {
    std::optional<UInt16> word = ReadPFnWord(mItem, offset);
    if (!word) faulty = true;
    return word.value_or(0);
  }
  UInt16 Value(std::size_t k) { return Word(PFnValueOffset(k)); }
  // The values the item declares, at most `most` and those it holds.
  std::size_t DeclaredValues(std::size_t most) {
    const std::size_t held = mItem.size() > kPFnItemHeadBytes ? (mItem.size() - kPFnItemHeadBytes) / 2 : 0;
    return std::min<std::size_t>({Word(kPFnValueCount), most, held});
  }
  void SetWord(std::size_t offset, UInt16 value) {
    if (!WritePFnWord(mItem, offset, value)) faulty = true;
  }
  void SetValue(std::size_t k, UInt16 value) { SetWord(PFnValueOffset(k), value); }
  UInt16& Sub(std::size_t k) { return mRecord->values[k - 1]; }
  S_PFnUIData& Record() { return *mRecord; }

  const Direction direction;
  const PFnModel model;
  bool faulty = false;

 private:
  std::span<UInt8> mItem;
  S_PFnUIData* mRecord = nullptr;
};

using Values = std::span<const UInt16>;

// 1-based position of `value` in `list`; 0 when it is not there.
UInt16 PositionOf(Values list, UInt16 value) {
  auto found = std::find(list.begin(), list.end(), value);
  return found == list.end() ? 0 : static_cast<UInt16>(found - list.begin() + 1);
}

// The function's state and the item's on/off and setting flags.
void ConvertState(Converting& c) {
  if (c.ToUI()) {
    UInt16 onOff = c.Word(kPFnOnOff);
    UInt16 setting = c.Word(kPFnSetting);
    c.Record().state = onOff == 0 && setting == 1 ? 2 : onOff;
    return;
  }
  // A state the page never makes leaves the flags as they are.
  const UInt16 state = c.Record().state;
  if (state > 2) return;
  c.SetWord(kPFnOnOff, state == 1 ? 1 : 0);
  c.SetWord(kPFnSetting, state == 0 ? 0 : 1);
}

// A pop-up menu: item value k is the camera value at sub-value `sub`'s
// position in `list`.
void Popup(Converting& c, std::size_t k, std::size_t sub, Values list, UInt16 readFallback, UInt16 writeFallback) {
  if (c.ToUI()) {
    UInt16 position = PositionOf(list, c.Value(k));
    if (position == 0) c.faulty = true;
    c.Sub(sub) = position != 0 ? position : readFallback;
    return;
  }
  UInt16 position = c.Sub(sub);
  if (position >= 1 && position <= list.size()) {
    c.SetValue(k, list[position - 1]);
  } else {
    c.SetValue(k, writeFallback);
    c.faulty = true;
  }
}

// Check boxes: sub-value k is 1 when bit bits[k] of item value 0 is clear.
// Written back, the word holds the bits of the unchecked boxes only.
void CheckBoxes(Converting& c, Values bits, UInt16 writeFallback) {
  std::size_t k = 1;
  if (c.ToUI()) {
    UInt16 word = c.Value(0);
    if (word == 0) c.faulty = true;
    for (UInt16 bit : bits) c.Sub(k++) = word != 0 && (word & bit) == 0 ? 1 : 0;
    return;
  }
  UInt16 word = 0;
  for (UInt16 bit : bits) {
    if (c.Sub(k++) != 1) word |= bit;
  }
  if (word == 0) {
    word = writeFallback;
    c.faulty = true;
  }
  c.SetValue(0, word);
}

// Radio buttons: item value 0 selects the button at its position in `list`.
void RadioButtons(Converting& c, Values list, Values readFallback, UInt16 writeFallback) {
  std::size_t k = 1;
  if (c.ToUI()) {
    UInt16 position = PositionOf(list, c.Value(0));
    if (position == 0) {
      c.faulty = true;
      for (UInt16 value : readFallback) c.Sub(k++) = value;
      return;
    }
    for (std::size_t i = 1; i <= list.size(); ++i) c.Sub(i) = i == position ? 1 : 0;
    return;
  }
  for (UInt16 value : list) {
    if (c.Sub(k++) == 1) return c.SetValue(0, value);
  }
  c.SetValue(0, writeFallback);
  c.faulty = true;
}

// Function 5's first menu differs from the older plug-ins' (0x14, 0x24 for 0x15, 0x25).
constexpr UInt16 kAvHigh[] = {0x10, 0x13, 0x14, 0x18, 0x1B, 0x1D, 0x20, 0x23, 0x24, 0x28, 0x2C, 0x2D, 0x30, 0x33, 0x34,
                              0x35, 0x38, 0x3B, 0x3C, 0x3D, 0x40, 0x44, 0x45, 0x48, 0x4B, 0x4C, 0x4D, 0x50, 0x53, 0x54,
                              0x55, 0x58, 0x5B, 0x5C, 0x5D, 0x60, 0x63, 0x64, 0x65, 0x68, 0x6B, 0x6C, 0x6D, 0x70};

constexpr UInt16 kPF01Bits[] = {0x10, 0x20, 0x40, 0x04, 0x80};
constexpr UInt16 kPF02Bits[] = {0x20, 0x40, 0x80, 0x10};
constexpr UInt16 kPF03Codes[] = {0x20, 0x40, 0x80, 0x10};
constexpr UInt16 kPF03Fallback[] = {0, 0, 0, 1};
constexpr UInt16 kPF27Codes[] = {2, 4, 6};
constexpr UInt16 kPF27Fallback[] = {1, 0, 0};
constexpr UInt16 kPF19First[] = {4, 5, 6, 7, 8};
constexpr UInt16 kPF19SecondW12[] = {1, 2, 3, 4};
constexpr UInt16 kPF19SecondR230[] = {1, 2, 3};

void ConvertPF01(Converting& c) { CheckBoxes(c, kPF01Bits, 0xF4); }
void ConvertPF02(Converting& c) { CheckBoxes(c, kPF02Bits, 0xF0); }
void ConvertPF03(Converting& c) { RadioButtons(c, kPF03Codes, kPF03Fallback, 0x10); }
void ConvertPF27(Converting& c) { RadioButtons(c, kPF27Codes, kPF27Fallback, 2); }

void ConvertPF04(Converting& c) {
  Popup(c, 0, 1, pfnvalues::kTvHighR220, 21, 0xA0);
  Popup(c, 1, 2, pfnvalues::kTvLow, 1, 0x10);
}

// The second value may lie at most two menu items after the first.
void ConvertPF05(Converting& c) {
  Popup(c, 0, 1, kAvHigh, 44, 0x50);
  Popup(c, 1, 2, pfnvalues::kAvLow, 1, 0x18);
  if (c.ToUI() && c.Sub(2) >= c.Sub(1) + 3) {
    c.Sub(1) = 44;
    c.Sub(2) = 1;
    c.faulty = true;
  }
}

void ConvertPF08(Converting& c) { Popup(c, 0, 1, pfnvalues::kAEBNum, 2, 3); }

// setui_w12 shows the first value but never writes it back: it only checks
// that the sub-value is one the menu offers.
void ConvertPF19(Converting& c) {
  if (c.model == PFnModel::kW12 && !c.ToUI()) {
    if (c.Sub(1) < 1 || c.Sub(1) > std::size(kPF19First)) c.faulty = true;
  } else {
    Popup(c, 0, 1, kPF19First, 5, 8);
  }
  if (c.model == PFnModel::kW12) {
    Popup(c, 1, 2, kPF19SecondW12, 4, 4);
  } else {
    Popup(c, 1, 2, kPF19SecondR230, 3, 3);
  }
}

// A number from 2 to 99; the camera's 255 stands for 99.
void ConvertPF20(Converting& c) {
  constexpr UInt16 kLow = 2, kHigh = 99, kCameraHigh = 255;
  if (c.ToUI()) {
    UInt16 value = c.Value(0);
    bool valid = value >= kLow && value <= kHigh;
    if (!valid && value != kCameraHigh) c.faulty = true;
    c.Sub(1) = valid ? value : kHigh;
    return;
  }
  UInt16 number = c.Sub(1);
  bool valid = number >= kLow && number <= kHigh;
  if (!valid) c.faulty = true;
  c.SetValue(0, valid ? number : kHigh);
}

// Numbers in sixteenths on the camera, up to 57600; as many as the item
// declares, holds and the record has room for.
void ConvertPF23(Converting& c) {
  constexpr UInt32 kCameraMax = 57600;
  constexpr UInt16 kReadFallback[] = {6, 16, 2};
  constexpr UInt16 kWriteFallback[] = {0x60, 0x100, 0x20};
  const std::size_t count = c.DeclaredValues(std::size(S_PFnUIData{}.values));
  for (std::size_t k = 0; k < count; ++k) {
    if (c.ToUI()) {
      UInt16 value = c.Value(k);
      bool valid = value <= kCameraMax;
      if (!valid) c.faulty = true;
      c.Sub(k + 1) = valid || k >= 3 ? value / 16 : kReadFallback[k];
      continue;
    }
    // Checked before it is cut to 16 bits, so a large number cannot wrap into range.
    UInt32 value = UInt32{c.Sub(k + 1)} * 16;
    bool valid = value <= kCameraMax;
    if (!valid) c.faulty = true;
    c.SetValue(k, valid || k >= 3 ? static_cast<UInt16>(value) : kWriteFallback[k]);
  }
}

// Function 25's menus, by item value.
struct Menu {
  Values list;
  UInt16 readFallback, writeFallback;
};
constexpr UInt16 kAEMode[] = {0x10, 0x20, 0x40, 0x80, 0x04};
constexpr UInt16 kShutterW12[] = {0x04, 0x02, 0x10, 0x08};
constexpr UInt16 kShutterR230[] = {0x04, 0x02, 0x01, 0x10, 0x08};
constexpr UInt16 kQuality[] = {0x40, 0x10, 0x15, 0x16, 0x12, 0x50, 0x55, 0x56, 0x52};
// 10, 11 and 12 are the PC white-balance registers 1 to 3.
constexpr UInt16 kWhiteBalance[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};
constexpr UInt16 kEighthMenu[] = {0, 1, 2, 3};
constexpr UInt16 kNinthMenu[] = {1, 2, 3, 4, 5, 6, 7};

void ConvertPF25(Converting& c) {
  const Menu menus[] = {
      {kAEMode, 1, 0x10},
      {pfnvalues::kMetering, 4, 0x10},
      {c.model == PFnModel::kW12 ? Values(kShutterW12) : Values(kShutterR230), 1, 0x04},
      {pfnvalues::kAFmode, 1, 0x02},
      {pfnvalues::kAFframe, 1, 0xFF},
      {kQuality, 1, 0x10},
      {kWhiteBalance, 1, 0},
      {kEighthMenu, 1, 0},
      {kNinthMenu, 1, 1},
  };
  const std::size_t count = c.DeclaredValues(std::size(menus));
  for (std::size_t k = 0; k < count; ++k) {
    Popup(c, k, k + 1, menus[k].list, menus[k].readFallback, menus[k].writeFallback);
  }
}

using Converter = void (*)(Converting&);

// The item positions converted, in order; NULL: the state alone.
struct Step {
  std::size_t position;
  Converter convert;
};
constexpr Step kSteps[] = {
    {1, ConvertPF01},  {2, ConvertPF02}, {3, ConvertPF03},  {4, ConvertPF04},  {5, ConvertPF05},  {6, nullptr},
    {7, nullptr},      {8, ConvertPF08}, {9, nullptr},      {10, nullptr},     {14, nullptr},     {15, nullptr},
    {16, nullptr},     {17, nullptr},    {18, nullptr},     {19, ConvertPF19}, {20, ConvertPF20}, {21, nullptr},
    {23, ConvertPF23}, {24, nullptr},    {25, ConvertPF25}, {26, nullptr},     {27, ConvertPF27}, {28, nullptr},
    {30, nullptr},     {31, nullptr},
};

}  // namespace

PFnConversion::PFnConversion(PFnModel model, std::function<void()> reportInvalid)
    : mModel(model), mReportInvalid(std::move(reportInvalid)) {}

UInt32 PFnConversion::Fault() {
  if (mModel == PFnModel::kW12) return kPFnInvalidValue;
  if (!mReported) {
    mReported = true;
    if (mReportInvalid) mReportInvalid();
  }
  return 0;
}

UInt32 PFnConversion::RunConverters(bool toUI, PFnUITable& table) {
  const Direction direction = toUI ? Direction::kToUI : Direction::kToItem;
  for (const Step& step : kSteps) {
    Converting c(direction, mCopies[step.position], step.position, table, mModel);
    if (c.HasRecord()) {
      ConvertState(c);
      if (step.convert) step.convert(c);
    }
    if (!c.faulty) continue;
    if (UInt32 result = Fault()) return result;
  }
  return 0;
}

UInt32 PFnConversion::ToUI(std::span<const UInt8> block, const PFnLayout& layout, PFnUITable& table) {
  if (!PFnItemsInPlace(block, layout)) return kPFnInvalidValue;
  for (std::size_t n = 0; n < kPFnItems; ++n) {
    std::span<const UInt8> item = block.subspan(layout[n].offset, layout[n].length);
    mCopies[n].assign(item.begin(), item.end());
  }
  mHasCopies = true;
  const UInt32 result = RunConverters(true, table);
  if (mModel == PFnModel::kR230 && mReported) return kPFnInvalidCameraData;
  return result;
}

UInt32 PFnConversion::FromUI(const PFnUITable& table, std::span<UInt8> block) {
  if (!mHasCopies) return kPFnInvalidValue;
  PFnUITable records = table;
  const UInt32 result = RunConverters(false, records);
  const PFnLayout layout = CopiesLayout();
  const PFnItemSpan& last = layout.back();
  if (last.offset + last.length > block.size()) return kPFnInvalidValue;
  for (std::size_t n = 0; n < kPFnItems; ++n) {
    std::memcpy(block.data() + layout[n].offset, mCopies[n].data(), mCopies[n].size());
  }
  return result;
}

PFnLayout PFnConversion::CopiesLayout() const {
  PFnLayout layout{};
  std::size_t offset = kPFnCountBytes;
  for (std::size_t n = 0; n < kPFnItems; ++n) {
    layout[n] = {offset, mCopies[n].size()};
    offset += mCopies[n].size();
  }
  return layout;
}

}  // namespace setui
