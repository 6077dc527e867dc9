// The menus that exist and the menu list.
#include <algorithm>
#include <memory>

#include "Menu.h"
#include "platform/PascalString.h"
#include "platform/menus/MenuGeometry.h"

namespace platform::menus {
namespace {

// menus owns every menu newMenu made, whether or not it is installed; list holds non-owning
// pointers into menus, in menu-list order.
struct Store {
  std::vector<std::unique_ptr<Menu>> menus;
  std::vector<Menu*> list;  // the menu list, in order
};

Store& store() {
  static Store s;
  return s;
}

}  // namespace

// A MenuRef is the Menu pointer itself, so converting in either direction checks nothing and a
// disposed menu's ref dangles.
Menu* toMenu(MenuRef ref) { return reinterpret_cast<Menu*>(ref); }
MenuRef toRef(Menu* menu) { return reinterpret_cast<MenuRef>(menu); }

MenuItem* itemOf(MenuRef ref, short item) {
  Menu* menu = toMenu(ref);
  // Item numbers are 1-based, so item 1 is items[0]; a null ref, 0, a negative number or a number
  // past the count gives nullptr.
  if (!menu || item < 1 || std::size_t(item) > menu->items.size()) return nullptr;
  return &menu->items[std::size_t(item) - 1];
}

Menu* newMenu(MenuID id, std::string title) {
  auto menu = std::make_unique<Menu>();
  menu->id = id;
  menu->title = std::move(title);
  Menu* made = menu.get();
  store().menus.push_back(std::move(menu));
  return made;
}

void resetForTests() {
  // The list is cleared first, so it never holds pointers to menus freed when menus is cleared.
  store().list.clear();
  store().menus.clear();
}

}  // namespace platform::menus

using namespace platform;
using namespace platform::menus;

MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle) { return toRef(newMenu(menuID, pascalToString(menuTitle))); }

void DisposeMenu(MenuRef theMenu) {
  Menu* menu = toMenu(theMenu);
  if (!menu) return;
  // The menu leaves the list before it is freed, so the list keeps no dangling pointer.
  std::erase(store().list, menu);
  std::erase_if(store().menus, [&](const auto& each) { return each.get() == menu; });
}

void InsertMenu(MenuRef theMenu, MenuID beforeID) {
  Menu* menu = toMenu(theMenu);
  // GetMenuHandle searches only the list, so a menu is not inserted while any installed menu
  // already has its ID.
  if (!menu || GetMenuHandle(menu->id)) return;
  auto& list = store().list;
  auto before = std::find_if(list.begin(), list.end(), [&](Menu* m) { return m->id == beforeID; });
  // hierMenu appends; otherwise the menu goes before the first menu with beforeID, or at the end
  // when none has it.
  list.insert(beforeID == hierMenu ? list.end() : before, menu);
}

void DeleteMenu(MenuID menuID) {
  // Only uninstalls; the menu itself lives on until DisposeMenu.
  std::erase_if(store().list, [&](Menu* m) { return m->id == menuID; });
}

MenuRef GetMenuHandle(MenuID menuID) {
  for (Menu* m : store().list)
    if (m->id == menuID) return toRef(m);
  return nullptr;
}
