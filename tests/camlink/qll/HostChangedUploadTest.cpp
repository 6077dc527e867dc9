// put of a local file that changes while it is sent: cut short, grown or
// written over in place (its size kept, its time within the same second)
// once the camera took the first block. The camera got something other
// than the file, so the run fails (exit 5) saying what was sent of what,
// the upload is taken off the card again and, with --force, the run says
// that the file it replaced is gone. The card is looked at through the
// emulated cameras.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <optional>

#include "CardFolders.h"
#include "HostFixture.h"
#include "QllFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"
#include "sim/ptp/PtpCodes.h"

namespace qlltest {
namespace {

using namespace sim::host;

// The upload block of a USB camera, and of a reflex driver for a path on
// card A: (a base less the path's first byte).
constexpr std::size_t kUsbBlockBytes = 0xFE00;
constexpr std::size_t kReflexBlockBytes = 30695 - 'A';
// The local file: three blocks and a bit, whatever the camera's block.
constexpr std::size_t kFileBytes = 3 * kUsbBlockBytes + 700;
constexpr std::size_t kGrownBytes = 1000;

// A camera under test: its folder, its upload block, how to put a picture
// into the folder (a file that --force replaces), and how to run an action
// at the moment it has taken an upload's first block (the host has read
// that block of the file and no more, and waits for the camera).
struct CameraUnderTest {
  const char* what;
  FolderView view;
  std::string folder;  // "A:\DCIM\100QUILL"
  std::size_t blockBytes;
  // Whether the camera keeps the blocks of an upload cut short (a PTP camera
  // keeps no object whose data did not all come).
  bool keepsPart;
  std::function<void(const std::string& name)> addPicture;
  std::function<void(std::function<void()>)> onFirstBlock;
};
const std::vector<std::uint8_t> kPicture = {'o', 'l', 'd'};

void cutTo(const std::string& local, std::size_t size) { ASSERT_EQ(::truncate(local.c_str(), off_t(size)), 0); }

// What a program saving over the file does to the part not sent yet.
void writeOver(const std::string& local) {
  int fd = ::open(local.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::pwrite(fd, "new", 3, off_t(kFileBytes - 3)), 3);
  ::close(fd);
}

// The second the local file was last written in, long ago: a write during
// the run gives it another time, whatever the clock says.
constexpr std::time_t kWrittenAt = 1'000'000'000;

// Gives the local file the modification time kWrittenAt and `nanoseconds`.
void setWrittenAt(const std::string& local, long nanoseconds) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {kWrittenAt, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, local.c_str(), times, 0), 0);
  struct stat now {};
  ASSERT_EQ(::stat(local.c_str(), &now), 0);
  ASSERT_EQ(now.st_mtim.tv_nsec, nanoseconds) << "the file system keeps no nanoseconds";
}

// How the file changes once the first block is sent (given the block's
// size), and what of it the host sent then.
struct Change {
  const char* what;
  bool cut;
  std::function<void(const std::string& local, std::size_t blockBytes)> apply;
  std::function<std::size_t(std::size_t blockBytes)> sent;
};

const Change kChanges[] = {
    {"cut to nothing", true, [](const std::string& local, std::size_t) { cutTo(local, 0); },
     [](std::size_t block) { return block; }},
    {"cut to the block sent", true, [](const std::string& local, std::size_t block) { cutTo(local, block); },
     [](std::size_t block) { return block; }},
    {"cut in the middle of the next block", true,
     [](const std::string& local, std::size_t block) { cutTo(local, block + block / 2); },
     [](std::size_t block) { return block + block / 2; }},
    {"grown", false, [](const std::string& local, std::size_t) { cutTo(local, kFileBytes + kGrownBytes); },
     [](std::size_t) { return kFileBytes; }},
    {"written over in place, its size kept", false, [](const std::string& local, std::size_t) { writeOver(local); },
     [](std::size_t) { return kFileBytes; }},
    // A save within the second of the last one: only the time's fraction
    // of a second tells the two apart.
    {"written over in place within the second of its last write, its size kept", false,
     [](const std::string& local, std::size_t) {
       writeOver(local);
       setWrittenAt(local, 700'000'000);
     },
     [](std::size_t) { return kFileBytes; }},
};

