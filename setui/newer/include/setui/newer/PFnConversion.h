// The newer plug-ins' (setui_w12, setui_r230) conversion of personal
// functions between the camera's items and the page's UI records: a private
// copy of each of the 32 items, and one converter per function with
// sub-values, in both directions.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "MacTypes.h"
#include "setui/common/PersonalFunctionBlock.h"

namespace setui {

// The page's record of one personal function (30 bytes). The page sets
// number, count and type; the converters read and write state and values.
struct S_PFnUIData {
  UInt16 number;
  UInt16 count;  // sub-values the page shows
  UInt16 type;   // 1 check boxes, 2 pop-ups, 3 radio buttons, 4 numbers, 0 none
  UInt16 state;  // 0 not set, 1 set and on, 2 set but off
  UInt16 reserved;
  UInt16 values[10];  // sub-values 1 to 10
};
static_assert(sizeof(S_PFnUIData) == 30);
using PFnUITable = std::array<S_PFnUIData, kPFnItems>;

// Where the two plug-ins' conversions differ.
enum class PFnModel {
  kW12,   // a value outside the rules stops the pass with kPFnInvalidValue
  kR230,  // a value outside the rules is reported once and the fallback used
};

constexpr UInt32 kPFnInvalidValue = 96;
// setui_r230's camera-to-UI answer once a value outside the rules was reported.
constexpr UInt32 kPFnInvalidCameraData = 255;

class PFnConversion {
 public:
  // `reportInvalid` (setui_r230) is called at the first value outside the
  // rules in either direction, and never again for this object.
  PFnConversion(PFnModel model, std::function<void()> reportInvalid);

  // Camera (or file) to UI: every item of `block` laid out as `layout`
  // replaces its copy, then the converters fill `table`. 0,
  // kPFnInvalidValue (setui_w12: the pass stopped at the faulty function;
  // either model: the items do not lie within the block or one names
  // another function than its position, and nothing is converted) or
  // kPFnInvalidCameraData (setui_r230: a value was ever reported).
  UInt32 ToUI(std::span<const UInt8> block, const PFnLayout& layout, PFnUITable& table);
  // UI to camera: the converters fill the copies from `table`, then every
  // copy is written over `block`, one after the other from byte 2. 0 or
  // kPFnInvalidValue (setui_w12; the copies are written all the same).
  // Nothing is written when there are no copies or they do not fit.
  UInt32 FromUI(const PFnUITable& table, std::span<UInt8> block);

  // Data that cannot be converted at all (items out of place): reported as
  // a value outside the rules is (setui_r230, once for this object).
  void ReportInvalid() { static_cast<void>(Fault()); }

  bool HasCopies() const { return mHasCopies; }
  // The layout the copies make in a block: each copy's length, in turn.
  PFnLayout CopiesLayout() const;

 private:
  // The converters in order, each while those before it answered 0.
  UInt32 RunConverters(bool toUI, PFnUITable& table);
  UInt32 Fault();

  PFnModel mModel;
  std::function<void()> mReportInvalid;
  bool mReported = false;
  bool mHasCopies = false;
  std::array<std::vector<UInt8>, kPFnItems> mCopies;
};

}  // namespace setui
