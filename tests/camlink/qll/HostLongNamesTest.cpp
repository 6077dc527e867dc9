// Any name the file system takes is a name a download can be written to:
// the temporary file beside it is named within the same limit, however
// long the name, in whatever script it is written.
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "QllFixture.h"
#include "UnnamedFiles.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(HostTest, TheLongestLocalNamesTakeADownload) {
  struct Case {
    const char* what;
    std::string name;
    bool existing;  // replaced with --force
  } cases[] = {
      {"243 characters", std::string(243, 'n'), false},
      {"255 characters, the most a name holds", std::string(NAME_MAX, 'n'), false},
      {"255 characters over a file of that name", std::string(NAME_MAX, 'o'), true},
      {"255 bytes of three-byte characters", repeated("\xE5\x86\x99", NAME_MAX / 3), false},
  };
  auto card = camera->camera().card(kSampleDrive);
  const auto& bytes = *card->findFile("DCIM\\100QUILL\\IMG_0002.JPG")->bytes();
  const std::string picture(bytes.begin(), bytes.end());
  int caseNumber = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder + "/case" + std::to_string(++caseNumber);
    std::filesystem::create_directory(dir);
    const std::string local = dir + "/" + c.name;
    if (c.existing) writeText(local, "an older file");
    std::vector<std::string> args = {"get", "A:\\DCIM\\100QUILL\\IMG_0002.JPG", local};
    if (c.existing) args.insert(args.begin(), "--force");
    EXPECT_EQ(run(args), kExitOK) << err;
    EXPECT_NE(out.find("-> " + local + "\n"), std::string::npos) << out;
    EXPECT_TRUE(readFile(local) == picture) << "the picture is not under its name";
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{c.name}) << "a temporary file stayed";
  }
}

// The temporary file of a name in three-byte characters too long to take
// it whole holds the name's first characters, whole ones. It is seen while
// the download runs as it is made where the file system makes no unnamed
// file (an unnamed one takes such a name only for the instant of a
// replacement).
TEST_F(HostTest, ALongNamesTemporaryFileIsCutBetweenCharacters) {
  WithoutUnnamedFiles standIn;
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(16 << 20, 3));
  const std::string name = repeated("\xE5\x86\x99", NAME_MAX / 3);
  const std::string suffix = ".part-XXXXXX";
  std::string temporary;
  camera->actAtRead({sim::compact::kMessageGetFile}, 2, [&] {
    for (const std::string& seen : namesIn(folder)) {
      if (seen.size() > 1 + suffix.size() && seen[0] == '.')
        temporary = seen.substr(1, seen.size() - 1 - suffix.size());
    }
  });
  EXPECT_EQ(run({"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", folder + "/" + name}), kExitOK) << err;
  ASSERT_FALSE(temporary.empty()) << "no temporary file was seen";
  EXPECT_EQ(temporary.size() % 3, 0u) << "a character was cut";
  EXPECT_EQ(name.compare(0, temporary.size(), temporary), 0);
  EXPECT_LE(1 + temporary.size() + suffix.size(), std::size_t(NAME_MAX));
}

// A name longer than the file system takes is refused before the camera
// sends anything of the file.
TEST_F(HostTest, ANameTooLongForTheFileSystemIsRefusedBeforeTheDownload) {
  recordFromNow(*camera);
  const std::string local = folder + "/" + std::string(NAME_MAX + 1, 'n');
  EXPECT_EQ(run({"get", "A:\\DCIM\\100QUILL\\IMG_0002.JPG", local}), kExitLocalFile) << out;
  EXPECT_NE(err.find("File name too long"), std::string::npos) << err;
  EXPECT_EQ(commandsReceived(*camera, sim::compact::kMessageGetFile), 0u) << "the download began";
  EXPECT_TRUE(namesIn(folder).empty()) << "a file stayed";
}

}  // namespace
}  // namespace qlltest
