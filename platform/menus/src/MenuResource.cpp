// Menus from 'MENU' resources.
#include <span>

#include "MacMemory.h"
#include "Menu.h"
#include "Resources.h"
#include "platform/ByteOrder.h"

using namespace platform;
using namespace platform::menus;

MenuRef GetMenu(short resourceID) {
  Handle resource = GetResource(FOUR_CHAR_CODE("MENU"), resourceID);
  if (!resource || !*resource) return nullptr;
  BigEndianReader in(*resource, std::size_t(GetHandleSize(resource)));
  MenuID id = in.i16();
  in.skip(2 + 2 + 2 + 2);  // width, height, definition, filler: computed here
  UInt32 enableFlags = in.u32();
  std::string title = in.pascalString();
  std::vector<MenuItem> items;
  // Items until an empty name; each name is followed by icon, key, mark, style.
  while (in.ok() && in.remaining() > 0) {
    std::string name = in.pascalString();
    if (name.empty()) break;
    MenuItem item;
    item.text = std::move(name);
    in.skip(1);
    item.command = in.u8();
    item.mark = in.u8();
    item.style = Style(in.u8());
    // Items past the 31st have no flag of their own and stay enabled.
    std::size_t number = items.size() + 1;
    item.enabled = number > 31 || (enableFlags >> number & 1) != 0;
    items.push_back(std::move(item));
  }
  if (!in.ok()) return nullptr;
  Menu* menu = newMenu(id, std::move(title));
  menu->enabled = (enableFlags & 1) != 0;
  menu->items = std::move(items);
  return toRef(menu);
}