class HostChangedUploadTest : public HostTest {
 protected:
  // Runs put and --force put (over the folder's IMG_0001.JPG) of a file
  // changed as each of kChanges says, and looks at the card after each.
  void expectRemovedEveryTime(const CameraUnderTest& target) {
    const std::string local = folder + "/movie.mov";
    for (const Change& change : kChanges) {
      for (bool force : {false, true}) {
        SCOPED_TRACE(std::string(target.what) + ", " + change.what + (force ? ", --force" : ""));
        const std::string name = force ? "IMG_0001.JPG" : "NEW.MOV";
        writeText(local, std::string(kFileBytes, 'm'));
        setWrittenAt(local, 200'000'000);
        if (force && target.view.files().count(name) == 0) target.addPicture(name);
        FolderFiles expected = target.view.files();
        ASSERT_EQ(expected.count(name), force ? 1u : 0u);
        expected.erase(name);
        target.onFirstBlock([&] { change.apply(local, target.blockBytes); });
        std::vector<std::string> args = target.view.options;
        if (force) args.push_back("--force");
        const std::string path = target.folder + "\\" + name;
        args.insert(args.end(), {"put", local, path});

        EXPECT_EQ(run(args), kExitLocalFile) << out << err;
        EXPECT_EQ(out.find("->"), std::string::npos) << out;
        std::string sent =
            "sent " + std::to_string(change.sent(target.blockBytes)) + " of " + std::to_string(kFileBytes) + " bytes";
        EXPECT_NE(err.find(local + " changed while it was sent (" + sent), std::string::npos) << err;
        bool leftNothing = change.cut && !target.keepsPart;
        EXPECT_NE(err.find(leftNothing ? ": nothing of it is on the camera" : path + " removed from the camera"),
                  std::string::npos)
            << err;
        if (force) {
          EXPECT_NE(err.find("the file " + path + " held is gone"), std::string::npos) << err;
        }
        EXPECT_EQ(target.view.files(), expected);
      }
    }
  }
};

TEST_F(HostChangedUploadTest, ACompactCameraKeepsNoUploadOfAFileChangedWhileSent) {
  recordFromNow(*camera);
  expectRemovedEveryTime({"compact", compactFolder(camera), kSampleFolder, kUsbBlockBytes, true,
                          [this](const std::string& name) { putOnCard("DCIM\\100QUILL\\" + name, kPicture); },
                          [this](std::function<void()> action) {
                            camera->camera().clearReceived();
                            camera->watchReads([this, action, done = false]() mutable {
                              if (done || commandsReceived(*camera, sim::compact::kMessagePutFile) == 0) return;
                              done = true;
                              action();
                            });
                          }});
}

TEST_F(HostChangedUploadTest, APtpCameraKeepsNoUploadOfAFileChangedWhileSent) {
  auto ptp = makeSamplePtpCamera();
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  expectRemovedEveryTime({"PTP", ptpFolder(ptp), kSamplePtpFolder, kUsbBlockBytes, false,
                          [ptp](const std::string& name) {
                            sim::ptp::FileSpec picture;
                            picture.data = kPicture;
                            ptp->camera().addFile(sim::ptp::StorageSpec{}.id, "DCIM\\100VOREL\\" + name, picture);
                          },
                          [ptp](std::function<void()> action) {
                            ptp->camera().clearReceived();
                            ptp->watchReads([device = ptp.get(), action, done = false]() mutable {
                              if (done) return;
                              for (const sim::ptp::Transaction& t : device->camera().transactions()) {
                                done = done || t.code == sim::ptp::kOpSendPartialObject;
                              }
                              if (done) action();
                            });
                          }});
}

TEST_F(HostChangedUploadTest, AReflexCameraKeepsNoUploadOfAFileChangedWhileSent) {
  sim::reflex::Camera reflex = sim::reflex::makeCamera(0xA001, "Vorel Orva W12");
  sim::reflex::plug(sim::reflex::Driver::kUSB, reflex);
  expectRemovedEveryTime(
      {"reflex", reflexFolder(), "A:\\DCIM\\100REFLX", kReflexBlockBytes, true,
       [](const std::string& name) {
         sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files["DCIM\\100REFLX\\" + name] = kPicture;
       },
       [](std::function<void()> action) { sim::reflex::beforeNext(sim::reflex::Driver::kUSB, "putFile", action); }});
}

TEST_F(HostChangedUploadTest, AFileCutAndPutBackAsItWasIsNotTakenForWhole) {
  // A program that rewrites a file and gives it back its size and time: the
  // host's reads met the end of the file all the same.
  sim::reflex::plug(sim::reflex::Driver::kUSB, sim::reflex::makeCamera(0xA001, "Vorel Orva W12"));
  FolderView view = reflexFolder();
  FolderFiles before = view.files();
  const std::string local = folder + "/movie.mov";
  writeText(local, std::string(kFileBytes, 'm'));
  struct stat was {};
  ASSERT_EQ(::stat(local.c_str(), &was), 0);
  const std::size_t cut = kReflexBlockBytes + kReflexBlockBytes / 2;
  sim::reflex::beforeNext(sim::reflex::Driver::kUSB, "putFile", [&] {
    ASSERT_EQ(::truncate(local.c_str(), off_t(cut)), 0);
    // The second block, short, is on its way: the file is put back.
    sim::reflex::beforeNext(sim::reflex::Driver::kUSB, "putFile", [&] {
      ASSERT_EQ(::truncate(local.c_str(), off_t(kFileBytes)), 0);
      const struct timespec times[2] = {was.st_atim, was.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, local.c_str(), times, 0), 0);
    });
  });
  EXPECT_EQ(run({"--camera", "2", "put", local, "A:\\DCIM\\100REFLX\\NEW.MOV"}), kExitLocalFile) << out << err;
  EXPECT_NE(err.find("sent " + std::to_string(cut) + " of " + std::to_string(kFileBytes) + " bytes"), std::string::npos)
      << err;
  EXPECT_EQ(view.files(), before);
}

}  // namespace
}  // namespace qlltest
