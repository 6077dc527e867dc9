// The pictures of a tour are written whole, beside their names: what was at
// a name is replaced only by a complete picture, a symbolic link there is
// replaced and never followed, and a name that is not a regular file (a
// FIFO, a folder) is refused with its reason and left as it is.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "HostFixture.h"

namespace qlltest {
namespace {

using namespace sim::host;

// The one window `choose` shows, as the tour names its picture.
constexpr const char* kConnectionPicture = "camlink-camera-connection.png";

// A PNG file from its signature to its end chunk: a picture that was cut
// short has no end.
bool isWholePng(const std::string& path) {
  const std::string bytes = readFile(path);
  const std::string signature("\x89PNG\r\n\x1a\n", 8);
  const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  return bytes.size() > signature.size() + end.size() && bytes.starts_with(signature) && bytes.ends_with(end);
}

// What is at `path` itself (a link is not followed).
mode_t typeAt(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// A regular file holding a whole picture, and no temporary file beside it.
void expectWholePicture(const std::string& tour) {
  const std::string picture = tour + "/" + kConnectionPicture;
  EXPECT_EQ(typeAt(picture), mode_t(S_IFREG)) << picture;
  EXPECT_TRUE(isWholePng(picture)) << picture;
  EXPECT_EQ(namesIn(tour), std::vector<std::string>{kConnectionPicture});
}

struct TourTargetCase {
  const char* what;
  std::function<void(const std::string& tour)> before;  // what the tour's folder holds
  int exitCode;
  const char* says;                                    // on out after a success, else on err
  std::function<void(const std::string& tour)> after;  // what is on the disk then
};

TEST_F(HostTest, TheTourWritesEachPictureWholeAndNeverThroughAName) {
  const std::string victim = folder + "/victim.txt";
  int fifoReader = -1;  // so that a write into the FIFO could never wait
  const TourTargetCase cases[] = {
      {"nothing at the name", [](const std::string&) {}, kExitOK, kConnectionPicture, expectWholePicture},
      {"an earlier picture",
       [](const std::string& tour) { writeText(tour + "/" + kConnectionPicture, "an earlier picture"); }, kExitOK,
       kConnectionPicture, expectWholePicture},
      {"a private earlier picture",
       [](const std::string& tour) {
         writeText(tour + "/" + kConnectionPicture, "an earlier picture");
         ::chmod((tour + "/" + kConnectionPicture).c_str(), 0600);
       },
       kExitOK, kConnectionPicture,
       [](const std::string& tour) {
         expectWholePicture(tour);
         struct stat picture {};
         ::stat((tour + "/" + kConnectionPicture).c_str(), &picture);
         EXPECT_EQ(picture.st_mode & 0777, mode_t(0600)) << "the replaced picture's mode was not kept";
       }},
      {"a link to a file outside the folder",
       [&](const std::string& tour) {
         writeText(victim, "not a picture");
         std::filesystem::create_symlink("../victim.txt", tour + "/" + kConnectionPicture);
       },
       kExitOK, kConnectionPicture,
       [&](const std::string& tour) {
         EXPECT_EQ(readFile(victim), "not a picture") << "the link was followed";
         expectWholePicture(tour);
       }},
      {"a second name of a file outside the folder (a hard link)",
       [&](const std::string& tour) {
         writeText(victim, "not a picture either");
         std::filesystem::create_hard_link(victim, tour + "/" + kConnectionPicture);
       },
       kExitOK, kConnectionPicture,
       [&](const std::string& tour) {
         EXPECT_EQ(readFile(victim), "not a picture either") << "the file was written in place";
         expectWholePicture(tour);
       }},
      {"a link to nothing",
       [](const std::string& tour) {
         std::filesystem::create_symlink("../made-through-a-link.png", tour + "/" + kConnectionPicture);
       },
       kExitOK, kConnectionPicture,
       [&](const std::string& tour) {
         EXPECT_FALSE(std::filesystem::exists(folder + "/made-through-a-link.png")) << "the link was followed";
         expectWholePicture(tour);
       }},
      {"a FIFO",
       [&](const std::string& tour) {
         const std::string fifo = tour + "/" + kConnectionPicture;
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
         fifoReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
       },
       kExitLocalFile, "camera-connection.png: it is a FIFO, not a regular file; left as it is",
       [&](const std::string& tour) {
         ::close(fifoReader);
         EXPECT_EQ(typeAt(tour + "/" + kConnectionPicture), mode_t(S_IFIFO));
         EXPECT_EQ(namesIn(tour), std::vector<std::string>{kConnectionPicture});
       }},
      {"a folder", [](const std::string& tour) { std::filesystem::create_directory(tour + "/" + kConnectionPicture); },
       kExitLocalFile, "camera-connection.png: it is a folder, not a regular file; left as it is",
       [](const std::string& tour) {
         EXPECT_EQ(typeAt(tour + "/" + kConnectionPicture), mode_t(S_IFDIR));
         EXPECT_TRUE(std::filesystem::is_empty(tour + "/" + kConnectionPicture));
         EXPECT_EQ(namesIn(tour), std::vector<std::string>{kConnectionPicture});
       }},
  };
  int number = 0;
  for (const TourTargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tour = folder + "/tour-" + std::to_string(++number);
    std::filesystem::create_directory(tour);
    c.before(tour);
    EXPECT_EQ(run({"choose", "--tour", tour}), c.exitCode) << out << err;
    EXPECT_NE((c.exitCode == kExitOK ? out : err).find(c.says), std::string::npos) << out << err;
    c.after(tour);
  }
}

TEST_F(HostTest, ATourOntoAFullDiskKeepsTheEarlierPicture) {
  const std::string tour = folder + "/tour";
  std::filesystem::create_directory(tour);
  writeText(tour + "/" + kConnectionPicture, "an earlier picture");
  // A file size limit (ulimit -f) stands in for a full disk: a picture of
  // the window is larger than it.
  struct rlimit before {};
  getrlimit(RLIMIT_FSIZE, &before);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = before;
  limited.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &limited);
  int code = run({"choose", "--tour", tour});
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, kExitLocalFile) << out << err;
  EXPECT_NE(err.find("cannot write " + tour + "/" + kConnectionPicture + ": File too large"), std::string::npos) << err;
  EXPECT_EQ(out, "");
  EXPECT_EQ(readFile(tour + "/" + kConnectionPicture), "an earlier picture") << "a cut picture took its name";
  EXPECT_EQ(namesIn(tour), std::vector<std::string>{kConnectionPicture}) << "a temporary file stayed";
}

}  // namespace
}  // namespace qlltest
