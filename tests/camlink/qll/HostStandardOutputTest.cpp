// `get FILE -` writes the picture where standard output stands, as `cat`
// does: a `>>` log keeps what it held, two runs into one file follow each
// other, a file opened without truncating keeps what lies past the picture.
// The program itself runs, its standard output set up as a shell leaves it.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "HostProgram.h"

namespace qlltest {
namespace {

using namespace sim::host;

class HostStandardOutputTest : public HostTest {
 protected:
  // The picture as the sample camera holds it.
  std::string picture(const std::string& name) {
    auto card = camera->camera().card(kSampleDrive);
    const auto& bytes = *card->findFile("DCIM\\100QUILL\\" + name)->bytes();
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(HostStandardOutputTest, TheDownloadGoesWhereStandardOutputStands) {
  const std::string pictureOne = picture("IMG_0001.JPG"), pictureTwo = picture("IMG_0002.JPG");
  const std::string log = "a line the log held before\n";
  const std::string longFile(1 << 20, 'k');
  struct Case {
    const char* what;
    std::string before;  // in the file
    int flags;           // of its open, as the shell's redirection makes it
    off_t position;      // where standard output stands
    std::vector<std::string> pictures;
    std::string after;
  } cases[] = {
      {"get F - >> log", log, O_WRONLY | O_APPEND, 0, {"IMG_0001.JPG"}, log + pictureOne},
      {"{ get A -; get B -; } > two.bin",
       "old",
       O_WRONLY | O_TRUNC,
       0,
       {"IMG_0001.JPG", "IMG_0002.JPG"},
       pictureOne + pictureTwo},
      {"get F - 1<> file, standing at byte 100",
       longFile,
       O_WRONLY,
       100,
       {"IMG_0001.JPG"},
       longFile.substr(0, 100) + pictureOne + longFile.substr(100 + pictureOne.size())},
  };
  const std::string file = folder + "/output";
  for (const Case& c : cases) {
    writeText(file, c.before);
    int fd = ::open(file.c_str(), c.flags | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.what;
    ASSERT_EQ(::lseek(fd, c.position, SEEK_SET), c.position) << c.what;
    for (const std::string& name : c.pictures) {
      ProgramRun run = runHostProgramOnto({"get", "A:\\DCIM\\100QUILL\\" + name, "-"}, fd);
      EXPECT_EQ(run.exitCode, kExitOK) << c.what << ": " << run.err;
    }
    ::close(fd);
    std::string written = readFile(file);
    EXPECT_EQ(written.size(), c.after.size()) << c.what;
    EXPECT_TRUE(written == c.after) << c.what;
  }
}

}  // namespace
}  // namespace qlltest
