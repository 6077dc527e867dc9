// Where a download lands on this computer: only a regular file is replaced;
// a device or a FIFO takes the data as it comes and stays what it is; a
// symbolic link leads to the file replaced; a name taken while the download
// runs is not replaced. Ctrl-C always ends a run with 130, unless the
// command's work was already in place.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "FileFlushes.h"
#include "HostFixture.h"
#include "HostInterrupt.h"
#include "HostStreams.h"
#include "ImmutableFile.h"
#include "LocalFiles.h"
#include "OwnSignals.h"
#include "QllFixture.h"
#include "UnnamedFiles.h"
#include "platform/files/PendingFile.h"
#include "sim/compact/Protocol.h"

namespace qlltest {
namespace {

using namespace sim::host;
using platform::files::flushFilesWithForTests;
using platform::files::lookWhileTemporarilyNamedForTests;
using platform::files::NamingCall;
using platform::files::PendingFile;

constexpr const char* kCameraPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

mode_t typeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

std::string linkTarget(const std::string& path) {
  std::error_code error;
  return std::filesystem::read_symlink(path, error).string();
}

// Whether the thread `thread` of this process waits in a call to open a file.
bool waitsInOpen(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return thread != 0 && call >> number && number == SYS_openat;
}

// The program at a FIFO's other end: it opens its end at once (so that the
// writer's open does not wait) and reads to the end on a thread of its own,
// giving up after the tests' wait bound.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    thread_ = std::thread([this] {
      char block[65536];
      pollfd ready{fd_, POLLIN, 0};
      while (fd_ >= 0 && ::poll(&ready, 1, int(std::chrono::milliseconds(testsupport::kWaitBound).count())) > 0) {
        ssize_t got = ::read(fd_, block, sizeof block);
        if (got == 0 || (got < 0 && errno != EAGAIN)) break;  // the writer closed its end
        if (got > 0) bytes_.append(block, std::size_t(got));
      }
    });
  }
  ~FifoReader() {
    bytes();
    if (fd_ >= 0) ::close(fd_);
  }
  // What came through, once the writer closed its end.
  const std::string& bytes() {
    if (thread_.joinable()) thread_.join();
    return bytes_;
  }

 private:
  int fd_;
  std::string bytes_;
  std::thread thread_;
};

class HostLocalTargetsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    local = folder + "/local";
    std::filesystem::create_directory(local);
  }

  std::string local;  // a folder of local files only
};

TEST_F(HostLocalTargetsTest, AFifoTakesTheDownloadAndStaysAFifo) {
  const std::string fifo = local + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (bool force : {false, true}) {
    FifoReader reader(fifo);
    std::vector<std::string> args = {"get", kCameraPicture, fifo};
    if (force) args.insert(args.begin(), "--force");
    EXPECT_EQ(run(args), kExitOK) << force << out << err;
    EXPECT_EQ(reader.bytes(), cardFile("DCIM\\100QUILL\\IMG_0001.JPG")) << force;
    EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO)) << force;
  }
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"pipe"}) << "a temporary file stayed";
}

TEST_F(HostLocalTargetsTest, ASymbolicLinkLeadsToTheFileReplacedOrRefused) {
  const std::string mine = local + "/mine.jpg", link = local + "/link.jpg", dangling = local + "/dangling.jpg";
  writeText(mine, "my own picture");
  std::filesystem::create_symlink("mine.jpg", link);
  std::filesystem::create_symlink("nowhere.jpg", dangling);
  expectRuns({
      {{"get", kCameraPicture, link}, kExitLocalFile, "exists (--force replaces it)"},
      {{"get", kCameraPicture, dangling},
       kExitLocalFile,
       "it is a symbolic link whose file cannot be reached: No such file or directory"},
      {{"--force", "get", kCameraPicture, dangling},
       kExitLocalFile,
       "it is a symbolic link whose file cannot be reached: No such file or directory"},
  });
  EXPECT_EQ(readFile(mine), "my own picture");
  expectRuns({{{"--force", "get", kCameraPicture, link}, kExitOK, "->"}});
  EXPECT_EQ(linkTarget(link), "mine.jpg") << "the link itself was replaced";
  EXPECT_EQ(linkTarget(dangling), "nowhere.jpg");
  EXPECT_EQ(readFile(mine), cardFile("DCIM\\100QUILL\\IMG_0001.JPG"));
  EXPECT_EQ(namesIn(local), (std::vector<std::string>{"dangling.jpg", "link.jpg", "mine.jpg"}));
}

