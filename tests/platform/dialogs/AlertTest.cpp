/*
 * Tests alerts driven by a scripted user. A look callback records what the front window shows
 * while the alert is up, and then a key or click answers the alert. The cases cover which item
 * Return and Escape choose in alerts 200 and 201, parameter text, placement, the beep count and
 * the stop icon.
 */
#include "DialogsFixture.h"
#include "ScriptedUser.h"
#include "ShownState.h"
#include "platform/CoreTesting.h"
#include "platform/display/Display.h"

namespace {

using namespace dialogstest;
using testsupport::ScriptedUser;

TEST_F(DialogsTest, AlertShowsItsParameterTextsAndAnswersTheKey) {
  struct Case {
    const char* name;
    SInt16 alert;
    unsigned char key;
    DialogItemIndex expected;
  } cases[] = {
      {"Return: the default item 1", 200, 13, 1},
      {"Escape: the other button", 200, 27, 2},
      {"Return: the default item 2", 201, 13, 2},
      {"Escape: then item 1", 201, 27, 1},
  };
  for (const Case& c : cases) {
    // The two parameter texts appear in the shown text as "Disk full (card 1)".
    ParamText(Pascal("Disk full"), Pascal("card 1"), nullptr, nullptr);
    std::string shown;
    ScriptedUser user;
    user.look([&] { shown = testsupport::frontDialogText(); }).key(c.key, 0);
    EXPECT_EQ(Alert(c.alert, nullptr), c.expected) << c.name;
    EXPECT_EQ(shown, "Disk full (card 1)") << c.name;
    EXPECT_EQ(FrontWindow(), nullptr) << c.name << ": the alert is gone";
  }
}

TEST_F(DialogsTest, AlertIsPlacedAThirdDownAndBeepsItsStage) {
  platform::sound::resetBeepCount();
  Rect bounds{};
  ScriptedUser user;
  user.look([&] { GetWindowBounds(FrontWindow(), kWindowContentRgn, &bounds); }).clickItem(1);
  EXPECT_EQ(NoteAlert(200, nullptr), 1);
  // Integer arithmetic gives left (1024 - 360) / 2 = 332 and top 20 + 628 / 3 = 229.
  EXPECT_EQ(bounds.left, (1024 - 360) / 2);
  EXPECT_EQ(bounds.top, 20 + (768 - 120 - 20) / 3);
  EXPECT_EQ(platform::sound::beepCount(), 1u);
  // An alert ID with nothing behind it returns -1.
  EXPECT_EQ(Alert(4242, nullptr), -1) << "a missing alert";
}

TEST_F(DialogsTest, AlertParameterWithCaretsIsNotExpandedAgain) {
  // A parameter holding "^1" is shown as it is, not replaced again by the second parameter.
  ParamText(Pascal("^1"), Pascal("secret"), nullptr, nullptr);
  std::string shown;
  ScriptedUser user;
  user.look([&] { shown = testsupport::frontDialogText(); }).pressReturn();
  StopAlert(200, nullptr);
  EXPECT_EQ(shown, "^1 (secret)");
}

TEST_F(DialogsTest, StopAlertDrawsItsIcon) {
  platform::quickdraw::PixelBuffer picture;
  ScriptedUser user;
  user.look([&] { picture = platform::display::captureWindow(FrontWindow()); }).pressReturn();
  StopAlert(200, nullptr);
  ASSERT_GT(picture.width(), 0);
  // Inside the window's 4-pixel frame, the red octagon of the icon lies in
  // (20, 10)...(52, 42).
  platform::quickdraw::Rgba middle = picture.at(24 + 4, 26 + 4);
  EXPECT_GT(middle.r, 0xA0);
  EXPECT_LT(middle.g, 0x40);
}

}  // namespace
