// Nib windows in a form of our own, kept as a 'nib ' resource named after the
// nib in a bundle's resource file (big-endian):
//
//   u16 window count, then per window:
//     window name (Pascal), Rect bounds (content, global), s16 procID,
//     u8 close box, u8 0, title (Pascal), u16 control count, then per control:
//       s16 procID, Rect bounds (local), u32 ID signature, s32 ID number,
//       s32 value, s32 minimum, s32 maximum, u8 visible, u8 enabled,
//       u8 role (NibButtonRole), u8 0, u32 command ID, title or text (Pascal)
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::resources {

constexpr ResType kNibResourceType = FOUR_CHAR_CODE("nib ");

// What a button stands for in its window's keyboard handling.
enum class NibButtonRole : UInt8 { none = 0, defaultButton = 1, cancelButton = 2 };

struct NibControl {
  SInt16 procID = 0;
  Rect bounds{};
  OSType signature = 0;
  SInt32 id = 0;
  SInt32 value = 0;
  SInt32 minimum = 0;
  SInt32 maximum = 0;
  bool visible = true;
  bool enabled = true;
  NibButtonRole role = NibButtonRole::none;
  UInt32 command = 0;
  std::string title;
};

struct NibWindow {
  std::string name;
  Rect bounds{};
  SInt16 procID = 0;
  bool goAway = false;
  std::string title;
  std::vector<NibControl> controls;
};

// Throws std::invalid_argument for a text over 255 bytes or more than 65535
// windows or controls.
std::vector<UInt8> encodeNib(const std::vector<NibWindow>& windows);
// nullopt when a field runs past the end of `data` or a role is unknown.
std::optional<std::vector<NibWindow>> decodeNib(std::span<const UInt8> data);

}  // namespace platform::resources
