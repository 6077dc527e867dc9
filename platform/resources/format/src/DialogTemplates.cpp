/*
 * Converts the Dialog Manager's 'DLOG', 'ALRT' and 'DITL' templates to and from their byte
 * layouts. The encoders append big-endian fields through a BigEndianAppender. The decoders read
 * through a BigEndianReader and check ok() when they finish, not after each field, so a short
 * buffer gives nullopt and the half-filled result is thrown away. For each item, itemHasText and
 * itemHasResourceID decide whether its data is text, a 2-byte resource ID or nothing.
 */
#include "platform/resources/DialogTemplates.h"

#include <stdexcept>

#include "platform/ByteOrder.h"
#include "platform/resources/BigEndianAppender.h"
#include "platform/resources/RectField.h"

namespace platform::resources {

bool itemHasText(UInt8 type) {
  // The disabled bit is masked off, so a disabled button (4+128=132) still counts as a button.
  switch (type & ~kItemDisabled) {
    case kItemButton:
    case kItemCheckBox:
    case kItemRadioButton:
    case kItemStaticText:
    case kItemEditText:
      return true;
    default:
      return false;
  }
}

bool itemHasResourceID(UInt8 type) {
  switch (type & ~kItemDisabled) {
    case kItemControl:
    case kItemIcon:
    case kItemPicture:
      return true;
    default:
      return false;
  }
}

std::vector<UInt8> encodeDialogTemplate(const DialogTemplate& dialog) {
  BigEndianAppender out;
  appendRect(out, dialog.bounds);
  out.u16(UInt16(dialog.procID));
  out.u8(dialog.visible ? 1 : 0);
  out.u8(0);
  out.u8(dialog.goAway ? 1 : 0);
  out.u8(0);
  out.u32(UInt32(dialog.refCon));
  out.u16(UInt16(dialog.itemsID));
  out.pascalString(dialog.title);
  return out.take();
}

std::vector<UInt8> encodeAlertTemplate(const AlertTemplate& alert) {
  BigEndianAppender out;
  appendRect(out, alert.bounds);
  out.u16(UInt16(alert.itemsID));
  out.u16(alert.stages);
  return out.take();
}

std::vector<UInt8> encodeItemList(const std::vector<DialogItem>& items) {
  // An empty list is refused because the count is stored minus one.
  if (items.empty() || items.size() > kMaxDialogItems) throw std::invalid_argument("item list of 1 to 1024 items");
  BigEndianAppender out;
  out.u16(UInt16(items.size() - 1));
  for (const DialogItem& item : items) {
    out.u32(0);
    appendRect(out, item.bounds);
    out.u8(item.type);
    if (itemHasText(item.type)) {
      out.pascalString(item.text);
      // A pad byte after odd-length text makes the next item start at an even offset.
      if (item.text.size() % 2) out.u8(0);
    } else if (itemHasResourceID(item.type)) {
      // The data length byte for a 2-byte resource ID.
      out.u8(2);
      out.u16(UInt16(item.resourceID));
    } else {
      // Any other type stores a data length of 0 and no data.
      out.u8(0);
    }
  }
  return out.take();
}

std::optional<DialogTemplate> decodeDialogTemplate(std::span<const UInt8> data) {
  BigEndianReader in(data);
  DialogTemplate dialog;
  dialog.bounds = readRect(in);
  dialog.procID = in.i16();
  dialog.visible = in.u8() != 0;
  in.skip(1);
  dialog.goAway = in.u8() != 0;
  in.skip(1);
  dialog.refCon = in.i32();
  dialog.itemsID = in.i16();
  dialog.title = in.pascalString();
  // A single check covers every field read above.
  if (!in.ok()) return std::nullopt;
  return dialog;
}

std::optional<AlertTemplate> decodeAlertTemplate(std::span<const UInt8> data) {
  BigEndianReader in(data);
  AlertTemplate alert;
  alert.bounds = readRect(in);
  alert.itemsID = in.i16();
  alert.stages = in.u16();
  if (!in.ok()) return std::nullopt;
  return alert;
}

std::optional<std::vector<DialogItem>> decodeItemList(std::span<const UInt8> data) {
  BigEndianReader in(data);
  // The stored value is the count minus one, so 0xFFFF means 65536 items and is refused.
  std::size_t count = std::size_t(in.u16()) + 1;
  if (!in.ok() || count > kMaxDialogItems) return std::nullopt;
  std::vector<DialogItem> items;
  for (std::size_t i = 0; i < count && in.ok(); ++i) {
    DialogItem item;
    in.skip(4);
    item.bounds = readRect(in);
    item.type = in.u8();
    std::size_t length = in.u8();
    // The item's data gets its own reader, so a short resource ID fails on its own and cannot read
    // into the next item.
    BigEndianReader itemData(in.view(length));
    // Skips the pad byte the encoder writes after odd-length data.
    if (length % 2) in.skip(1);
    if (itemHasText(item.type)) {
      std::span<const UInt8> text = itemData.view(length);
      item.text.assign(text.begin(), text.end());
    } else if (itemHasResourceID(item.type)) {
      item.resourceID = itemData.i16();
      // A resource ID item with fewer than 2 data bytes makes the whole list fail.
      if (!itemData.ok()) return std::nullopt;
    }
    items.push_back(std::move(item));
  }
  if (!in.ok()) return std::nullopt;
  return items;
}

}  // namespace platform::resources
