// What a menu is behind its opaque MenuRef, and the menus that exist.
#pragma once

#include <string>
#include <vector>

#include "Menus.h"

namespace platform::menus {

struct MenuItem {
  std::string text;  // MacRoman
  bool enabled = true;
  unsigned char mark = 0;
  unsigned char command = 0;
  Style style = normal;
  bool separator() const { return text == "-"; }
};

struct Menu {
  MenuID id = 0;
  std::string title;
  bool enabled = true;
  std::vector<MenuItem> items;
  short width = 0;
  short height = 0;
};

Menu* toMenu(MenuRef ref);
MenuRef toRef(Menu* menu);
// nullptr for an item outside 1...count.
MenuItem* itemOf(MenuRef ref, short item);

// A new menu, kept until DisposeMenu (or the reset).
Menu* newMenu(MenuID id, std::string title);

// Items from text with metacharacters (AppendMenu), inserted after `after`.
void insertItems(Menu& menu, std::string_view data, std::size_t after);

// Every item is this high; texts in the system font at 12 pixels.
constexpr short kItemHeight = 16;
// Width and height of the menu as shown, measured with the system font.
void measure(Menu& menu);

}  // namespace platform::menus