TEST_F(HostLocalTargetsTest, ADeviceIsWrittenIntoAndStaysADevice) {
  // /dev/null needs no --force: nothing at the name is replaced.
  expectRuns({{{"get", kCameraPicture, "/dev/null"}, kExitOK, "-> /dev/null"}});
  EXPECT_EQ(typeOf("/dev/null"), mode_t(S_IFCHR));

  // With --force, devices of our own: the null and the always-full one.
  const std::string null = local + "/null", full = local + "/full";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "no devices can be made here (not root)";
  }
  int probe = ::open(full.c_str(), O_WRONLY | O_CLOEXEC);
  if (probe < 0) GTEST_SKIP() << "devices cannot be opened in " << local;
  ::close(probe);
  expectRuns({
      {{"--force", "get", kCameraPicture, null}, kExitOK, "->"},
      {{"--force", "get", kCameraPicture, full}, kExitLocalFile, "No space left on device"},
  });
  EXPECT_EQ(typeOf(null), mode_t(S_IFCHR));
  EXPECT_EQ(typeOf(full), mode_t(S_IFCHR));
  EXPECT_EQ(namesIn(local), (std::vector<std::string>{"full", "null"})) << "a temporary file stayed";
}

TEST_F(HostLocalTargetsTest, ANameTakenDuringTheDownloadIsNeitherReplacedNorNumbered) {
  putOnCard("DCIM\\100QUILL\\MVI_0001.MOV", std::vector<std::uint8_t>(16 << 20, 3));
  const std::string movie = local + "/movie.mov";
  // Once the camera's reads of the file begin, another program makes the
  // file; with --force, it makes a FIFO where the file was.
  struct Case {
    bool force;
    std::function<void()> meanwhile;
    const char* says;
    mode_t typeAfter;
  } cases[] = {
      {false, [&] { writeText(movie, "made meanwhile"); }, "was taken by another file during the download", S_IFREG},
      {true,
       [&] {
         std::filesystem::remove(movie);
         ::mkfifo(movie.c_str(), 0600);
       },
       "no longer a regular file", S_IFIFO},
  };
  for (LocalFileSystem kind : kLocalFileSystems) {
    SCOPED_TRACE(describe(kind));
    LocalFilesAsOn fileSystem(kind);
    for (const Case& c : cases) {
      std::filesystem::remove(movie);
      if (c.force) writeText(movie, "mine");
      camera->actAtRead({sim::compact::kMessageGetFile}, 2, c.meanwhile);
      std::vector<std::string> args = {"get", "A:\\DCIM\\100QUILL\\MVI_0001.MOV", movie};
      if (c.force) args.insert(args.begin(), "--force");
      int code = run(args);
      EXPECT_EQ(code, kExitLocalFile) << c.says << out << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_EQ(err.find("--force"), std::string::npos) << "--force offered where it would not help: " << err;
      EXPECT_EQ(typeOf(movie), c.typeAfter) << c.says;
      if (c.typeAfter == S_IFREG) {
        EXPECT_TRUE(readFile(movie) == "made meanwhile") << "the file made meanwhile was replaced";
      }
      EXPECT_EQ(namesIn(local), std::vector<std::string>{"movie.mov"}) << "another name was taken";
    }
  }
}

