// One personal function of the older plug-ins' personal-function windows
// (setui_r210, setui_r220): what its control group shows, the state of its
// main control and the values of its sub-controls (u16 in setui_r210, u32
// in setui_r220), and the rule that keeps one box of a check-box group
// unchecked.
#pragma once

#include <vector>

#include "MacTypes.h"

namespace setui {

// Kinds of sub-controls.
enum : UInt16 {
  kPFnKindNone = 0,
  kPFnKindCheckBoxes = 1,  // at least one stays unchecked
  kPFnKindRadioButtons = 2,
  kPFnKindPopups = 3,
  kPFnKindNumbers = 4,
};

// States of a function: its main control unchecked, checked or mixed.
enum : SInt32 {
  kPFnNotSet = 0,
  kPFnSetOn = 1,
  kPFnSetOff = 2,
};

// What the window does after SetItemData of a check-box group.
constexpr SInt16 kPFnDisableCheckOff = 0;  // disable the check-off box
constexpr SInt16 kPFnEnableCheckOff = 2;   // enable it and clear the check-off ID
constexpr SInt16 kPFnNothingToDo = -1;

// 'PnnF', the pane ID of function n's main control.
constexpr SInt32 PFnItemID(unsigned n) {
  return static_cast<SInt32>((UInt32{'P'} << 24) | ((UInt32{'0'} + n / 10) << 16) | ((UInt32{'0'} + n % 10) << 8) |
                             'F');
}
// Sub-control i of the main control `itemID`: its last character 'a' + i.
constexpr SInt32 PFnSubItemID(SInt32 itemID, unsigned i) {
  return static_cast<SInt32>((static_cast<UInt32>(itemID) & 0xFFFFFF00u) | (UInt32{'a'} + i));
}

template <typename SmallItemT>
class CPersonalFnc {
 public:
  // The value stored for sub-control `index`. Beyond the count: -1 and
  // nothing stored. Otherwise a check-box group's CheckBoxKind(value),
  // -1 for every other kind.
  SInt16 SetItemData(UInt16 index, SmallItemT value) {
    if (index >= mSmallItems.size()) return kPFnNothingToDo;
    mSmallItems[index] = value;
    return mKind == kPFnKindCheckBoxes ? CheckBoxKind(static_cast<UInt16>(value)) : kPFnNothingToDo;
  }
  void SetItemID(SInt32 id) { mItemID = id; }
  void SetItemCnt(UInt16 count) { mSmallItemCount = count; }
  void SetItemKind(UInt16 kind) { mKind = kind; }
  void SetCheckOffitemID(SInt32 id) { mCheckOffItemID = id; }
  void SetCheckNum(SInt16 number) { mCheckNumber = number; }
  void SetState(SInt32 state) { mState = state; }
  // A new array of small-item-count values, all 0.
  void SetInitialVal() {
    mSmallItems.assign(mSmallItemCount, 0);
    mCheckNumber = static_cast<SInt16>(mSmallItemCount);
  }

  // After `value` was stored in a check-box group: when the last but one
  // box was just checked, the one left unchecked becomes the check-off box
  // (answer kPFnDisableCheckOff); when a box was just unchecked while one
  // was disabled, kPFnEnableCheckOff; else kPFnNothingToDo.
  SInt16 CheckBoxKind(UInt16 value) {
    std::size_t on = 0;
    SInt32 lastOff = 0;
    for (std::size_t i = 0; i < mSmallItems.size(); ++i) {
      if (mSmallItems[i] == 1) ++on;
      if (mSmallItems[i] == 0) lastOff = PFnSubItemID(mItemID, static_cast<unsigned>(i));
    }
    const std::size_t count = mSmallItems.size();
    if (count >= 1 && on == count - 1 && value == 1) {
      mCheckOffItemID = lastOff;
      return kPFnDisableCheckOff;
    }
    if (count >= 2 && on == count - 2 && value == 0) return kPFnEnableCheckOff;
    return kPFnNothingToDo;
  }

  SInt32 GetItemID() const { return mItemID; }
  UInt16 GetItemKind() const { return mKind; }
  UInt16 GetSmallItemCnt() const { return mSmallItemCount; }
  // Sub-control i's value; 0 beyond the values there are.
  SmallItemT GetSmallItemState(UInt16 i) const { return i < mSmallItems.size() ? mSmallItems[i] : 0; }
  SInt32 GetMiddleItemState() const { return mState; }
  SInt32 GetCheckOffItemID() const { return mCheckOffItemID; }

 private:
  SInt32 mItemID = 0;
  SInt32 mCheckOffItemID = 0;
  UInt16 mSmallItemCount = 0;
  SInt32 mState = kPFnNotSet;
  UInt16 mKind = kPFnKindNone;
  SInt16 mCheckNumber = 0;
  std::vector<SmallItemT> mSmallItems;
};

}  // namespace setui
