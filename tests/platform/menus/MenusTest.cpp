/*
 * Exercises the Menu Manager layer: menus built from item strings with metacharacters, edited at
 * run time, read from MENU resources, and shown as pop-ups over a window. Each test disposes the
 * MenuRef it made. The fixture's destructor resets the platform, so menu lists, resources and
 * windows do not carry into the next test. Item strings are Pascal strings whose first byte is the
 * length, and itemText reads one back into a std::string for comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "Fonts.h"
#include "MacErrors.h"
#include "MacWindows.h"
#include "Menus.h"
#include "ScriptedUser.h"
#include "platform/PlatformTesting.h"
#include "platform/display/Display.h"
#include "platform/events/Input.h"
#include "platform/menus/MenuGeometry.h"
#include "platform/resources/ResourceFiles.h"

namespace {

// Lets a C literal with a leading length byte pass where a Pascal string is wanted; nothing checks
// the length, so the first byte must match the text that follows.
const unsigned char* pstr(const char* pascal) { return reinterpret_cast<const unsigned char*>(pascal); }

std::string itemText(MenuRef menu, short item) {
  Str255 text;
  GetMenuItemText(menu, item, text);
  // Builds the string from the text[0] bytes after the length byte, so an empty item gives an
  // empty string.
  return {reinterpret_cast<char*>(text + 1), text[0]};
}

class MenusTest : public ::testing::Test {
 protected:
  ~MenusTest() override { platform::resetForTests(); }
};

TEST_F(MenusTest, MetacharactersMakeItemsDisabledMarkedAndWithKeys) {
  // The literal is split after the length escape because a hex escape would otherwise swallow the
  // following letters that are hex digits, such as the E of Edit.
  MenuRef menu = NewMenu(128, pstr("\x04"
                                   "Edit"));
  // The length byte counts the 30 bytes that follow, and ';' separates five items. Per the rows
  // below, '/' sets the command key, '(' disables the item, a lone '-' is a disabled separator,
  // '!' takes the next byte as the mark, and '<B' is dropped from the text.
  AppendMenu(menu, pstr("\x1e"
                        "Undo/Z;-;(Cut/X;!\x12"
                        "Copy;<BPaste"));
  ASSERT_EQ(CountMenuItems(menu), 5);
  struct Row {
    short item;
    const char* text;
    bool enabled;
    CharParameter mark;
    CharParameter command;
  };
  const Row rows[] = {
      {1, "Undo", true, 0, 'Z'},       {2, "-", false, 0, 0},    {3, "Cut", false, 0, 'X'},
      {4, "Copy", true, checkMark, 0}, {5, "Paste", true, 0, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(itemText(menu, r.item), r.text);
    EXPECT_EQ(IsMenuItemEnabled(menu, r.item), r.enabled) << r.item;
    // Both start at -1, so an item with no mark or key must be written back as 0 rather than left
    // untouched.
    CharParameter mark = -1, command = -1;
    GetItemMark(menu, r.item, &mark);
    GetItemCmd(menu, r.item, &command);
    EXPECT_EQ(mark, r.mark) << r.item;
    EXPECT_EQ(command, r.command) << r.item;
  }
  DisposeMenu(menu);
}

TEST_F(MenusTest, MenusChangeAtRunTime) {
  MenuRef menu = NewMenu(200, pstr("\x04Port"));
  AppendMenuItemText(menu, pstr("\x05(USB)"));
  // Position 0 inserts before every item, so First becomes item 1; inserting Middle after item 1
  // then gives First, Middle, (USB).
  InsertMenuItemText(menu,
                     pstr("\x05"
                          "First"),
                     0);
  InsertMenuItem(menu, pstr("\x06Middle"), 1);
  EXPECT_EQ(itemText(menu, 1), "First");
  EXPECT_EQ(itemText(menu, 2), "Middle");
  EXPECT_EQ(itemText(menu, 3), "(USB)") << "no metacharacters in item texts";
  EXPECT_TRUE(IsMenuItemEnabled(menu, 3));
  SetMenuItemText(menu, 2, pstr("\x04Half"));
  // Deleting item 1 leaves Half and (USB); deleting item 9, past the end, changes nothing, so the
  // count stays 2.
  DeleteMenuItem(menu, 1);
  DeleteMenuItem(menu, 9);
  EXPECT_EQ(CountMenuItems(menu), 2);
  EXPECT_EQ(itemText(menu, 1), "Half");
  DisableMenuItem(menu, 0);
  EXPECT_FALSE(IsMenuItemEnabled(menu, 1)) << "a disabled menu disables its items";
  EnableMenuItem(menu, 0);
  CheckMenuItem(menu, 2, true);
  CharParameter mark = 0;
  GetItemMark(menu, 2, &mark);
  EXPECT_EQ(mark, checkMark);
  CFStringRef text = nullptr;
  // The copied string belongs to the caller, hence the CFRelease once it has been written into
  // item 1.
  ASSERT_EQ(CopyMenuItemTextAsCFString(menu, 2, &text), noErr);
  ASSERT_EQ(SetMenuItemTextWithCFString(menu, 1, text), noErr);
  CFRelease(text);
  EXPECT_EQ(itemText(menu, 1), "(USB)");
  // Only two items remain, so item 3 is refused with paramErr.
  EXPECT_EQ(CopyMenuItemTextAsCFString(menu, 3, &text), paramErr);
  // InsertMenu puts the menu in the menu list where GetMenuHandle finds it by ID; DeleteMenu only
  // takes it out again, so DisposeMenu is still needed.
  InsertMenu(menu, hierMenu);
  EXPECT_EQ(GetMenuHandle(200), menu);
  DeleteMenu(200);
  EXPECT_EQ(GetMenuHandle(200), nullptr);
  DisposeMenu(menu);
}

// MENU 30000: ID, width, height, definition, filler, enable flags, title,
// items (name, icon, key, mark, style), a zero byte at the end.
std::vector<UInt8> menuResource(UInt32 enableFlags, bool truncated) {
  std::vector<UInt8> bytes = {0x75, 0x30, 0, 0, 0, 0, 0, 0, 0, 0};
  // Flags go out high byte first, so 0b011 becomes the bytes 0, 0, 0, 3.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(UInt8(enableFlags >> shift));
  const char* texts[] = {"\x04Port", "\x03USB",
                         "\x08"
                         "FireWire"};
  bytes.insert(bytes.end(), texts[0], texts[0] + 5);
  for (const char* item : {texts[1], texts[2]}) {
    bytes.insert(bytes.end(), item, item + 1 + item[0]);
    bytes.insert(bytes.end(), {0, 0, 0, 0});
  }
  bytes.push_back(0);
  // The full resource is 41 bytes: ten header bytes, four flag bytes, five for the title, eight
  // for USB's item, thirteen for FireWire's and one terminating zero. Cutting six removes the
  // terminator, FireWire's four zero fields and the last letter of its name.
  if (truncated) bytes.resize(bytes.size() - 6);
  return bytes;
}

TEST_F(MenusTest, GetMenuReadsTheResourceAndRefusesAShortOne) {
  // With 0b011, the checks below find item 1 enabled and item 2 disabled; the second resource is
  // the truncated one.
  platform::resources::setSystemResources({{FOUR_CHAR_CODE("MENU"), 30000, "", menuResource(0b011, false)},
                                           {FOUR_CHAR_CODE("MENU"), 30001, "", menuResource(0b111, true)}});
  MenuRef menu = GetMenu(30000);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuID(menu), 30000);
  EXPECT_EQ(CountMenuItems(menu), 2);
  EXPECT_EQ(itemText(menu, 2), "FireWire");
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  // The short resource yields no menu, and ID 1 has no resource at all.
  EXPECT_EQ(GetMenu(30001), nullptr);
  EXPECT_EQ(GetMenu(1), nullptr);
  DisposeMenu(menu);
}

TEST_F(MenusTest, PopUpMenuShowsOverWindowsAndAnswersTheItemReleasedOn) {
  Rect bounds = {100, 100, 300, 400};
  NewCWindow(nullptr, &bounds, pstr("\x01W"), true, documentProc, kFirstWindowOfClass, false, nullptr);
  MenuRef menu = NewMenu(300, pstr("\x01P"));
  AppendMenu(menu, pstr("\x0e"
                        "One;(Two;Three"));
  struct Case {
    short item;
    long answer;
  };
  // Releasing on item 3 answers the menu ID in the high word and the item in the low word, 300 <<
  // 16 | 3; item 2 is disabled by its '(', so releasing there answers 0.
  for (Case c : {Case{3, 300L << 16 | 3}, Case{2, 0}}) {
    testsupport::ScriptedUser user;
    user.then([&] {
      auto shown = platform::menus::shownItemBounds(c.item);
      ASSERT_TRUE(shown);
      EXPECT_EQ(platform::menus::shownMenu(), menu);
      // The menu's border is drawn over the window.
      auto screen = platform::display::captureScreen();
      // Items are taken as 16 pixels high, so item 1 starts 16 * (item - 1) above the chosen item
      // and the frame line is one pixel above that; for item 3 this is top - 33.
      short frameTop = short(shown->top - 16 * (c.item - 1) - 1);
      EXPECT_EQ(screen.at(shown->left + 10, frameTop), platform::quickdraw::kBlackPixel);
      EXPECT_EQ(screen.at(shown->left - 1, shown->top + 8), platform::quickdraw::kBlackPixel);
      // Releasing 8 pixels down and 20 across lands inside the chosen item's row.
      platform::events::releaseButton({short(shown->top + 8), short(shown->left + 20)});
    });
    platform::events::pressButton({150, 150});
    EventRecord e;
    // The press is taken from the event queue first, so PopUpMenuSelect starts with the button
    // already down.
    ASSERT_TRUE(GetNextEvent(mDownMask, &e));
    EXPECT_EQ(PopUpMenuSelect(menu, 150, 150, 1), c.answer) << "item " << c.item;
    EXPECT_EQ(platform::menus::shownMenu(), nullptr) << "gone after the release";
  }
  DisposeMenu(menu);
}

}  // namespace