// On every kind of file system, each command leaves its file under its name
// and nothing else: no temporary name beside it (on NFS, where the new name
// is a second link of the temporary, that first link removed), no
// reservation, what was there before replaced or kept.
TEST_F(HostLocalTargetsTest, EachCommandLeavesOnlyItsFileOnEveryKindOfFileSystem) {
  const std::string picture = local + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool existing;  // a file of the name the download takes is there before
    std::size_t names;
  } cases[] = {
      {"get", {"get", kCameraPicture, picture}, false, 1},
      {"--force get over a file", {"--force", "get", kCameraPicture, picture}, true, 1},
      {"capture", {"capture", local}, false, 1},
      {"capture beside a file of the shot's name", {"capture", local}, true, 2},
  };
  for (LocalFileSystem kind : kLocalFileSystems) {
    LocalFilesAsOn fileSystem(kind);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + describe(kind));
      std::filesystem::remove_all(local);
      std::filesystem::create_directory(local);
      char shot[32];
      std::snprintf(shot, sizeof shot, "IMG_%04u.JPG", unsigned(camera->camera().releaseStatus().lastSequenceId + 1));
      if (c.existing) writeText(c.args[0] == "capture" ? local + "/" + shot : picture, "my own picture");
      EXPECT_EQ(run(c.args), kExitOK) << out << err;
      const std::vector<std::string> names = namesIn(local);
      EXPECT_EQ(names.size(), c.names) << testing::PrintToString(names);
      for (const std::string& name : names) {
        EXPECT_NE(name[0], '.') << "a temporary name stayed: " << name;
        const std::string bytes = readFile(local + "/" + name);
        EXPECT_TRUE(bytes == "my own picture" ? c.args[0] == "capture" : isWholeJpeg(bytes)) << name;
      }
    }
  }
}

TEST_F(HostLocalTargetsTest, AFileStreamOpenedForWritingStartsEmpty) {
  const std::string path = local + "/old.bin";
  writeText(path, std::string(1000, 'o'));
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    FileStream stream(fd, nullptr);
    ASSERT_EQ(stream.open(camlink::kStreamOpenWrite), 0);
    UInt32 size = 10;
    ASSERT_EQ(stream.write("0123456789", &size), 0);
    EXPECT_EQ(stream.close(), 0);
  }
  ::close(fd);
  EXPECT_EQ(readFile(path), "0123456789");
}

// The library may open an upload's stream anew: its reads then start from
// the file's first byte, and only what they take counts as sent, whatever
// the earlier opening read.
TEST_F(HostLocalTargetsTest, AFileStreamOpenedAgainReadsAndCountsFromTheStart) {
  std::string picture;
  for (int i = 0; i < 3000; ++i) picture += char('a' + i % 26);
  const std::string path = local + "/picture.jpg";
  writeText(path, picture);
  const struct {
    const char* what;
    UInt32 readFirst;
  } rows[] = {
      {"read whole, then again", UInt32(picture.size())},
      {"read in part, then whole", 1000},
      {"opened without a read, then read whole", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
      FileStream stream(fd, nullptr);
      ASSERT_EQ(stream.open(camlink::kStreamOpenRead), 0);
      std::string buffer(picture.size() + 1, '\0');
      UInt32 size = row.readFirst;
      stream.read(buffer.data(), &size);
      ASSERT_EQ(size, row.readFirst);
      ASSERT_EQ(stream.open(camlink::kStreamOpenRead), 0);
      size = UInt32(buffer.size());
      EXPECT_EQ(stream.read(buffer.data(), &size), kHostEndOfFile);
      EXPECT_EQ(buffer.substr(0, size), picture);
      EXPECT_EQ(stream.bytesRead(), picture.size());
    }
    ::close(fd);
  }
}

// A stopping signal cancels a transfer at its next progress call, but not
// at the library's last one, which comes once the data is all delivered:
// a download to standard output is then whole, whatever came after it.
TEST_F(HostLocalTargetsTest, ASignalCancelsAtAProgressCallButNotOnceAllIsDelivered) {
  struct Case {
    UInt16 percent;
    bool cancels;
  } cases[] = {{0, true}, {50, true}, {99, true}, {100, false}};
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    RunSignals signals;
    ASSERT_TRUE(raiseInThisProgram(SIGINT));
    ASSERT_TRUE(interrupted());
    for (const Case& c : cases) {
      FileStream stream(fd, nullptr);
      EXPECT_EQ(stream.progress(c.percent) != 0, c.cancels) << c.percent << "%";
      EXPECT_EQ(stream.cancelled(), c.cancels) << c.percent << "%";
    }
  }
  ::close(fd);
}

