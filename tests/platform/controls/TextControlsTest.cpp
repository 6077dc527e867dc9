/*
 * Checks the controls that hold text. Static text keeps its text both as a CFString and as raw
 * bytes. Edit text takes typed keys and the Command-key copy, cut and paste. Keyboard focus moves
 * among a window's edit fields, skipping those that cannot take it. The helpers read and write
 * text through the CFString data tag, and typeInto hands each character to HandleControlKey as one
 * key press.
 */
#include <string>

#include "ControlsFixture.h"
#include "platform/textedit/Scrap.h"

namespace {

using namespace controlstest;

// Reads the text as a CFString that the helper then releases, and converts it to MacRoman in a
// 256-byte buffer. Longer text comes back cut short.
std::string textOf(ControlRef c) {
  CFStringRef text = nullptr;
  EXPECT_EQ(GetControlData(c, kControlNoPart, kControlEditTextCFStringTag, sizeof(text), &text, nullptr), noErr);
  char buffer[256] = {};
  CFStringGetCString(text, buffer, sizeof(buffer), kCFStringEncodingMacRoman);
  CFRelease(text);
  return buffer;
}

void setText(ControlRef c, const char* utf8) {
  CFStringRef text = CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
  EXPECT_EQ(SetControlData(c, kControlNoPart, kControlEditTextCFStringTag, sizeof(text), &text), noErr);
  CFRelease(text);
}

void typeInto(ControlRef c, const std::string& keys, EventModifiers modifiers = 0) {
  // Key code 0 for every key, so the control goes by the character alone.
  for (char k : keys) HandleControlKey(c, 0, static_cast<unsigned char>(k), modifiers);
}

TEST_F(ControlsTest, StaticTextKeepsItsTextInBothForms) {
  ControlRef c = nullptr;
  Rect bounds = rect(10, 10, 200, 30);
  CFStringRef text = CFStringCreateWithCString(nullptr, "Port", kCFStringEncodingUTF8);
  ASSERT_EQ(CreateStaticTextControl(window, &bounds, text, nullptr, &c), noErr);
  CFRelease(text);
  EXPECT_EQ(textOf(c), "Port");
  const char bytes[] = "USB";
  // Three bytes with no terminator: the size read back is 3, and the zeroed buffer gives the
  // string its end.
  ASSERT_EQ(SetControlData(c, kControlNoPart, kControlStaticTextTextTag, 3, bytes), noErr);
  char back[8] = {};
  Size size = 0;
  ASSERT_EQ(GetControlData(c, kControlNoPart, kControlStaticTextTextTag, sizeof(back), back, &size), noErr);
  EXPECT_EQ(size, 3);
  EXPECT_STREQ(back, "USB");
  // Static text knows no push-button tag, so the call is refused rather than ignored.
  EXPECT_EQ(SetControlData(c, kControlNoPart, kControlPushButtonDefaultTag, 1, bytes), errDataNotSupported);
}

TEST_F(ControlsTest, TypingGoesToTheFocusedEditText) {
  ControlRef name = nullptr;
  Rect bounds = rect(10, 10, 200, 32);
  ASSERT_EQ(CreateEditTextControl(window, &bounds, nullptr, false, false, nullptr, &name), noErr);
  setText(name, "Bob");
  ASSERT_EQ(SetKeyboardFocus(window, name, kControlEditTextPart), noErr);
  typeInto(name, "Al");
  EXPECT_EQ(textOf(name), "Al") << "focus from the keyboard selects the whole text";
  // The backspace deletes the character before the caret, turning "Alice" into "Alic".
  typeInto(name, "ice\x08");
  EXPECT_EQ(textOf(name), "Alic");
  // Selects offsets 0 to 2, the "Al" that is copied and then cut.
  ControlEditTextSelectionRec selection{0, 2};
  SetControlData(name, kControlNoPart, kControlEditTextSelectionTag, sizeof(selection), &selection);
  typeInto(name, "c", cmdKey);
  EXPECT_EQ(platform::textedit::scrapText(), "Al");
  typeInto(name, "x", cmdKey);
  // The cut removes the selection and leaves the caret at offset 0, where the paste puts "Al"
  // back.
  EXPECT_EQ(textOf(name), "ic");
  typeInto(name, "v", cmdKey);
  EXPECT_EQ(textOf(name), "Alic");
}

TEST_F(ControlsTest, FocusMovesAmongEditTextsThatCanTakeIt) {
  ControlRef fields[3];
  for (short i = 0; i < 3; ++i) {
    Rect bounds = rect(10, short(10 + 30 * i), 200, short(32 + 30 * i));
    ASSERT_EQ(CreateEditTextControl(window, &bounds, nullptr, false, false, nullptr, &fields[i]), noErr);
  }
  ControlRef button = make(pushButProc, rect(10, 120, 80, 140));
  // A push button refuses focus, so only the edit fields take part in the cycle below.
  EXPECT_EQ(SetKeyboardFocus(window, button, kControlButtonPart), errControlDoesntSupportFocus);
  DisableControl(fields[1]);
  ControlRef focus = nullptr;
  // With nothing focused, the first advance reaches fields[0]. The disabled fields[1] is skipped,
  // and after fields[2] the cycle wraps to fields[0].
  const ControlRef expected[] = {fields[0], fields[2], fields[0]};
  for (ControlRef next : expected) {
    ASSERT_EQ(AdvanceKeyboardFocus(window), noErr);
    GetKeyboardFocus(window, &focus);
    EXPECT_EQ(focus, next);
  }
  // Going back from fields[0] wraps to the last field that can take focus.
  ReverseKeyboardFocus(window);
  GetKeyboardFocus(window, &focus);
  EXPECT_EQ(focus, fields[2]);
  ClearKeyboardFocus(window);
  GetKeyboardFocus(window, &focus);
  EXPECT_EQ(focus, nullptr);
  EXPECT_EQ(HandleControlKey(fields[1], 0, 'a', 0), kControlNoPart) << "a disabled field takes no key";
}

TEST_F(ControlsTest, FocusedEditTextHasAThickFrame) {
  ControlRef field = nullptr;
  Rect bounds = rect(10, 10, 200, 32);
  ASSERT_EQ(CreateEditTextControl(window, &bounds, nullptr, false, false, nullptr, &field), noErr);
  // An unfocused field has a one-pixel frame: row 10 is black and row 11 white until focus
  // thickens the frame.
  EXPECT_TRUE(black(100, 10));
  EXPECT_TRUE(white(100, 11));
  SetKeyboardFocus(window, field, kControlEditTextPart);
  EXPECT_TRUE(black(100, 11));
}

}  // namespace
