// Menu items: adding, removing, texts, enabling, marks and command keys.
#include <algorithm>

#include "Fonts.h"
#include "MacErrors.h"
#include "Menu.h"
#include "platform/PascalString.h"

using namespace platform;
using namespace platform::menus;

namespace platform::menus {
namespace {

// One item from its text with metacharacters.
MenuItem parseItem(std::string_view text) {
  // Each character is either a metacharacter or text. A '!', '/', '<' or '^' takes the next
  // character as its argument and consumes it; the same sign as the last character has no argument
  // and stays in the text. A '(' needs no argument. Example: "(Open/O" gives the text "Open",
  // disabled, with command key 'O'.
  MenuItem item;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool hasArgument = i + 1 < text.size();
    if (c == '(') {
      item.enabled = false;
    } else if (c == '!' && hasArgument) {
      item.mark = static_cast<unsigned char>(text[++i]);
    } else if (c == '/' && hasArgument) {
      item.command = static_cast<unsigned char>(text[++i]);
    } else if (c == '<' && hasArgument) {
      // The style letter is consumed whatever it is, but only 'B' has an effect; any other letter
      // is dropped with its '<'.
      if (text[++i] == 'B') item.style = bold;
    } else if (c == '^' && hasArgument) {
      ++i;  // icons are not drawn
    } else {
      item.text += c;
    }
  }
  // An item that separator() reports as a separator ends up disabled even when its text had no
  // '('.
  if (item.separator()) item.enabled = false;
  return item;
}

}  // namespace

// after is clamped to the item count, so a position past the end appends. Each piece is inserted
// right after the one before it, which keeps their order. Because the loop runs while start <=
// size, empty data still makes one empty item, and a trailing ';' makes an empty last item.
// Example: "A;B" after 0 puts A at index 0 and B at index 1, then start becomes 4 and the loop
// stops.
void insertItems(Menu& menu, std::string_view data, std::size_t after) {
  after = std::min(after, menu.items.size());
  std::size_t start = 0;
  while (start <= data.size()) {
    std::size_t end = data.find_first_of(";\r", start);
    if (end == std::string_view::npos) end = data.size();
    menu.items.insert(menu.items.begin() + std::ptrdiff_t(after++), parseItem(data.substr(start, end - start)));
    start = end + 1;
  }
}

}  // namespace platform::menus

// A null menu has ID 0.
MenuID GetMenuID(MenuRef menu) { return menu ? toMenu(menu)->id : 0; }

void GetMenuTitle(MenuRef menu, Str255 title) {
  if (title) setPascal(title, 255, menu ? std::string_view(toMenu(menu)->title) : std::string_view());
}

UInt16 CountMenuItems(MenuRef theMenu) { return theMenu ? UInt16(toMenu(theMenu)->items.size()) : 0; }

// Appending is inserting after the last item.
void AppendMenu(MenuRef menu, ConstStr255Param data) { InsertMenuItem(menu, data, short(CountMenuItems(menu))); }

void InsertMenuItem(MenuRef theMenu, ConstStr255Param itemString, short afterItem) {
  // A negative afterItem counts as 0 and inserts at the front.
  if (theMenu) insertItems(*toMenu(theMenu), pascalView(itemString), std::size_t(std::max<short>(afterItem, 0)));
}

void AppendMenuItemText(MenuRef menu, ConstStr255Param inString) {
  InsertMenuItemText(menu, inString, CountMenuItems(menu));
}

// The text is taken as it is, with no metacharacter parsing. An afterItem past the count appends.
void InsertMenuItemText(MenuRef menu, ConstStr255Param inString, MenuItemIndex afterItem) {
  if (!menu) return;
  auto& items = toMenu(menu)->items;
  MenuItem item;
  item.text = pascalToString(inString);
  items.insert(items.begin() + std::ptrdiff_t(std::min<std::size_t>(afterItem, items.size())), item);
}

void DeleteMenuItem(MenuRef theMenu, short item) {
  if (!itemOf(theMenu, item)) return;
  auto& items = toMenu(theMenu)->items;
  // itemOf found the item above, so its 1-based number maps to vector index item - 1.
  items.erase(items.begin() + (item - 1));
}

void GetMenuItemText(MenuRef theMenu, short item, Str255 itemString) {
  if (!itemString) return;
  MenuItem* found = itemOf(theMenu, item);
  // A missing item gives an empty string.
  setPascal(itemString, 255, found ? std::string_view(found->text) : std::string_view());
}

void SetMenuItemText(MenuRef theMenu, short item, ConstStr255Param itemString) {
  if (MenuItem* found = itemOf(theMenu, item)) found->text = pascalToString(itemString);
}

OSStatus SetMenuItemTextWithCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef inString) {
  MenuItem* found = itemOf(inMenu, short(inItem));
  if (!found || !inString) return paramErr;
  Str255 text;
  // When the conversion to a MacRoman Pascal string fails, the item keeps its old text.
  if (!CFStringGetPascalString(inString, text, sizeof(text), kCFStringEncodingMacRoman)) return paramErr;
  found->text = pascalToString(text);
  return noErr;
}

OSStatus CopyMenuItemTextAsCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef* outString) {
  MenuItem* found = itemOf(inMenu, short(inItem));
  if (!found || !outString) return paramErr;
  *outString = CFStringCreateWithCString(nullptr, found->text.c_str(), kCFStringEncodingMacRoman);
  // A string that could not be created is reported as memFullErr.
  return *outString ? noErr : OSStatus(memFullErr);
}

void EnableMenuItem(MenuRef theMenu, MenuItemIndex item) {
  // Item 0 sets the menu's own flag. The items keep their own flags.
  if (item == 0 && theMenu) toMenu(theMenu)->enabled = true;
  if (MenuItem* found = itemOf(theMenu, short(item))) found->enabled = true;
}

void DisableMenuItem(MenuRef theMenu, MenuItemIndex item) {
  if (item == 0 && theMenu) toMenu(theMenu)->enabled = false;
  if (MenuItem* found = itemOf(theMenu, short(item))) found->enabled = false;
}

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  // A disabled menu reports every item disabled. Each item keeps its own flag, so enabling the
  // menu again brings those flags back.
  if (!menu || !toMenu(menu)->enabled) return false;
  if (item == 0) return true;
  MenuItem* found = itemOf(menu, short(item));
  return found && found->enabled;
}

void CheckMenuItem(MenuRef theMenu, short item, Boolean checked) {
  // Checking is just setting the mark.
  SetItemMark(theMenu, item, checked ? CharParameter(checkMark) : CharParameter(noMark));
}

void SetItemMark(MenuRef theMenu, short item, CharParameter markChar) {
  if (MenuItem* found = itemOf(theMenu, item)) found->mark = static_cast<unsigned char>(markChar);
}

void GetItemMark(MenuRef theMenu, short item, CharParameter* markChar) {
  MenuItem* found = itemOf(theMenu, item);
  // A missing item reports 0, which is noMark.
  if (markChar) *markChar = found ? found->mark : 0;
}

void SetItemCmd(MenuRef theMenu, short item, CharParameter cmdChar) {
  if (MenuItem* found = itemOf(theMenu, item)) found->command = static_cast<unsigned char>(cmdChar);
}

void GetItemCmd(MenuRef theMenu, short item, CharParameter* cmdChar) {
  MenuItem* found = itemOf(theMenu, item);
  // A missing item reports 0, which means no command key.
  if (cmdChar) *cmdChar = found ? found->command : 0;
}