TEST_F(HostLocalTargetsTest, APutSourceThatIsNoRegularFileIsRefusedUnopened) {
  const std::string fifo = local + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nobody writes into the FIFO: opening it to read would wait for ever.
  std::future<int> code = std::async(std::launch::async, [&] {
    return run({"put", fifo, "A:\\DCIM\\100QUILL\\PIPE.JPG"});
  });
  EXPECT_EQ(testsupport::resultOf(code, "the put of a FIFO",
                                  [&] { ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)); }),
            kExitLocalFile);
  EXPECT_NE(err.find("not a file"), std::string::npos) << err;

  // A program waits to write into it: the host's opening it would let that
  // program through.
  std::atomic<bool> writerThrough{false};
  std::atomic<pid_t> writerThread{0};
  std::thread writer([&] {
    writerThread = ::gettid();
    ::close(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    writerThrough = true;
  });
  EXPECT_TRUE(testsupport::waitUntil("the writer waiting in its open", [&] { return waitsInOpen(writerThread); }));
  expectRuns({
      {{"put", fifo, "A:\\DCIM\\100QUILL\\PIPE.JPG"}, kExitLocalFile, "not a file"},
      {{"put", "/dev/zero", "A:\\DCIM\\100QUILL\\ZERO.JPG"}, kExitLocalFile, "not a file"},
  });
  EXPECT_FALSE(writerThrough) << "the host opened the FIFO";
  ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));  // lets the writer go
  writer.join();
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\PIPE.JPG"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\ZERO.JPG"));
}

void ignoreInterrupt(int) {}

TEST_F(HostLocalTargetsTest, CtrlCWhileAFifoHoldsTheRunUpEndsItWith130) {
  const std::string fifo = local + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A Ctrl-C between runs must not end the test program.
  auto previous = std::signal(SIGINT, ignoreInterrupt);
  // The FIFO has no reader yet (the open waits), then a reader that reads
  // nothing (the writes wait once the FIFO is full).
  for (bool stalledReader : {false, true}) {
    int reader = stalledReader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    // The run is on a thread of its own; the signal goes to the process, as
    // a terminal sends it, and the person presses again until the run ends.
    std::future<int> code = std::async(std::launch::async, [&] { return run({"get", kCameraPicture, fifo}); });
    if (stalledReader) {
      // A first block of the picture is in the FIFO: the next one cannot fit
      // (a FIFO holds 64 KiB), so its write waits.
      EXPECT_TRUE(testsupport::waitUntil("data in the FIFO", [&] {
        int held = 0;
        return ::ioctl(reader, FIONREAD, &held) == 0 && held > 0;
      }));
    }
    auto giveUp = std::chrono::steady_clock::now() + testsupport::kWaitBound;
    while (code.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < giveUp) {
      sendToThisProgram(SIGINT);
    }
    std::optional<FifoReader> release;
    if (code.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ADD_FAILURE() << "the run went on waiting for the FIFO " << stalledReader;
      release.emplace(fifo);
    }
    int exitCode = code.get();
    release.reset();
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(exitCode, kExitInterrupted) << stalledReader << out << err;
    EXPECT_NE(err.find("interrupted"), std::string::npos) << err;
    EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
  }
  std::signal(SIGINT, previous);
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"pipe"});
}

