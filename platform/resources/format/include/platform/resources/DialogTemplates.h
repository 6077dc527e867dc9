// The Dialog Manager's templates in their classic byte layouts (big-endian):
//
// 'DLOG', a dialog window:
//    0  Rect bounds (top, left, bottom, right): the content, global
//    8  s16 window definition (procID)
//   10  u8 visible (0 or 1), u8 0
//   12  u8 close box (0 or 1), u8 0
//   14  s32 reference constant
//   18  s16 ID of the 'DITL' item list
//   20  title, Pascal string
//
// 'ALRT', an alert:
//    0  Rect bounds
//    8  s16 ID of the 'DITL' item list
//   10  u16 stages: four nibbles, the first alert in the low one; bit 3 of a
//       nibble makes item 2 the default button instead of item 1, bits 0-1 are
//       the number of beeps
//
// 'DITL', the items of a dialog or alert:
//    0  u16 item count - 1
//       then per item: u32 0 (room for a handle), Rect bounds (local),
//       u8 item type, u8 data length, the data, a pad byte when the length
//       is odd. Text items (buttons, check boxes, radio buttons, static and
//       edit text) hold their text; control, icon and picture items hold the
//       s16 ID of their resource; user items hold nothing.
//
// The bounds rectangle comes first in 'DLOG' and 'ALRT' so that code may move
// a template in place before the window is made from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::resources {

constexpr std::size_t kDialogTemplateFixedBytes = 20;
constexpr std::size_t kAlertTemplateBytes = 12;
// The most items one list may hold.
constexpr std::size_t kMaxDialogItems = 1024;

// Item types; kItemDisabled is added to an item that does not report clicks.
enum : UInt8 {
  kItemUser = 0,
  kItemButton = 4,
  kItemCheckBox = 5,
  kItemRadioButton = 6,
  kItemControl = 7,
  kItemStaticText = 8,
  kItemEditText = 16,
  kItemIcon = 32,
  kItemPicture = 64,
  kItemDisabled = 128,
};

struct DialogTemplate {
  Rect bounds{};
  SInt16 procID = 0;
  bool visible = true;
  bool goAway = false;
  SInt32 refCon = 0;
  SInt16 itemsID = 0;
  std::string title;
};

struct AlertTemplate {
  Rect bounds{};
  SInt16 itemsID = 0;
  UInt16 stages = 0;
};

struct DialogItem {
  UInt8 type = kItemUser;
  Rect bounds{};
  std::string text;       // text items
  SInt16 resourceID = 0;  // control, icon and picture items
};

// Whether items of this type (without kItemDisabled) carry text.
bool itemHasText(UInt8 type);
// Whether items of this type carry a resource ID.
bool itemHasResourceID(UInt8 type);

// The encoders throw std::invalid_argument for a title or text over 255 bytes
// or more than kMaxDialogItems items.
std::vector<UInt8> encodeDialogTemplate(const DialogTemplate& dialog);
std::vector<UInt8> encodeAlertTemplate(const AlertTemplate& alert);
std::vector<UInt8> encodeItemList(const std::vector<DialogItem>& items);

// The decoders answer nullopt when a field runs past the end of `data`.
std::optional<DialogTemplate> decodeDialogTemplate(std::span<const UInt8> data);
std::optional<AlertTemplate> decodeAlertTemplate(std::span<const UInt8> data);
std::optional<std::vector<DialogItem>> decodeItemList(std::span<const UInt8> data);

}  // namespace platform::resources
