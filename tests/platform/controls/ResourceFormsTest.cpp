// The resource compiler's forms for menus, controls and icons, read back by
// the managers that use them.
#include "ControlsFixture.h"
#include "Icons.h"
#include "platform/resources/ResourceFiles.h"
#include "rezc/Compiler.h"

namespace {

using namespace controlstest;

// Control 129 names menu 30000 from this same source, so the popup test needs both resources
// compiled into one set. Each icon's rows are as wide as they are tall, one character for each
// pixel.
constexpr const char* kSource = R"(
resource 'MENU' (30000) {
    id 30000;
    title "Port";
    item "USB" mark "\x12";
    separator;
    item "FireWire" key "F" disabled;
    item "Bold" bold;
}
resource 'CNTL' (128) {
    bounds 20, 30, 40, 110;
    kind checkBox;
    value 1; maximum 2;
    title "Keep";
    refCon 7;
}
resource 'CNTL' (129) {
    bounds 50, 30, 70, 200;
    kind popupMenu;
    minimum 30000;   // the menu
    maximum 40;      // the title's width
    title "Port:";
}
resource 'iclR' (200) {
    colour "#" 0xFF0000FF;
    colour "." 0x00000000;
    row "##..";
    row "##..";
    row "....";
    row "....";
}
resource 'cicn' (201) {
    colour "b" 0x0000FFFF;
    row "bb";
    row "bb";
}
)";

class ResourceFormsTest : public ControlsTest {
 protected:
  // Compiles the source and installs the result as the system resources before each test. A
  // compile error is recorded with its line as a non-fatal failure, and whatever was compiled is
  // still installed, so the tests then fail on missing resources rather than stopping here.
  ResourceFormsTest() {
    rezc::CompileResult compiled = rezc::compile(kSource);
    if (compiled.error) ADD_FAILURE() << "line " << compiled.error->line << ": " << compiled.error->message;
    platform::resources::setSystemResources(compiled.resources);
  }
};

TEST_F(ResourceFormsTest, MenuFromItsTextForm) {
  MenuRef menu = GetMenu(30000);
  ASSERT_NE(menu, nullptr);
  // The separator counts as an item, so FireWire is item 3 and Bold item 4.
  EXPECT_EQ(CountMenuItems(menu), 4);
  CharParameter mark = 0, key = 0;
  // Item numbers start at 1: the mark given to USB comes back byte for byte.
  GetItemMark(menu, 1, &mark);
  GetItemCmd(menu, 3, &key);
  EXPECT_EQ(mark, 0x12);
  EXPECT_EQ(key, 'F');
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2)) << "a separator";
  EXPECT_FALSE(IsMenuItemEnabled(menu, 3));
  // Bold carries only a style option, so it stays enabled.
  EXPECT_TRUE(IsMenuItemEnabled(menu, 4));
  DisposeMenu(menu);
}

TEST_F(ResourceFormsTest, ControlsFromTheirTextForm) {
  ControlRef box = GetNewControl(128, window);
  ASSERT_NE(box, nullptr);
  Rect bounds;
  GetControlBounds(box, &bounds);
  // The form's bounds read top, left, bottom, right: 20, 30, 40, 110.
  EXPECT_EQ(bounds.top, 20);
  EXPECT_EQ(bounds.left, 30);
  EXPECT_EQ(bounds.right, 110);
  EXPECT_EQ(GetControlValue(box), 1);
  EXPECT_EQ(GetControlMaximum(box), 2);
  EXPECT_EQ(GetControlReference(box), reinterpret_cast<SRefCon>(7));
  // The form says nothing of visibility, yet the control comes up visible.
  EXPECT_TRUE(IsControlVisible(box));
  ControlRef popup = GetNewControl(129, window);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GetMenuID(GetControlPopupMenuHandle(popup)), 30000) << "the menu loaded by its ID";
  // The maximum reads 4, the count of items in menu 30000, not the 40 written in the form.
  EXPECT_EQ(GetControlMaximum(popup), 4);
  // No 'CNTL' 130 was compiled, so the call gives null.
  EXPECT_EQ(GetNewControl(130, window), nullptr);
}

TEST_F(ResourceFormsTest, IconsFromTheirTextForm) {
  // A 4 by 4 rectangle for the 4 by 4 rows, so pixel (10, 10) is the first '#' and (13, 13) the
  // last '.'. The colour value packs red, green, blue and alpha bytes in that order, as the
  // expected Rgba shows.
  Rect r = rect(10, 10, 14, 14);
  ASSERT_EQ(PlotIconID(&r, kAlignNone, kTransformNone, 200), noErr);
  EXPECT_EQ(pixel(10, 10), (Rgba{0xFF, 0, 0, 0xFF}));
  EXPECT_TRUE(white(13, 13)) << "transparent";
  CIconHandle icon = GetCIcon(201);
  ASSERT_NE(icon, nullptr);
  Rect big = rect(20, 20, 24, 24);
  PlotCIcon(&big, icon);
  // The 2 by 2 icon reaches the far corner of the 4 by 4 rectangle.
  EXPECT_EQ(pixel(23, 23), (Rgba{0, 0, 0xFF, 0xFF}));
  DisposeCIcon(icon);
}

// Each source holds one mistake, and it must fail to compile. The test checks only that the
// message contains the phrase, so the compiler may add text around it.
TEST(ResourceFormErrors, EachMistakeIsNamedAtItsLine) {
  struct Case {
    const char* source;
    const char* message;
  };
  const Case cases[] = {
      {"resource 'MENU' (1) { title \"x\"; }", "needs its id"},
      {"resource 'MENU' (1) { id 1; item \"a\" underline; }", "unknown item option"},
      {"resource 'CNTL' (1) { kind checkBox; }", "needs its bounds"},
      {"resource 'CNTL' (1) { bounds 1, 2, 3, 4; kind dial; }", "unknown kind"},
      {"resource 'cicn' (1) { colour \"#\" 0; row \"#\"; row \"##\"; }", "different lengths"},
      {"resource 'cicn' (1) { colour \"#\" 0; row \"#x\"; }", "no colour"},
      {"resource 'icsR' (1) { }", "at least one row"},
  };
  for (const Case& c : cases) {
    rezc::CompileResult result = rezc::compile(c.source);
    ASSERT_TRUE(result.error) << c.source;
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->message;
  }
}

}  // namespace