TEST_F(HostLocalTargetsTest, CtrlCAfterTheWorkIsInPlaceChangesNothing) {
  const std::string copy = local + "/copy.jpg";
  struct Case {
    std::vector<std::string> args;
    const char* saysDone;
  } cases[] = {
      {{"get", kCameraPicture, copy}, " -> "},
      {{"capture", local}, "saved as"},
      {{"put", copy, "A:\\DCIM\\100QUILL\\IMG_0070.JPG"}, " -> "},
      {{"mkdir", "A:\\DCIM\\170QUILL"}, "created"},
      {{"rm", "A:\\DCIM\\100QUILL\\IMG_0070.JPG"}, "deleted"},
  };
  for (const Case& c : cases) {
    // The person presses Ctrl-C as soon as the run says its work is done.
    bool pressed = false;
    WatchedOutput output([&](const std::string& written) {
      if (!pressed && written.find(c.saysDone) != std::string::npos) {
        pressed = true;
        raiseInThisProgram(SIGINT);
      }
    });
    WatchedOutput errors([](const std::string&) {});
    int code = runHost(c.args, output.file(), errors.file());
    EXPECT_TRUE(pressed) << c.args[0] << ": " << output.written() << errors.written();
    EXPECT_EQ(code, kExitOK) << c.args[0] << ": " << errors.written();
  }
  auto card = camera->camera().card(kSampleDrive);
  EXPECT_EQ(readFile(copy), cardFile("DCIM\\100QUILL\\IMG_0001.JPG"));
  EXPECT_EQ(namesIn(local).size(), 2u) << "the copy and the captured image";
  EXPECT_TRUE(card->findFolder("DCIM\\170QUILL"));
  EXPECT_FALSE(card->findFile("DCIM\\100QUILL\\IMG_0070.JPG"));
}

// A folder whose new entry cannot be flushed after the file took its name
// (its flush fails, or it could not be opened to be flushed: one this user
// may write in but not read, a run out of file descriptors): the file is
// there whole under it, and the run says that a crash could still lose the
// name, and fails.
TEST_F(HostLocalTargetsTest, AFolderThatCannotBeFlushedAfterTheNameIsSaidAndTheFileKept) {
  const std::string picture = local + "/picture.jpg";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool existing;      // a file of the target's name is there before
    const char* named;  // the file named, in `local`
  } cases[] = {
      {"get", {"get", kCameraPicture, picture}, false, "picture.jpg"},
      {"--force get over a file", {"--force", "get", kCameraPicture, picture}, true, "picture.jpg"},
      {"capture", {"capture", local}, false, nullptr},
  };
  const struct {
    int flushError;       // of the folder's fsync
    int openFolderError;  // of the folder's opening to be read
    const char* reason;
  } kUnflushed[] = {
      {EIO, 0, "Input/output error"},
      {0, EACCES, "Permission denied"},
      {0, EMFILE, "Too many open files"},
  };
  for (const auto& unflushed : kUnflushed) {
    for (LocalFileSystem kind : kLocalFileSystems) {
      LocalFilesAsOn fileSystem(kind, {{NamingCall::openFolder, unflushed.openFolderError}});
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + describe(kind) + ", " + unflushed.reason);
        std::filesystem::remove_all(local);
        std::filesystem::create_directory(local);
        if (c.existing) writeText(picture, "my own picture");
        int code = 0;
        {
          WatchedFlushes flushes(unflushed.flushError);
          code = run(c.args);
        }
        EXPECT_EQ(code, kExitLocalFile) << out << err;
        EXPECT_NE(
            err.find(std::string("has its name, but its folder could not be written to the disk: ") + unflushed.reason),
            std::string::npos)
            << err;
        const std::vector<std::string> names = namesIn(local);
        ASSERT_EQ(names.size(), 1u) << "a temporary file stayed, or none was named";
        if (c.named != nullptr) {
          EXPECT_EQ(names[0], c.named);
          EXPECT_TRUE(readFile(local + "/" + names[0]) == cardFile("DCIM\\100QUILL\\IMG_0001.JPG"))
              << "not the camera's file";
        } else {
          EXPECT_NE(err.find(names[0] + " has its name"), std::string::npos) << err;
          EXPECT_TRUE(isWholeJpeg(readFile(local + "/" + names[0])));
        }
      }
    }
  }
}

