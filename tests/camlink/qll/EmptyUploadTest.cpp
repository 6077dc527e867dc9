// An upload of no bytes: no camera would be left holding the file asked
// for, so the library refuses it before it reads the stream or asks the
// camera anything, on every kind of camera and through every upload call.
#include <algorithm>
#include <functional>

#include "QllFixture.h"
#include "sim/compact/Protocol.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/VirtualPtpCamera.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// One upload call of the qll interface: (connH, path, stream, returned path).
using UploadCall = std::function<qlError(QllLibrary&, UInt32, const char*, qllStream*, char*)>;
struct UploadForm {
  const char* what;
  UploadCall call;
};
const UploadForm kUploadForms[] = {
    {"qllPutFileReq",
     [](QllLibrary& qll, UInt32 connH, const char* path, qllStream* stream, char* returned) {
       return qll.qllPutFileReq(connH, path, stream, returned);
     }},
    {"qllPutFile",
     [](QllLibrary& qll, UInt32 connH, const char* path, qllStream* stream, char*) {
       return qll.qllPutFile(connH, path, stream);
     }},
    {"qllPutFileEx",
     [](QllLibrary& qll, UInt32 connH, const char* path, qllStream* stream, char*) {
       return qll.qllPutFileEx(connH, path, 1, 0, stream);
     }},
};

class EmptyUploadTest : public QllTest {
 protected:
  // Runs `form` with an empty stream to `path` and checks the answer: the
  // library's refusal, no read of the stream, no path written back.
  void expectRefused(const UploadForm& form, UInt32 connH, const char* path) {
    RecordingStream stream;
    qllStream record = stream.record();
    char returned[camlink::kQllReturnedPathBytes] = {};
    EXPECT_EQ(form.call(qll, connH, path, &record, returned), camlink::kQLBadArgument) << form.what;
    EXPECT_TRUE(stream.readSizes.empty()) << form.what;
    EXPECT_EQ(returned[0], '\0') << form.what;
  }
};

TEST_F(EmptyUploadTest, ACompactCameraIsAskedNothing) {
  constexpr const char* kEmpty = "A:\\DCIM\\100QUILL\\EMPTY.JPG";
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  recordFromNow(*compact);
  for (const UploadForm& form : kUploadForms) expectRefused(form, connH, kEmpty);
  EXPECT_EQ(commandsReceived(*compact, sim::compact::kMessagePutFile), 0u);
  EXPECT_EQ(commandsReceived(*compact, sim::compact::kMessageGetDriveFreeSpace), 0u);
  EXPECT_FALSE(compact->camera().card(sim::host::kSampleDrive)->findFile("DCIM\\100QUILL\\EMPTY.JPG"));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(EmptyUploadTest, AReflexDriverIsHandedNoBlock) {
  plugReflexCameras();
  for (UInt16 type : kReflexTypes) {
    UInt32 connH = open(type);
    // qllPutFile takes compact cameras only; the other two reach the driver.
    expectRefused(kUploadForms[0], connH, "A:\\DCIM\\100REFLX\\EMPTY.JPG");
    expectRefused(kUploadForms[2], connH, "A:\\DCIM\\100REFLX\\EMPTY.JPG");
    std::vector<std::string> calls = sim::reflex::callNames(kDriverOfType(type));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "putFile"), 0) << type;
    EXPECT_FALSE(sim::reflex::camera(kDriverOfType(type), 0).volumes[0].files.count("DCIM\\100REFLX\\EMPTY.JPG"));
    EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
  }
}

TEST_F(EmptyUploadTest, APtpCameraIsSentNoObject) {
  auto ptp = sim::host::makeSamplePtpCamera();
  UInt32 connH = openPtp(ptp);
  ASSERT_NE(connH, 0u);
  ptp->camera().setRecording(true);
  ptp->camera().clearReceived();
  expectRefused(kUploadForms[0], connH, "A:\\DCIM\\100VOREL\\EMPTY.JPG");
  for (const sim::ptp::Transaction& transaction : ptp->camera().transactions()) {
    EXPECT_NE(transaction.code, sim::ptp::kOpSendObjectInfo);
  }
  EXPECT_FALSE(ptp->camera().findObject(sim::ptp::StorageSpec{}.id, "DCIM\\100VOREL\\EMPTY.JPG"));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
