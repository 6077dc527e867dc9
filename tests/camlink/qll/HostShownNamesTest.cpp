// Names that come from a camera, and what a person typed, are printed so
// that they cannot drive the terminal they are shown on: control characters
// (an ESC that begins a colour sequence, a new line, the C1 ones) and bytes
// of no well-formed UTF-8 character are written as backslash escapes, as
// `ls -b` writes them; a backslash of a name is doubled, and in a camera
// path, whose backslashes are its separators, an escape's, so that no name
// or path reads as another; letters of every script stay as they are.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CardFolders.h"
#include "HostFixture.h"
#include "HostStreams.h"
#include "ShownText.h"
#include "platform/usb/VirtualDevice.h"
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
  EXPECT_EQ(out, local + " -> A:\\DCIM\\100QUILL\\\\\\033[2JX.JPG\n");
  EXPECT_FALSE(drivesTheTerminal(out)) << out;
}

// What a person typed, a camera path or a local name, is echoed as a
// camera's names are, in results and failures alike: a new line in it never
// splits a line. A backslash of a local name is doubled; a camera path's
// are its separators.
TEST_F(HostTest, TypedNamesAreShownEscaped) {
  const std::string in = "A:\\DCIM\\100QUILL\\";
  putOnCard("DCIM\\100QUILL\\TAB\tBED.JPG", {1, 2, 3});
  const std::string lines = folder + "/two\nlines.jpg";
  const std::string tabbed = folder + "/tab\tname.bin";
  const std::string slashed = folder + "/back\\slash.bin";
  writeText(tabbed, "picture");
  writeText(slashed, "picture");
  const std::string shots = folder + "/shots\n\x1B[2J";
  std::filesystem::create_directory(shots);
  struct Row {
    const char* what;
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // the result line, or in the failure
  } rows[] = {
      {"get into a local name with a new line",
       {"get", in + "IMG_0001.JPG", lines},
       kExitOK,
       in + "IMG_0001.JPG -> " + folder + "/two\\012lines.jpg\n"},
      {"get of a camera path with an escape",
       {"get", in + "NO\x1B[2J.JPG", folder + "/x.jpg"},
       kExitCameraFailed,
       "camlink-host: A:\\DCIM\\100QUILL\\NO\\\\033[2J.JPG: no such file on the camera\n"},
      {"put from a local name with a tab",
       {"put", tabbed, in + "T1.JPG"},
       kExitOK,
       folder + "/tab\\011name.bin -> " + in + "T1.JPG\n"},
      {"put from a local name with a backslash",
       {"put", slashed, in + "T2.JPG"},
       kExitOK,
       folder + "/back\\\\slash.bin -> " + in + "T2.JPG\n"},
      {"put from a missing local name that is no UTF-8",
       {"put", folder + "/miss\xFF.bin", in + "T3.JPG"},
       kExitLocalFile,
       "camlink-host: cannot read " + folder + "/miss\\377.bin: No such file or directory\n"},
      {"put over a camera path with a tab",
       {"put", tabbed, in + "TAB\tBED.JPG"},
       kExitCameraFailed,
       "camlink-host: A:\\DCIM\\100QUILL\\TAB\\\\011BED.JPG exists on the camera (--force replaces it)\n"},
      {"ls of a camera path with a terminal's title sequence",
       {"ls", "A:\\DCIM\\\x1B]0;T\x07"},
       kExitCameraFailed,
       "camlink-host: cannot list A:\\DCIM\\\\\\033]0;T\\\\007: there is nothing of that name on the camera\n"},
      {"rm of a camera path with a tab", {"rm", in + "TAB\tBED.JPG"}, kExitOK, in + "TAB\\\\011BED.JPG deleted\n"},
      {"rm of a camera path with a new line",
       {"rm", in + "A\nB.JPG"},
       kExitCameraFailed,
       "camlink-host: cannot delete A:\\DCIM\\100QUILL\\A\\\\012B.JPG: there is nothing of that name on the camera\n"},
      {"mkdir of a camera path with a tab",
       {"mkdir", "A:\\DCIM\\NEW\tDIR"},
       kExitOK,
       "A:\\DCIM\\NEW\\\\011DIR created\n"},
      {"mkdir on a card the camera lacks",
       {"mkdir", "B:\\X\x1B"},
       kExitCameraFailed,
       "camlink-host: cannot create B:\\X\\\\033: there is no card B:\n"},
      {"capture into a folder with a new line and an escape",
       {"capture", shots},
       kExitOK,
       " saved as " + folder + "/shots\\012\\033[2J/IMG_0001.JPG\n"},
      {"capture into a missing folder with an escape",
       {"capture", folder + "/no\x1B"
                            "dir"},
       kExitLocalFile,
       "camlink-host: cannot save in " + folder + "/no\\033dir: No such file or directory\n"},
      {"a camera path refused before the library starts",
       {"ls",
        "\x1B"
        "A:"},
       kExitUsage,
       "camlink-host: \\\\033A:: a camera path begins with its card"},
      {"an unknown command", {"x\ny"}, kExitUsage, "camlink-host: unknown command x\\012y (see --help)\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(run(row.args), row.exitCode) << out << err;
    if (row.exitCode == kExitOK) {
      EXPECT_TRUE(out.ends_with(row.says)) << out;
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    } else {
      EXPECT_NE(err.find(row.says), std::string::npos) << err;
    }
    EXPECT_FALSE(drivesTheTerminal(out + err)) << out << err;
  }
  // The names themselves are as typed.
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\T1.JPG"));
  EXPECT_TRUE(card->findFile("DCIM\\100QUILL\\T2.JPG"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\TAB\tBED.JPG"));
  EXPECT_TRUE(card->findFolder("DCIM\\NEW\tDIR"));
  const auto& picture = *card->findFile("DCIM\\100QUILL\\IMG_0001.JPG")->data;
  EXPECT_TRUE(readFile(lines) == std::string(picture.begin(), picture.end())) << "no download under the name typed";
  EXPECT_EQ(namesIn(shots), std::vector<std::string>{"IMG_0001.JPG"});
}

// Whether `said` is one line of printable ASCII: no control character, no
// byte of another script, so none that is no UTF-8.
bool isOnePlainLine(const std::string& said) {
  return said.ends_with('\n') &&
         std::all_of(said.begin(), said.end() - 1, [](char c) { return c >= 0x20 && c < 0x7F; });
}

// A name longer than a PTP camera keeps is refused with the name echoed as
// every name is: the path as another command on that camera shows it, the
// name as a listing shows it.
TEST_F(HostTest, ANameAPtpCameraCannotKeepIsEchoedEscaped) {
  // 18 bytes, among them an ESC that begins a sequence, a new line and a
  // byte that is no UTF-8.
  const std::string name = "LONG\x1B[2J\nNAME\xFF.JPG";
  // A compact camera keeps such a name whole: how its listing shows it.
  putOnCard("DCIM\\100QUILL\\" + name, {1, 2, 3});
  ASSERT_EQ(run({"ls", "A:\\DCIM\\100QUILL"}), kExitOK) << err;
  const std::size_t at = out.find("  LONG");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string listed = out.substr(at + 2, out.find(' ', at + 2) - at - 2);

  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  FolderView card = ptpCard(ptp);
  const FolderFiles before = card.files();
  const std::string mine = folder + "/mine.jpg";
  writeText(mine, "picture");
  const std::string inFolder = "A:\\DCIM\\100VOREL\\" + name, asFolder = "A:\\DCIM\\" + name;
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string path;
  } rows[] = {
      {"put of a file so named", {"put", mine, inFolder}, inFolder},
      {"--force put of a file so named", {"--force", "put", mine, inFolder}, inFolder},
      {"mkdir of a folder so named", {"mkdir", asFolder}, asFolder},
      {"put into a folder so named", {"put", mine, asFolder + "\\X.JPG"}, asFolder + "\\X.JPG"},
  };
  const std::string deleting = "camlink-host: cannot delete ", nothing = ": there is nothing of that name";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // How rm on this camera shows the path.
    ASSERT_EQ(run({"--camera", "2", "rm", row.path}), kExitCameraFailed) << out << err;
    ASSERT_TRUE(err.starts_with(deleting) && err.find(nothing) != std::string::npos) << err;
    const std::string shown = err.substr(deleting.size(), err.find(nothing) - deleting.size());

    std::vector<std::string> args = {"--camera", "2"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    EXPECT_EQ(run(args), kExitUsage) << out << err;
    EXPECT_EQ(err, "camlink-host: " + shown + ": this camera keeps 12 bytes of a name, and " + listed + " has " +
                       std::to_string(name.size()) + "; give a name of at most 12 bytes\n");
    EXPECT_TRUE(isOnePlainLine(err)) << err;
  }
  EXPECT_EQ(card.files(), before);
}

// A progress bar's label is a file's name.
TEST(ShownTextTest, AProgressBarShowsItsLabelEscaped) {
  std::FILE* terminal = std::tmpfile();
  ProgressBar bar(terminal, "A\nB\x1B.JPG");
  bar.show(50);
  bar.finish();
  std::string shown = readText(terminal);
  std::fclose(terminal);
  EXPECT_NE(shown.find("A\\012B\\033.JPG ["), std::string::npos) << shown;
  EXPECT_FALSE(drivesTheTerminal(shown.substr(shown.find('A')))) << shown;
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

// A text and how it must be printed, written out by hand.
struct ShownRow {
  const char* what;
  std::string text;
  std::string shown;
};

// Only well-formed UTF-8 characters pass as they are: each byte of an
// ill-formed sequence is escaped, as a control character's are.
TEST(ShownTextTest, OnlyWellFormedCharactersPassAsTheyAre) {
  const ShownRow rows[] = {
      {"an overlong ESC of three bytes", "\xE0\x80\x9B", "\\340\\200\\233"},
      {"an overlong ESC of two bytes", "\xC0\x9B", "\\300\\233"},
      {"an overlong of lead C1", "\xC1\xBF", "\\301\\277"},
      {"an overlong of four bytes", "\xF0\x80\x80\x9B", "\\360\\200\\200\\233"},
      {"a surrogate", "\xED\xA0\x80", "\\355\\240\\200"},
      {"the last surrogate", "\xED\xBF\xBF", "\\355\\277\\277"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\\364\\220\\200\\200"},
      {"a lead byte F5", "\xF5\x80\x80\x80", "\\365\\200\\200\\200"},
      {"a byte FF", "A\xFF"
                    "B",
       "A\\377B"},
      {"a continuation byte alone", "\x80", "\\200"},
      {"a sequence cut short by the end", "A\xE2\x82", "A\\342\\202"},
      {"a sequence cut short by a letter", "\xE2\x82"
                                           "A",
       "\\342\\202A"},
      {"a four-byte sequence cut short", "\xF0\x9F\x98.JPG", "\\360\\237\\230.JPG"},
      {"the first C1 control", "\xC2\x80", "\\302\\200"},
      {"the C1 control sequence introducer", "\xC2\x9B", "\\302\\233"},
      {"U+00A0, just above the C1 controls", "\xC2\xA0", "\xC2\xA0"},
      {"U+0800, the first of three bytes", "\xE0\xA0\x80", "\xE0\xA0\x80"},
      {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"U+E000, just above them", "\xEE\x80\x80", "\xEE\x80\x80"},
      {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"U+10FFFF, the last", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"letters of another script", "\xE5\x86\x99\xE7\x9C\x9F", "\xE5\x86\x99\xE7\x9C\x9F"},
  };
  for (const ShownRow& row : rows) EXPECT_EQ(shownText(row.text), row.shown) << row.what;
}

// A lead byte where a continuation byte is expected cuts its sequence
// short: each byte before it is escaped, and it begins a character of its
// own (here the two-byte e-acute, C3 A9), at each place of the two-, three-
// and four-byte forms, special second-byte ranges too.
TEST(ShownTextTest, ALeadByteWhereAContinuationIsExpectedCutsTheSequenceShort) {
  const ShownRow rows[] = {
      {"two bytes, at the second", "\xC3\xC3\xA9", "\\303\xC3\xA9"},
      {"three bytes, at the second", "\xE1\xC3\xA9", "\\341\xC3\xA9"},
      {"three bytes, at the third", "\xE1\x80\xC3\xA9", "\\341\\200\xC3\xA9"},
      {"three bytes, at the third, the text's end", "\xE1\x80\xC3", "\\341\\200\\303"},
      {"three bytes of lead E0, at the second", "\xE0\xC3\xA9", "\\340\xC3\xA9"},
      {"three bytes of lead ED, at the third", "\xED\x80\xC3\xA9", "\\355\\200\xC3\xA9"},
      {"four bytes, at the second", "\xF1\xC3\xA9", "\\361\xC3\xA9"},
      {"four bytes, at the third", "\xF1\x80\xC3\xA9", "\\361\\200\xC3\xA9"},
      {"four bytes, at the fourth", "\xF1\x80\x80\xC3\xA9", "\\361\\200\\200\xC3\xA9"},
      {"four bytes of lead F0, at the fourth", "\xF0\x90\x80\xC3\xA9", "\\360\\220\\200\xC3\xA9"},
      {"four bytes of lead F4, at the third", "\xF4\x80\xC3\xA9", "\\364\\200\xC3\xA9"},
      {"a three-byte lead at the third", "\xE1\x80\xE1\x80\x80", "\\341\\200\xE1\x80\x80"},
      {"a four-byte lead at the fourth", "\xF1\x80\x80\xF1\x80\x80\x80", "\\361\\200\\200\xF1\x80\x80\x80"},
      {"a byte of no character at the second", "\xC3\xFF", "\\303\\377"},
  };
  for (const ShownRow& row : rows) EXPECT_EQ(shownText(row.text), row.shown) << row.what;
}

// A camera path's separators stay single; an escape's backslash is doubled,
// so a folder named 033 never reads as an ESC.
TEST(ShownTextTest, ACameraPathKeepsItsSeparatorsSingleAndDoublesItsEscapes) {
  const ShownRow rows[] = {
      {"an ESC ending the name DCIM", "A:\\DCIM\x1B", "A:\\DCIM\\\\033"},
      {"a folder named 033", "A:\\DCIM\\033", "A:\\DCIM\\033"},
      {"a name that is an ESC", "A:\\DCIM\\\x1B", "A:\\DCIM\\\\\\033"},
      {"an ESC beginning a name", "A:\\DCIM\\\x1B"
                                  "B.JPG",
       "A:\\DCIM\\\\\\033B.JPG"},
      {"an overlong ESC in a name", "A:\\DCIM\\X\xE0\x80\x9B.JPG", "A:\\DCIM\\X\\\\340\\\\200\\\\233.JPG"},
      {"a surrogate for a name", "A:\\\xED\xA0\x80", "A:\\\\\\355\\\\240\\\\200"},
      {"a name of another script", "A:\\DCIM\\\xE5\x86\x99.JPG", "A:\\DCIM\\\xE5\x86\x99.JPG"},
      {"a card alone", "A:\\", "A:\\"},
      {"a separator at the end", "A:\\DCIM\\", "A:\\DCIM\\"},
      // No camera path the host makes has one, but a camera may answer one.
      {"an empty name", "A:\\DCIM\\\\X", "A:\\DCIM\\\\134\\X"},
  };
  for (const ShownRow& row : rows) EXPECT_EQ(shownPath(row.text), row.shown) << row.what;
}

// `show` never prints two different texts of `texts` alike.
void expectEachShownApart(const std::vector<std::string>& texts, std::string (*show)(const std::string&)) {
  std::map<std::string, std::string> shownFor;
  for (const std::string& text : texts) {
    auto [at, added] = shownFor.emplace(show(text), text);
    EXPECT_TRUE(added || at->second == text) << testing::PrintToString(text) << " and "
                                             << testing::PrintToString(at->second) << " both print as " << at->first;
  }
}

// Every string of up to `most` bytes of `alphabet`.
std::vector<std::string> everyString(const std::string& alphabet, std::size_t most) {
  std::vector<std::string> strings{""};
  for (std::size_t from = 0; from < strings.size(); ++from) {
    if (strings[from].size() == most) continue;
    for (char c : alphabet) strings.push_back(strings[from] + c);
  }
  return strings;
}

// Two different camera paths never print alike, nor two local names: the
// tricky ones, and every short string of the bytes that make escapes.
TEST(ShownTextTest, NoTwoDifferentPathsOrNamesPrintAlike) {
  const std::vector<std::string> paths = {
      "A:\\DCIM\x1B", "A:\\DCIM\\033", "A:\\DCIM\\\x1B", "A:\\DCIM\\\\033", "A:\\DCIM\\\\\x1B", "A:\\DCIM\\134",
      "A:\\DCIM\\\\134", "A:\\DCIM\\\\", "A:\\DCIM\\", "A:\\DCIM", "A:\\DCIM\xC2\x9B", "A:\\DCIM\\302\\233",
      "A:\\DCIM\xE0\x80\x9B", "A:\\DCIM\\340\\200\\233", "A:\\", "A:\\\\", "A:\\\\\\", "A:\\\\\\134", "A:\\\x5C" "134",
      "A:\\DCIM\x1B\\X", "A:\\DCIM\\033\\X", "A:\\DCIM\\\\033\\X",
  };
  expectEachShownApart(paths, shownPath);
  const std::vector<std::string> names = {
      "\x1B", "\\033", "\\\x1B", "\\\\033", "\\", "\\\\", "\xE0\x80\x9B", "\\340\\200\\233", "\xC2\x9B", "\\302\\233",
  };
  expectEachShownApart(names, shownText);
  const std::vector<std::string> shortOnes = everyString(std::string("\\03\x1B\xC2\x9B\xE0", 7), 4);
  expectEachShownApart(shortOnes, shownPath);
  expectEachShownApart(shortOnes, shownText);
}

}  // namespace
}  // namespace qlltest
