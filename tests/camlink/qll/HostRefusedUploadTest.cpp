// put that the camera refuses part-way: its card fills under the upload,
// or it answers an error once it took the first block. What a camera kept
// of the upload is not the file: the run fails (exit 1), takes it off the
// card as an interrupted upload is taken off and, with --force, says that
// the file it replaced is gone. The card is looked at through the emulated
// cameras.
#include <functional>

#include "CardFolders.h"
#include "HostFixture.h"
#include "QllFixture.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"
#include "sim/ptp/PtpCodes.h"

namespace qlltest {
namespace {

using namespace sim::host;

// Three blocks and a bit of any of the cameras: the refusal comes with a
// block that is neither the first nor the last.
constexpr std::size_t kMovieBytes = 3 * 0xFE00 + 700;
const std::vector<std::uint8_t> kOldPicture = {'o', 'l', 'd'};

// A camera that refuses an upload part-way: its folder, how to put a
// picture there (the file --force replaces), how to make it refuse once it
// took the upload's first block, and what it keeps of a refused upload.
struct RefusingCamera {
  const char* what;
  FolderView view;
  std::string folder;
  std::function<void(const std::string& name)> addPicture;
  std::function<void()> refuseAfterFirstBlock;
  // The camera kept part of the upload, which the run removes; else nothing
  // of it is on the camera when the run looks (the library deletes a PTP
  // camera's object whose last piece was refused).
  bool keepsPart;
};

class HostRefusedUploadTest : public HostTest {
 protected:
  // put of a new name and --force put over a picture, each refused part-way.
  void expectNothingKept(const RefusingCamera& target) {
    const std::string local = folder + "/movie.mov";
    writeText(local, std::string(kMovieBytes, 'm'));
    for (bool force : {false, true}) {
      SCOPED_TRACE(std::string(target.what) + (force ? ", --force" : ""));
      const std::string name = force ? "IMG_0001.JPG" : "NEW.MOV";
      if (force && target.view.files().count(name) == 0) target.addPicture(name);
      FolderFiles expected = target.view.files();
      ASSERT_EQ(expected.count(name), force ? 1u : 0u);
      expected.erase(name);
      target.refuseAfterFirstBlock();
      std::vector<std::string> args = target.view.options;
      if (force) args.push_back("--force");
      const std::string path = target.folder + "\\" + name;
      args.insert(args.end(), {"put", local, path});

      EXPECT_EQ(run(args), kExitCameraFailed) << out << err;
      EXPECT_EQ(out.find("->"), std::string::npos) << out;
      // What the camera holds of the upload is said, and that it is gone.
      const std::string said =
          target.keepsPart ? path + " removed from the camera" : ": nothing of it is on the camera";
      EXPECT_NE(err.find(said), std::string::npos) << err;
      EXPECT_EQ(err.find("could not be removed"), std::string::npos) << err;
      if (force) {
        EXPECT_NE(err.find("the file " + path + " held is gone"), std::string::npos) << err;
      }
      EXPECT_EQ(target.view.files(), expected);
    }
  }

  // Runs `action` once, as the host waits for the camera's answer to its
  // first upload block.
  void onFirstCompactBlock(std::function<void()> action) {
    recordFromNow(*camera);
    camera->watchReads([this, action, done = false]() mutable {
      if (done || commandsReceived(*camera, sim::compact::kMessagePutFile) == 0) return;
      done = true;
      action();
    });
  }

  // A PTP camera that answers an error to the upload's pieces after the
  // first, and that keeps a partial upload or drops it.
  void expectPtpCameraKeepsNothing(const char* what, bool keepsPartialUploads) {
    auto ptp = makeSamplePtpCamera();
    ptp->camera().keepPartialUploads(keepsPartialUploads);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
    expectNothingKept({what, ptpFolder(ptp), kSamplePtpFolder,
                       [ptp](const std::string& name) {
                         sim::ptp::FileSpec picture;
                         picture.data = kOldPicture;
                         ptp->camera().addFile(sim::ptp::StorageSpec{}.id, "DCIM\\100VOREL\\" + name, picture);
                       },
                       [ptp] {
                         ptp->camera().clearReceived();
                         ptp->watchReads([device = ptp.get(), done = false]() mutable {
                           if (done) return;
                           for (const sim::ptp::Transaction& t : device->camera().transactions()) {
                             done = done || t.code == sim::ptp::kOpSendPartialObject;
                           }
                           if (!done) return;
                           sim::ptp::ContainerFault fault =
                               sim::ptp::ContainerFault::onResponse(sim::ptp::kOpSendPartialObject);
                           fault.codeAs = sim::ptp::kRspGeneralError;
                           device->camera().addFault(fault);
                         });
                       },
                       false});
  }

  int fillers = 0;
};

TEST_F(HostRefusedUploadTest, ACompactCardThatFillsUnderTheUploadKeepsNothingOfIt) {
  expectNothingKept({"compact, card filled", compactFolder(camera), kSampleFolder,
                     [this](const std::string& name) { putOnCard("DCIM\\100QUILL\\" + name, kOldPicture); },
                     [this] {
                       onFirstCompactBlock([this] {
                         // Another writer takes what is left of the card.
                         auto freeBytes = std::size_t(camera->camera().card(kSampleDrive)->freeBytes());
                         putOnCard("FILLER" + std::to_string(++fillers), std::vector<std::uint8_t>(freeBytes, 'f'));
                       });
                     },
                     true});
}

TEST_F(HostRefusedUploadTest, ACompactCameraThatFailsPartWayKeepsNothingOfTheUpload) {
  expectNothingKept({"compact, error", compactFolder(camera), kSampleFolder,
                     [this](const std::string& name) { putOnCard("DCIM\\100QUILL\\" + name, kOldPicture); },
                     [this] {
                       onFirstCompactBlock([this] {
                         // The next block's announcement and data are each answered so.
                         for (int reply = 0; reply < 2; ++reply) {
                           camera->camera().addReplyFault(sim::compact::ReplyFault::statusStatedAs(0x81));
                         }
                       });
                     },
                     true});
}

TEST_F(HostRefusedUploadTest, APtpCameraThatFailsPartWayKeepsNothingOfTheUpload) {
  expectPtpCameraKeepsNothing("PTP", false);
}

TEST_F(HostRefusedUploadTest, APtpCameraThatWouldKeepAPartialUploadKeepsNothingOfIt) {
  expectPtpCameraKeepsNothing("PTP, keeps partial uploads", true);
}

TEST_F(HostRefusedUploadTest, AReflexCardThatFillsUnderTheUploadKeepsNothingOfIt) {
  sim::reflex::plug(sim::reflex::Driver::kUSB, sim::reflex::makeCamera(0xA001, "Vorel Orva W12"));
  expectNothingKept({"reflex", reflexFolder(), "A:\\DCIM\\100REFLX",
                     [](const std::string& name) {
                       sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files["DCIM\\100REFLX\\" + name] =
                           kOldPicture;
                     },
                     [] {
                       sim::reflex::failNext(sim::reflex::Driver::kUSB, "putFile", {0, sim::reflex::kDrvCardFull});
                     },
                     true});
}

}  // namespace
}  // namespace qlltest
