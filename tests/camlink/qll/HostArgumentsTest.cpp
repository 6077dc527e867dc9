// Numbers and arguments on the host's command line: a number is the whole
// word, written as the option or command takes it, and a command takes no
// more arguments than it uses.
#include "HostFixture.h"
#include "HostOptions.h"

namespace qlltest {
namespace {

using namespace sim::host;

// Each refused word must stop the run at parsing: the usage exit code, the command's usage line on
// stderr, and no events header on stdout, which shows listening never began.
TEST_F(HostTest, NumbersAreTheWholeWordOrRefused) {
  // The words cover trailing text, hexadecimal, non-finite names, exponents, signs, surrounding
  // spaces, the empty word, a point with no digits on one side, two points, and values out of
  // range (zero, 3600.5, and a number too long for 64 bits).
  for (const char* seconds : {"3600x", "2abc", "0x10", "nan", "inf", "1e3", "-1", "+1", " 1", "1 ", "", ".5", "1.",
                              "1.2.3", "0", "3600.5", "99999999999999999999"}) {
    EXPECT_EQ(run({"events", seconds}), kExitUsage) << "events '" << seconds << "'\n" << out << err;
    EXPECT_NE(err.find("usage: events [SECONDS]"), std::string::npos) << seconds << err;
    EXPECT_EQ(out.find("Camera events"), std::string::npos) << seconds << out;
  }
  // `--camera` reads decimal only: a hex prefix, trailing text or a fraction is refused, though a
  // leading zero is accepted ("01" below).
  for (const char* number : {"0x1", "1x", "1.0", "01x", "0X2"}) {
    EXPECT_EQ(run({"--camera", number, "info"}), kExitUsage) << number << out << err;
    EXPECT_NE(err.find("give a number from 1 to 65535"), std::string::npos) << number << err;
  }
  // `--port` takes hexadecimal, but "0x0101x" is still refused with the port's own range; "0x" has
  // no digits, so only the common phrase is checked.
  expectRuns({
      {{"events", "0.3"}, kExitOK, "Camera events for 0.3 s"},
      {{"events", "1"}, kExitOK, "Camera events for 1 s"},
      {{"--camera", "1", "info"}, kExitOK, "Model:"},
      {{"--camera", "01", "info"}, kExitOK, "Model:"},
      {{"--port", "0x0101", "info"}, kExitOK, "Model:"},
      {{"--port", "0x0101x", "info"}, kExitUsage, "give a number from 0 to 65535"},
      {{"--port", "0x", "info"}, kExitUsage, "give a number"},
  });
}

// Calls parseNumber directly, where each NumberForm flag widens what may be read and std::nullopt
// stands for a refusal.
TEST(HostNumbers, EachFormReadsWhatItAllows) {
  struct Case {
    const char* text;
    NumberForm form;
    std::optional<double> value;
  } cases[] = {
      {"3600", {.most = 3600, .fraction = true}, 3600},
      {"0.25", {.most = 3600, .fraction = true}, 0.25},
      {"0.25", {.most = 3600}, std::nullopt},
      {"0x0101", {.most = 0xFFFF, .hexadecimal = true}, 0x101},
      {"0XfF", {.most = 0xFFFF, .hexadecimal = true}, 0xFF},
      {"257", {.most = 0xFFFF, .hexadecimal = true}, 257},
      {"0x10000", {.most = 0xFFFF, .hexadecimal = true}, std::nullopt},
      {"0x1.5", {.most = 0xFFFF, .fraction = true, .hexadecimal = true}, std::nullopt},
      {"65536", {.most = 0xFFFF}, std::nullopt},
      {"0x18446744073709551617", {.most = 0xFFFF, .hexadecimal = true}, std::nullopt},
      {"infinity", {.most = 1e9, .fraction = true}, std::nullopt},
  };
  // "0.25" reads as 0.25 only when `.fraction` is set, and "0x10000" is 65536, one above `.most`,
  // so it is refused; "0x1.5" is refused even with both flags set.
  for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text, c.form), c.value) << c.text;
}

// Each command gets one argument more than it uses and must refuse before it acts on the camera.
TEST_F(HostTest, ACommandTakesNoMoreArgumentsThanItUses) {
  expectRuns({
      {{"info", "extra"}, kExitUsage, "usage: info"},
      {{"list", "extra"}, kExitUsage, "usage: list"},
      {{"format", "--yes", "A:", "B:"}, kExitUsage, "usage: format CARD"},
      {{"capture", folder, "extra"}, kExitUsage, "usage: capture [LOCAL-FOLDER]"},
      {{"events", "1", "2"}, kExitUsage, "usage: events"},
  });
  // The sample image still on the card shows that the two-card `format` run formatted nothing.
  EXPECT_TRUE(camera->camera().card(kSampleDrive)->findFile("DCIM\\100QUILL\\IMG_0001.JPG"))
      << "the card was formatted";
  // A sequence id still at zero shows that the `capture` run with an extra argument never released
  // the shutter.
  EXPECT_EQ(camera->camera().releaseStatus().lastSequenceId, 0u) << "the camera shot";
}

}  // namespace
}  // namespace qlltest
