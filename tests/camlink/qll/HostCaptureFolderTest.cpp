// capture looks at the folder it saves in before the shutter is released: a
// folder that is not there, a file, or a folder no file can be made in is
// refused and nothing is shot; whatever holds the image's name in the
// folder (a folder, a FIFO, a link) stays, and the image takes the next
// free name. The shot is never lost.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>

#include "HostFixture.h"
#include "QllFixture.h"

namespace qlltest {
namespace {

using namespace sim::host;

mode_t kindAt(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

struct CaptureCase {
  const char* what;
  bool force;
  // Makes what the capture meets in `dir`, where the camera's next image is
  // called `image`; answers the folder the capture is given.
  std::function<std::string(const std::string& dir, const std::string& image)> meet;
  int exitCode;
  const char* says;     // a refusal's words
  const char* savedAs;  // a shot's: the name the image takes, after "IMG_000N"
  mode_t leftAtImage;   // what is at the image's own name afterwards
};

TEST_F(HostTest, CaptureLooksAtItsFolderBeforeTheShutter) {
  const CaptureCase cases[] = {
      {"a folder that is not there", false, [](const std::string& dir, const std::string&) { return dir + "/none"; },
       kExitLocalFile, "/none: No such file or directory", nullptr, 0},
      {"a file", false,
       [](const std::string& dir, const std::string&) {
         writeText(dir + "/plain", "my notes");
         return dir + "/plain";
       },
       kExitLocalFile, "/plain: it is not a folder", nullptr, 0},
      {"a folder no file can be made in", true, [](const std::string&, const std::string&) { return "/proc/self"; },
       kExitLocalFile, "cannot", nullptr, 0},
      {"a folder named like the image", false,
       [](const std::string& dir, const std::string& image) {
         std::filesystem::create_directory(dir + "/" + image);
         return dir;
       },
       kExitOK, nullptr, "-1.JPG", S_IFDIR},
      {"--force, a folder named like the image", true,
       [](const std::string& dir, const std::string& image) {
         std::filesystem::create_directory(dir + "/" + image);
         return dir;
       },
       kExitOK, nullptr, "-1.JPG", S_IFDIR},
      {"--force, a FIFO named like the image", true,
       [](const std::string& dir, const std::string& image) {
         ::mkfifo((dir + "/" + image).c_str(), 0600);
         return dir;
       },
       kExitOK, nullptr, "-1.JPG", S_IFIFO},
      {"--force, a link named like the image", true,
       [](const std::string& dir, const std::string& image) {
         writeText(dir + "/mine.jpg", "my own picture");
         std::filesystem::create_symlink("mine.jpg", dir + "/" + image);
         return dir;
       },
       kExitOK, nullptr, "-1.JPG", S_IFLNK},
      {"--force, a file named like the image", true,
       [](const std::string& dir, const std::string& image) {
         writeText(dir + "/" + image, "an older picture");
         return dir;
       },
       kExitOK, nullptr, ".JPG", S_IFREG},
  };
  int caseNumber = 0;
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folder + "/case" + std::to_string(++caseNumber);
    std::filesystem::create_directory(dir);
    const unsigned shotsBefore = unsigned(camera->camera().releaseStatus().lastSequenceId);
    char image[16];
    std::snprintf(image, sizeof image, "IMG_%04u.JPG", shotsBefore + 1);
    const std::string given = c.meet(dir, image);
    const std::vector<std::string> namesBefore = namesIn(dir);
    std::vector<std::string> args = {"capture", given};
    if (c.force) args.insert(args.begin(), "--force");
    // A FIFO's open would wait for a reader: the run has a bound.
    std::future<int> code = std::async(std::launch::async, [&] { return run(args); });
    EXPECT_EQ(testsupport::resultOf(code, c.what, [&] { ::close(::open((dir + "/" + image).c_str(), O_RDONLY)); }),
              c.exitCode)
        << out << err;
    const unsigned shotsAfter = unsigned(camera->camera().releaseStatus().lastSequenceId);
    EXPECT_FALSE(camera->camera().releaseStatus().releaseControl) << "release control was left on";
    if (c.exitCode != kExitOK) {
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_EQ(shotsAfter, shotsBefore) << "the camera shot";
      EXPECT_EQ(namesIn(dir), namesBefore);
      continue;
    }
    const std::string saved = dir + "/" + std::string(image, 8) + c.savedAs;
    EXPECT_NE(out.find("saved as " + saved + "\n"), std::string::npos) << out;
    EXPECT_TRUE(isWholeJpeg(readFile(saved))) << saved;
    EXPECT_EQ(kindAt(dir + "/" + image), c.leftAtImage);
    if (std::filesystem::exists(dir + "/mine.jpg")) {
      EXPECT_EQ(readFile(dir + "/mine.jpg"), "my own picture");
    }
    EXPECT_EQ(namesIn(dir).size(), namesBefore.size() + (c.leftAtImage == S_IFREG ? 0 : 1)) << "a temporary stayed";
  }
}

}  // namespace
}  // namespace qlltest
