// Names that come from a camera are printed so that they cannot drive the
// terminal they are shown on: control characters (an ESC that begins a
// colour sequence, a new line, the C1 ones) and bytes that are no UTF-8 are
// written as backslash escapes, as `ls -b` writes them; a backslash of a
// name is doubled, so that no name reads as another; letters of every
// script stay as they are.
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ShownText.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using namespace sim::host;
using sim::reflex::Driver;

// Whether `text` holds a control character other than the line ends, or
// the C1 control that some terminals take as the start of a sequence.
bool drivesTheTerminal(const std::string& text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
  }
  return text.find("\xC2\x9B") != std::string::npos;
}

TEST_F(HostTest, CameraNamesAreShownEscaped) {
  struct Name {
    std::string onCard;
    std::string shown;
  } names[] = {
      {"\x1B[31mRED.JPG", "\\033[31mRED.JPG"},
      {"TWO\nLINES.JPG", "TWO\\012LINES.JPG"},
      {"CSI\xC2\x9B"
       "2J.JPG",
       "CSI\\302\\2332J.JPG"},
      {"LATIN\xE9.JPG", "LATIN\\351.JPG"},
      {"\xE5\x86\x99\xE7\x9C\x9F.JPG", "\xE5\x86\x99\xE7\x9C\x9F.JPG"},
  };
  for (const Name& name : names) putOnCard("DCIM\\100QUILL\\" + name.onCard, {1, 2, 3});
  ASSERT_EQ(run({"ls", "A:\\DCIM\\100QUILL"}), kExitOK) << err;
  for (const Name& name : names)
    EXPECT_NE(out.find("  " + name.shown + " "), std::string::npos) << name.shown << "\n" << out;
  EXPECT_FALSE(drivesTheTerminal(out)) << out;
}

TEST_F(HostTest, AReflexCamerasOwnerIsShownEscaped) {
  const std::string list = plugReflexWorld();
  sim::reflex::camera(Driver::kUSB, 0).owner = "\x1B]0;a new title\x07Me";
  ASSERT_EQ(run({"--camera", cameraNumber(list, "Vorel Orva W12"), "info"}), kExitOK) << err;
  EXPECT_NE(out.find("Owner:    \\033]0;a new title\\007Me\n"), std::string::npos) << out;
  EXPECT_FALSE(drivesTheTerminal(out)) << out;
}

// The name an upload took is the camera's word too.
TEST_F(HostTest, TheNameAnUploadTookIsShownEscaped) {
  const std::string local = folder + "/mine.bin";
  writeText(local, "picture");
  ASSERT_EQ(run({"put", local, "A:\\DCIM\\100QUILL\\\x1B[2JX.JPG"}), kExitOK) << err;
  EXPECT_EQ(out, local + " -> A:\\DCIM\\100QUILL\\\\033[2JX.JPG\n");
  EXPECT_FALSE(drivesTheTerminal(out)) << out;
}

// No camera here makes a name with a backslash (each takes it for the
// separator of its paths), but a driver may: such a name never reads as an
// escape of another.
TEST(ShownTextTest, ABackslashIsDoubled) {
  EXPECT_EQ(shownText("A\\033B.JPG"), "A\\\\033B.JPG");
  EXPECT_EQ(shownText("A\x1B"
                      "B.JPG"),
            "A\\033B.JPG");
}

TEST(ShownTextTest, APathKeepsItsSeparatorsSingle) {
  EXPECT_EQ(shownPath("A:\\DCIM\\\x1B" "B.JPG"), "A:\\DCIM\\\\033B.JPG");
  EXPECT_EQ(shownPath("A:\\"), "A:\\");
}

}  // namespace
}  // namespace qlltest
