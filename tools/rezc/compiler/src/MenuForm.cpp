// 'MENU' in its classic layout:
//   0  s16 menu ID
//   2  s16 width, s16 height, s16 definition ID, s16 filler (all 0: computed
//      when the menu is shown)
//  10  u32 enable flags: bit 0 the whole menu, bit n item n (items past the
//      31st are always enabled)
//  14  title, Pascal
//      items: name (Pascal), icon, key equivalent, mark, style (one byte
//      each); an empty name (a zero byte) ends the list
//
// Text form, one statement each:
//   id 30000;                 the menu ID (required)
//   title "Port";
//   item "USB";               options after the text, in any order:
//   item "Copy" key "C" mark "\x12" bold disabled;
//   separator;                a disabled "-" item
//   disabled;                 the whole menu
#include "platform/resources/BigEndianAppender.h"
#include "rezc/NamedFields.h"
#include "rezc/ResourceForms.h"

namespace rezc {
namespace {

struct Item {
  std::string name;
  bool enabled = true;
  UInt8 key = 0;
  UInt8 mark = 0;
  UInt8 style = 0;
};

constexpr UInt8 kBold = 1;

Item parseMenuItem(TokenStream& in) {
  Item item;
  item.name = in.string("the item's text", 255);
  if (item.name.empty()) in.fail("an item's text may not be empty");
  while (!in.peekPunctuation(';') && !in.peekPunctuation('}')) {
    std::string option = in.identifier("an item option (key, mark, bold, disabled)");
    if (option == "key") {
      item.key = UInt8(parseCharacter(in, "the key equivalent"));
    } else if (option == "mark") {
      item.mark = UInt8(parseCharacter(in, "the mark"));
    } else if (option == "bold") {
      item.style = kBold;
    } else if (option == "disabled") {
      item.enabled = false;
    } else {
      in.fail("unknown item option '" + option + "'");
    }
  }
  return item;
}

}  // namespace

std::vector<UInt8> parseMenuBody(TokenStream& in) {
  bool hasID = false;
  SInt16 id = 0;
  std::string title;
  bool enabled = true;
  std::vector<Item> items;
  while (!in.atBodyEnd()) {
    std::string statement = in.identifier("id, title, item, separator or disabled");
    if (statement == "id") {
      id = SInt16(in.integer(-32768, 32767, "the menu ID"));
      hasID = true;
    } else if (statement == "title") {
      title = in.string("the menu title", 255);
    } else if (statement == "item") {
      items.push_back(parseMenuItem(in));
    } else if (statement == "separator") {
      items.push_back({"-", false});
    } else if (statement == "disabled") {
      enabled = false;
    } else {
      in.fail("unknown 'MENU' statement '" + statement + "'");
    }
    in.endStatement();
  }
  if (!hasID) in.fail("a 'MENU' needs its id");
  UInt32 flags = enabled ? 1 : 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].enabled && i < 31) flags |= UInt32(1) << (i + 1);
  platform::resources::BigEndianAppender out;
  out.u16(UInt16(id));
  for (int field = 0; field < 4; ++field) out.u16(0);
  out.u32(flags);
  out.pascalString(title);
  for (const Item& item : items) {
    out.pascalString(item.name);
    out.u8(0);
    out.u8(item.key);
    out.u8(item.mark);
    out.u8(item.style);
  }
  out.u8(0);
  return out.take();
}

}  // namespace rezc