// A replacement whose rename fails (an immutable file at the name) drops
// the temporary name the file took for it: the file replaced stays as it
// was, and nothing else is left in the folder. A tour's picture and
// `--force get` alike.
TEST_F(HostLocalTargetsTest, AReplacementThatCannotTakeTheNameLeavesNoTemporaryName) {
  const std::string kept = local + "/kept.jpg";
  const std::vector<std::uint8_t> picture(100000, 7);
  struct Case {
    const char* what;
    std::function<bool(std::string*)> write;  // false with the reason
  } cases[] = {
      {"--force get",
       [&](std::string* reason) {
         bool done = run({"--force", "get", kCameraPicture, kept}) == kExitOK;
         *reason = err;
         return done;
       }},
      {"a tour's picture", [&](std::string* reason) { return writeWholeFile(kept, picture, reason); }},
  };
  for (LocalFileSystem kind : kLocalFileSystems) {
    LocalFilesAsOn fileSystem(kind);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + describe(kind));
      writeText(kept, "an older picture");
      if (!testsupport::setImmutable(kept, true)) {
        GTEST_SKIP() << "no file can be made immutable here (it takes root and a file system with the flag)";
      }
      std::string reason;
      bool written = c.write(&reason);
      testsupport::setImmutable(kept, false);
      EXPECT_FALSE(written);
      EXPECT_NE(reason.find("cannot write " + kept + ": Operation not permitted"), std::string::npos) << reason;
      EXPECT_EQ(readFile(kept), "an older picture");
      EXPECT_EQ(namesIn(local), std::vector<std::string>{"kept.jpg"}) << "a temporary name stayed";
    }
  }
}

// The instant a replacement has its temporary name: the file under it is
// whole and as private as the file it replaces, and a signal that would end
// the run by its default (one a person, a timer or a limit sends) is held
// back until the file has the name, so that nothing but SIGKILL or a crash
// leaves that name.
TEST_F(HostLocalTargetsTest, AReplacementsTemporaryNameHoldsTheWholeFileWithSignalsHeldBack) {
  const std::string mine = local + "/mine.jpg";
  writeText(mine, "my own picture");
  ::chmod(mine.c_str(), 0600);
  struct Seen {
    bool looked = false;
    std::string bytes;
    mode_t mode = 0;
    std::vector<int> notHeld;  // of the signals below
  } seen;
  // Signals whose default ends the run and that the host does not handle
  // itself: while the name is temporary, each is taken by a handler.
  const int endingSignals[] = {SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGRTMIN};
  lookWhileTemporarilyNamedForTests([&](const std::string& temporary) {
    seen.looked = true;
    seen.bytes = readFile(temporary);
    struct stat info {};
    ::stat(temporary.c_str(), &info);
    seen.mode = info.st_mode & 07777;
    for (int signal : endingSignals) {
      struct sigaction now {};
      sigaction(signal, nullptr, &now);
      if (now.sa_handler == SIG_DFL) seen.notHeld.push_back(signal);
    }
  });
  int code = run({"--force", "get", kCameraPicture, mine});
  lookWhileTemporarilyNamedForTests({});
  EXPECT_EQ(code, kExitOK) << err;
  ASSERT_TRUE(seen.looked) << "no temporary name was taken";
  EXPECT_TRUE(seen.bytes == cardFile("DCIM\\100QUILL\\IMG_0001.JPG")) << "not the whole file";
  EXPECT_EQ(seen.mode, mode_t(0600));
  EXPECT_EQ(seen.notHeld, std::vector<int>{}) << "signals that could end the run in that instant";
  EXPECT_TRUE(readFile(mine) == cardFile("DCIM\\100QUILL\\IMG_0001.JPG"));
  EXPECT_EQ(namesIn(local), std::vector<std::string>{"mine.jpg"});
  for (int signal : endingSignals) {
    struct sigaction after {};
    sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << signal << " still held back after the rename";
  }
}

