/*
 * The state a control keeps apart from drawing is checked: its value and limits, ID, reference,
 * command ID and title. The window-level records are checked too: its default and cancel buttons,
 * its embedding hierarchy and the list of its controls. Each test builds controls with the
 * fixture's make, changes one piece of state, and reads it back through the matching getter or
 * through FindControl and GetControlByID. Several tests then dispose a control or call
 * KillControls to check that lookups and window records forget it.
 */
#include <climits>
#include <vector>

#include "ControlsFixture.h"
#include "platform/controls/ControlList.h"

namespace {

using namespace controlstest;

TEST_F(ControlsTest, ValuesStayWithinTheRange) {
  ControlRef c = make(checkBoxProc, rect(10, 10, 100, 30), "\x01x", 0, 0, 10);
  struct Step {
    // Lambdas without captures convert to this function pointer, so each step is a plain table
    // entry.
    void (*apply)(ControlRef);
    SInt32 value, minimum, maximum;
  };
  // With a maximum of 10, setting 20 gives 10 and setting -3 gives 0. Lowering the maximum to 50
  // pins 70000 to 50. A minimum of 60 above the maximum raises the maximum to 60. A maximum of 40
  // below the minimum lowers the minimum to 40. The limit being set always wins, and the value
  // follows.
  const Step steps[] = {
      {[](ControlRef r) { SetControlValue(r, 5); }, 5, 0, 10},
      {[](ControlRef r) { SetControlValue(r, 20); }, 10, 0, 10},
      {[](ControlRef r) { SetControlValue(r, -3); }, 0, 0, 10},
      {[](ControlRef r) { SetControl32BitMaximum(r, 100000); }, 0, 0, 100000},
      {[](ControlRef r) { SetControl32BitValue(r, 70000); }, 70000, 0, 100000},
      {[](ControlRef r) { SetControlMaximum(r, 50); }, 50, 0, 50},
      {[](ControlRef r) { SetControlMinimum(r, 60); }, 60, 60, 60},
      {[](ControlRef r) { SetControlMaximum(r, 40); }, 40, 40, 40},
  };
  for (const Step& s : steps) {
    s.apply(c);
    EXPECT_EQ(GetControl32BitValue(c), s.value);
    EXPECT_EQ(GetControl32BitMinimum(c), s.minimum);
    EXPECT_EQ(GetControl32BitMaximum(c), s.maximum);
  }
  SetControl32BitMaximum(c, 100000);
  SetControl32BitValue(c, 70000);
  // The 32-bit value is 70000, yet the 16-bit getters answer 32767, the largest SInt16.
  EXPECT_EQ(GetControlValue(c), 32767) << "the 16-bit view is pinned";
  EXPECT_EQ(GetControlMaximum(c), 32767);
}

TEST_F(ControlsTest, ControlIDsFindTheFirstControlWithTheID) {
  ControlRef first = make(pushButProc, rect(10, 10, 80, 30));
  ControlRef second = make(pushButProc, rect(10, 40, 80, 60));
  ControlID id{FOUR_CHAR_CODE("DyTm"), 3};
  SetControlID(first, &id);
  // Two controls share one ID, and the lookup answers the first one made.
  SetControlID(second, &id);
  ControlRef found = nullptr;
  ASSERT_EQ(GetControlByID(window, &id, &found), noErr);
  EXPECT_EQ(found, first);
  ControlID missing{FOUR_CHAR_CODE("DyTm"), 4};
  EXPECT_EQ(GetControlByID(window, &missing, &found), errControlNotFound);
  // A failed lookup also clears the output.
  EXPECT_EQ(found, nullptr);
  ControlID read{};
  GetControlID(second, &read);
  // Setting the same ID on the first control leaves the second one's copy intact.
  EXPECT_EQ(read.id, 3);
  int data = 0;
  SetControlReference(second, &data);
  EXPECT_EQ(GetControlReference(second), &data);
  KillControls(window);
  // KillControls disposes every control in the window, so the earlier ID finds nothing.
  EXPECT_EQ(GetControlByID(window, &id, &found), errControlNotFound);
}

// The list a program walks a window's controls with: in the order they were
// made, without those disposed of, each control once; none for another window.
TEST_F(ControlsTest, AWindowsControlsAreListedInTheOrderMade) {
  EXPECT_TRUE(platform::controls::listControls(window).empty());
  ControlRef button = make(pushButProc, rect(10, 10, 80, 30));
  ControlRef box = make(checkBoxProc, rect(10, 40, 80, 60), "\x01x");
  ControlRef last = make(pushButProc, rect(10, 70, 80, 90));
  EXPECT_EQ(platform::controls::listControls(window), (std::vector<ControlRef>{button, box, last}));
  DisposeControl(box);
  // A disposed control drops out and the others keep their order.
  EXPECT_EQ(platform::controls::listControls(window), (std::vector<ControlRef>{button, last}));
  Rect bounds = rect(500, 100, 600, 200);
  WindowRef other = NewCWindow(nullptr, &bounds, reinterpret_cast<const unsigned char*>("\x05Other"), true,
                               documentProc, kFirstWindowOfClass, false, nullptr);
  // The second window's list is empty even though the fixture's window has controls.
  EXPECT_TRUE(platform::controls::listControls(other).empty());
  KillControls(window);
  EXPECT_TRUE(platform::controls::listControls(window).empty());
}

TEST_F(ControlsTest, CommandIDsAndTheWindowsDefaultAndCancelButtons) {
  ControlRef ok = make(pushButProc, rect(10, 10, 80, 30));
  ControlRef cancel = make(pushButProc, rect(90, 10, 160, 30));
  // Starting from 1 proves that the getter wrote the 0.
  UInt32 command = 1;
  EXPECT_EQ(GetControlCommandID(ok, &command), noErr);
  EXPECT_EQ(command, 0u) << "none until set";
  SetControlCommandID(ok, FOUR_CHAR_CODE("OK  "));
  GetControlCommandID(ok, &command);
  EXPECT_EQ(command, FOUR_CHAR_CODE("OK  "));
  // A null control or a null output pointer is refused with paramErr.
  EXPECT_EQ(SetControlCommandID(nullptr, 1), paramErr);
  EXPECT_EQ(GetControlCommandID(ok, nullptr), paramErr);

  // Reads the default-ring flag; a null size output is accepted.
  auto ring = [](ControlRef c) {
    Boolean on = false;
    GetControlData(c, kControlNoPart, kControlPushButtonDefaultTag, sizeof on, &on, nullptr);
    return bool(on);
  };
  ASSERT_EQ(SetWindowDefaultButton(window, ok), noErr);
  EXPECT_TRUE(ring(ok));
  // A window has one default button, so choosing a new one turns the old one's ring off.
  ASSERT_EQ(SetWindowDefaultButton(window, cancel), noErr);
  EXPECT_FALSE(ring(ok)) << "the ring moves to the new default button";
  EXPECT_TRUE(ring(cancel));
  SetWindowCancelButton(window, ok);
  ControlRef found = nullptr;
  GetWindowCancelButton(window, &found);
  EXPECT_EQ(found, ok);

  Rect otherBounds = rect(300, 300, 400, 400);
  WindowRef other =
      NewCWindow(nullptr, &otherBounds, nullptr, false, documentProc, kFirstWindowOfClass, false, nullptr);
  // A control can become the default only of the window that holds it.
  EXPECT_EQ(SetWindowDefaultButton(other, ok), paramErr) << "not that window's control";
  DisposeControl(cancel);
  GetWindowDefaultButton(window, &found);
  // Disposing the default button clears the window's default.
  EXPECT_EQ(found, nullptr) << "a disposed button is forgotten";
  KillControls(window);
  GetWindowCancelButton(window, &found);
  // KillControls clears the cancel button as well.
  EXPECT_EQ(found, nullptr);
}

TEST_F(ControlsTest, TitlesInPascalAndCFString) {
  ControlRef c = make(pushButProc, rect(10, 10, 80, 30), "\x05Hello");
  Str255 title;
  GetControlTitle(c, title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Hello");
  // The UTF-8 title is stored in the Pascal title as its single MacRoman byte.
  CFStringRef text = CFStringCreateWithCString(nullptr, "Caf\xC3\xA9", kCFStringEncodingUTF8);
  ASSERT_EQ(SetControlTitleWithCFString(c, text), noErr);
  CFRelease(text);
  GetControlTitle(c, title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Caf\x8E") << "MacRoman e-acute";
  CFStringRef copy = nullptr;
  ASSERT_EQ(CopyControlTitleAsCFString(c, &copy), noErr);
  char back[16];
  // Copying back to a CFString converts the MacRoman byte to the same UTF-8 text that was set.
  ASSERT_TRUE(CFStringGetCString(copy, back, sizeof(back), kCFStringEncodingUTF8));
  EXPECT_STREQ(back, "Caf\xC3\xA9");
  CFRelease(copy);
}

TEST_F(ControlsTest, EmbeddedControlsShowWithTheirContainer) {
  ControlRef box = make(pushButProc, rect(10, 10, 200, 200));
  ControlRef inner = make(checkBoxProc, rect(20, 20, 100, 40), "\x01x");
  ASSERT_EQ(EmbedControl(inner, box), noErr);
  // Embedding a container into its own child would make a loop, so it is refused.
  EXPECT_EQ(EmbedControl(box, inner), paramErr) << "no loop";
  UInt16 count = 0;
  CountSubControls(box, &count);
  EXPECT_EQ(count, 1);
  HideControl(box);
  // Hiding the container hides what it holds, so FindControl then misses the inner control.
  EXPECT_FALSE(IsControlVisible(inner));
  ControlRef found = nullptr;
  EXPECT_EQ(FindControl(at(30, 30), window, &found), kControlNoPart);
  ShowControl(box);
  EXPECT_TRUE(IsControlVisible(inner));
  // The point (30, 30) lies inside both controls.
  EXPECT_EQ(FindControl(at(30, 30), window, &found), kControlCheckBoxPart);
  EXPECT_EQ(found, inner) << "the newest control is in front";
  DisposeControl(box);
  ControlID none{};
  EXPECT_EQ(GetControlByID(window, &none, &found), errControlNotFound) << "the inner control went with the box";
}

TEST_F(ControlsTest, HidingErasesAndInvalidates) {
  ControlRef button = make(pushButProc, rect(40, 40, 120, 60));
  EXPECT_TRUE(black(40, 50));
  HideControl(button);
  // Hiding erases the button's frame at once.
  EXPECT_TRUE(white(40, 50));
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(updateMask, &e)) << "the window is to be redrawn";
  // Handling the update clears the pending redraw, and the button still stays hidden.
  BeginUpdate(window);
  EndUpdate(window);
  EXPECT_FALSE(IsControlVisible(button));
}

}  // namespace
