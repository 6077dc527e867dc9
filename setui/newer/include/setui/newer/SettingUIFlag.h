// The change flags of setui_w12's main dialog: fourteen byte flags (ids 1 to
// 14), each 0 or 1, all 0 when the dialog is built. The pages and dialogs
// reach them by id through the dialog; an id outside 1...14 reads 0 and
// sets nothing.
#pragma once

#include <array>

#include "MacTypes.h"

namespace setui {

enum SettingUIFlagID : UInt16 {
  kOwnerNameChangeFlag = 1,
  kDateAndTimeChangeFlag = 2,
  kPCTimeFlag = 3,
  kPFnChangeFlag = 4,
  kPFnOpenFileFlag = 5,
  kPFnEditFileFlag = 6,
  kPFn20ChangeFlag = 7,
  kPFn23ChangeFlag = 8,
  kWBChangeFlag = 9,
  kWBDefaultLocationFlag = 10,
  kWBCaptionFlag = 11,
  kWBDeleteFlag = 12,
  kWBOpenFileFlag = 13,
  kJpegQualityFlag = 14,
};

class CSettingUIFlag {
 public:
  virtual ~CSettingUIFlag() = default;

  UInt8 GetFlag(UInt16 id) const { return IsFlag(id) ? mFlags[id - 1] : 0; }
  // Any value but 0 sets the flag to 1.
  void SetFlag(UInt16 id, UInt8 value) {
    if (IsFlag(id)) mFlags[id - 1] = value != 0 ? 1 : 0;
  }

 private:
  static bool IsFlag(UInt16 id) { return id >= kOwnerNameChangeFlag && id <= kJpegQualityFlag; }

  std::array<UInt8, kJpegQualityFlag> mFlags{};
};

}  // namespace setui