// A signal held back in that instant still ends the run, once the file has
// its name: in a process of its own (the signal ends it), SIGUSR1 sent to
// it while the file has its temporary name, as a replacement does and as a
// new name reserved first on a file system without links does.
TEST_F(HostLocalTargetsTest, ASignalHeldBackWhileTheNameIsTemporaryEndsTheRunOnceItIsTaken) {
  const std::string mine = local + "/mine.txt";
  for (bool replacing : {true, false}) {
    SCOPED_TRACE(replacing ? "a replacement" : "a new name on a file system without links");
    std::filesystem::remove(mine);
    if (replacing) writeText(mine, "mine");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::optional<LocalFilesAsOn> fileSystem;
      if (!replacing) fileSystem.emplace(LocalFileSystem::withoutLinks);
      lookWhileTemporarilyNamedForTests([](const std::string&) { ::kill(::getpid(), SIGUSR1); });
      PendingFile file;
      const int folderFd = ::open(local.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      bool written = file.make(folderFd, "mine.txt") == 0 && ::write(file.fd(), "new", 3) == 3 && file.flush() == 0;
      if (written) (void)(replacing ? file.takeNameOver("mine.txt") : file.takeNewName("mine.txt"));
      ::_exit(written ? 0 : 1);  // not reached when the signal ends it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << "status " << status;
    EXPECT_EQ(readFile(mine), "new") << "the signal ended the run before the file took its name";
    EXPECT_EQ(namesIn(local), std::vector<std::string>{"mine.txt"}) << "the temporary name stayed";
  }
}

// Under a tight limit of open files (`ulimit -n`), in a process of its own
// with only standard input, output and error open: a file is refused
// before any data comes, or takes its name with its folder flushed after,
// or says that the folder was not; never named with nothing said of an
// unflushed folder.
TEST_F(HostLocalTargetsTest, UnderATightLimitOfOpenFilesTheFolderIsFlushedOrTheFailureSaid) {
  enum Outcome {
    kNamedAndFlushed,
    kRefusedForWantOfDescriptors,
    kNamedAndUnflushedSaid,
    kNamedAndUnflushedUnsaid,
    kFailedOtherwise,
  };
  bool folderFlushed = false;  // the child's own copy
  flushFilesWithForTests([&](int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) folderFlushed = true;
    return ::fsync(fd);
  });
  for (rlim_t free : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(free) + " free descriptors");
    std::filesystem::remove_all(local);
    std::filesystem::create_directory(local);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close_range(3, ~0U, 0);
      // The folder as the host holds it while it makes the file: the
      // descriptor it reached the name through.
      const int folderFd = ::open(local.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      struct rlimit limit = {4 + free, 4 + free};
      if (folderFd != 3 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(kFailedOtherwise);
      PendingFile file;
      if (int error = file.make(folderFd, "tight.txt")) {
        ::_exit(error == EMFILE ? kRefusedForWantOfDescriptors : kFailedOtherwise);
      }
      if (::write(file.fd(), "data", 4) != 4 || file.flush() != 0 || file.takeNewName("tight.txt") != 0) {
        ::_exit(kFailedOtherwise);
      }
      if (file.finish() != 0) ::_exit(kNamedAndUnflushedSaid);
      ::_exit(folderFlushed ? kNamedAndFlushed : kNamedAndUnflushedUnsaid);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    const int outcome = WEXITSTATUS(status);
    EXPECT_TRUE(outcome == kNamedAndFlushed || outcome == kRefusedForWantOfDescriptors ||
                outcome == kNamedAndUnflushedSaid)
        << "outcome " << outcome;
    if (outcome == kRefusedForWantOfDescriptors) {
      EXPECT_EQ(namesIn(local), std::vector<std::string>{}) << "a refused file left a name";
    } else if (outcome != kFailedOtherwise) {
      EXPECT_EQ(readFile(local + "/tight.txt"), "data");
      EXPECT_EQ(namesIn(local), std::vector<std::string>{"tight.txt"});
    }
  }
  flushFilesWithForTests({});
}

}  // namespace
}  // namespace qlltest
