// The Menu Manager: menus from 'MENU' resources or made at run time, their
// items (text, enabling, marks), the menu list, and pop-up menus shown over
// every window and tracked with the mouse.
//
// Item numbers are 1-based; item 0 stands for the whole menu where enabling
// is concerned. Item texts are MacRoman, at most 255 bytes.
//
// The Menu Manager belongs to the user-interface thread.
#pragma once

#include "CoreFoundation/CFString.h"
#include "MacTypes.h"
#include "QuickDraw.h"

typedef struct OpaqueMenuRef* MenuRef;
typedef MenuRef MenuHandle;
typedef SInt16 MenuID;
typedef UInt16 MenuItemIndex;

// InsertMenu's beforeID for menus that are not in the menu bar (pop-ups).
enum : MenuID { hierMenu = -1 };
// The mark of no mark.
enum : CharParameter { noMark = 0 };

// A new empty menu; nullptr when memory runs out.
MenuRef NewMenu(MenuID menuID, ConstStr255Param menuTitle);
// A new menu from 'MENU' resourceID (layout in docs/platform-menus.md);
// nullptr when it is missing or malformed. Each call makes a new menu.
MenuRef GetMenu(short resourceID);
// Also takes it out of the menu list.
void DisposeMenu(MenuRef theMenu);

// The menu list: menus GetMenuHandle finds by ID. A menu whose ID is
// already in the list replaces nothing: the call is ignored.
void InsertMenu(MenuRef theMenu, MenuID beforeID);
void DeleteMenu(MenuID menuID);
MenuRef GetMenuHandle(MenuID menuID);
MenuID GetMenuID(MenuRef menu);
void GetMenuTitle(MenuRef menu, Str255 title);

UInt16 CountMenuItems(MenuRef theMenu);
// Items from `data`: several separated by ';' (or a return), each text with
// metacharacters: "(" disables the item, "!c" marks it with c, "/c" gives it
// the command key c, "<B" makes it bold, "^n" an icon (ignored here); "-"
// alone is a separator line (disabled).
void AppendMenu(MenuRef menu, ConstStr255Param data);
void InsertMenuItem(MenuRef theMenu, ConstStr255Param itemString, short afterItem);
// One item with exactly this text (no metacharacters).
void AppendMenuItemText(MenuRef menu, ConstStr255Param inString);
void InsertMenuItemText(MenuRef menu, ConstStr255Param inString, MenuItemIndex afterItem);
void DeleteMenuItem(MenuRef theMenu, short item);

void GetMenuItemText(MenuRef theMenu, short item, Str255 itemString);
void SetMenuItemText(MenuRef theMenu, short item, ConstStr255Param itemString);
OSStatus SetMenuItemTextWithCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef inString);
// A new string the caller releases.
OSStatus CopyMenuItemTextAsCFString(MenuRef inMenu, MenuItemIndex inItem, CFStringRef* outString);

// Item 0: the whole menu (a disabled menu has every item disabled).
void EnableMenuItem(MenuRef theMenu, MenuItemIndex item);
void DisableMenuItem(MenuRef theMenu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);

// A check mark (checkMark, 0x12) or none.
void CheckMenuItem(MenuRef theMenu, short item, Boolean checked);
void SetItemMark(MenuRef theMenu, short item, CharParameter markChar);
void GetItemMark(MenuRef theMenu, short item, CharParameter* markChar);
void SetItemCmd(MenuRef theMenu, short item, CharParameter cmdChar);
void GetItemCmd(MenuRef theMenu, short item, CharParameter* cmdChar);

// The menu's size as shown (CalcMenuSize computes it).
void CalcMenuSize(MenuRef theMenu);
SInt16 GetMenuWidth(MenuRef menu);
SInt16 GetMenuHeight(MenuRef menu);

// Shows the menu over every window with item `popUpItem` at (left, top)
// (global), follows the mouse while its button is held and answers the
// enabled item it was released on: the menu ID in the high 16 bits and the
// item in the low 16 bits; 0 when released elsewhere. Called with the button
// already up (a click), the menu stays until the next click.
long PopUpMenuSelect(MenuRef menu, short top, short left, short popUpItem);
