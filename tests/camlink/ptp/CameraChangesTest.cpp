// What the path table makes of changes on the camera that the library did
// not see through: a change the camera carried out while it refused the
// table's rebuild after it, a part-sent object the camera dropped unasked,
// an announcement the camera refused after filing the object, and a print
// order whose folder the camera would not describe. The change answers what
// the camera answered to it; the table, read again, finds what the camera
// holds and answers "not found" (34) for what it no longer holds.
#include <cstring>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PTPCameraFixture.h"
#include "QLErrors.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPPathLookup.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

constexpr char kShotsFolder[] = "DCIM\\100XXXXX";
constexpr char kFirstShot[] = "A:\\DCIM\\100XXXXX\\IMG_0001.JPG";
constexpr char kSecondShot[] = "A:\\DCIM\\100XXXXX\\IMG_0002.JPG";
constexpr char kNotesPath[] = "A:\\DCIM\\100XXXXX\\NOTES.TXT";
constexpr char kLaterPath[] = "A:\\DCIM\\100XXXXX\\LATER.TXT";
// Uploads go in pieces of this size, one piece a call.
constexpr SInt32 kNotesPiece = 4096;
constexpr SInt32 kNotesBytes = 3 * kNotesPiece;

class PTPCameraChangesTest : public PTPCameraTest {
 public:
  // Card A with two shots and a MISC folder, on a camera that takes pieces
  // of kNotesPiece bytes and keeps a partial upload or drops it.
  void openWithShots(bool keepsPartialUploads = false) {
    SetSendMaxSize(model, kNotesPiece);
    PtpCamera& cam = plug();
    cam.addStorage(cardA());
    cam.addFile(cardA().id, std::string(kShotsFolder) + "\\IMG_0001.JPG", FileOf(10));
    cam.addFile(cardA().id, std::string(kShotsFolder) + "\\IMG_0002.JPG", FileOf(20));
    cam.addFolder(cardA().id, "MISC");
    cam.keepPartialUploads(keepsPartialUploads);
    ASSERT_EQ(open(), 0);
  }

  // One call of an upload of kNotesBytes to `path`, sending `bytes` from
  // `offset`: its status; *writtenBack the path the call left.
  SInt32 putPiece(const char* path, SInt32 offset, SInt32 bytes, std::string* writtenBack = nullptr) {
    char buffer[1024] = {};
    std::strcpy(buffer, path);
    SInt32 size = bytes;
    SInt32 status = APIPutFile(buffer, notes.data() + offset, 1, offset, &size, kNotesBytes);
    if (writtenBack) *writtenBack = buffer;
    return status;
  }

  // The next `code` operation's response answers busy, the camera having
  // done the operation or not.
  void answerBusyTo(UInt16 code) {
    ContainerFault busy = ContainerFault::onResponse(code);
    busy.codeAs = kRspDeviceBusy;
    camera().addFault(busy);
  }

  // The camera's own answer to whether it holds `path`.
  bool cameraHolds(const std::string& path) {
    for (const ObjectRecord& object : camera().objects()) {
      if (CameraPath(camera(), object.handle) == path) return true;
    }
    return false;
  }

  // The table answers for `path` as the camera holds it: its size, read,
  // when it does; "not found" (34) to size, read and delete when it does
  // not.
  void expectTableAnswersAsTheCameraHolds(const std::string& path) {
    SCOPED_TRACE(path);
    SInt32 size = -1;
    if (cameraHolds(path)) {
      EXPECT_EQ(APIGetFileSize(path.c_str(), &size), 0);
      return;
    }
    EXPECT_EQ(APIGetFileSize(path.c_str(), &size), kPTPPathNotFound);
    std::vector<UInt8> block(64);
    SInt32 length = SInt32(block.size()), total = 0, offset = 0;
    EXPECT_EQ(PTP_GetFile(path.c_str(), block.data(), &length, &total, &offset, 0), kPTPPathNotFound);
    EXPECT_EQ(PTP_DeleteFile(path.c_str()), kPTPPathNotFound);
  }

  const std::vector<UInt8> notes = Pattern(kNotesBytes, 6);
};

// The change is made; only the rebuild after it meets a busy camera.
struct RefusedRebuild {
  const char* what;
  std::function<SInt32(PTPCameraChangesTest&, std::string* writtenBack)> change;
  const char* changedPath;  // what the change made or removed
  bool madeIt;              // the camera holds changedPath after the change
};

void PrintTo(const RefusedRebuild& row, std::ostream* out) { *out << row.what; }

class PTPRefusedRebuildTest : public PTPCameraChangesTest, public ::testing::WithParamInterface<RefusedRebuild> {};

TEST_P(PTPRefusedRebuildTest, AnswersWhatTheCameraAnsweredToTheChange) {
  const RefusedRebuild& row = GetParam();
  openWithShots();
  answerBusyTo(kOpGetObjectHandles);
  std::string writtenBack = "untouched";
  EXPECT_EQ(row.change(*this, &writtenBack), 0);
  EXPECT_EQ(cameraHolds(row.changedPath), row.madeIt);
  // An upload whose path the table could not tell leaves none.
  if (std::string(row.what) == "Upload") {
    EXPECT_EQ(writtenBack, "");
  }
  // The table is read again: it answers for every path as the camera holds it.
  for (const std::string& path : {std::string(row.changedPath), std::string(kFirstShot), std::string(kSecondShot)})
    expectTableAnswersAsTheCameraHolds(path);
  if (row.madeIt) {
    FoundPath found;
    EXPECT_EQ(LookUpPath(&gPTPBlock, row.changedPath, false, found), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PTPRefusedRebuildTest,
    ::testing::Values(
        RefusedRebuild{"Delete", [](PTPCameraChangesTest&, std::string*) { return PTP_DeleteFile(kSecondShot); },
                       kSecondShot, false},
        RefusedRebuild{"RemoveFolder",
                       [](PTPCameraChangesTest&, std::string*) { return PTP_RemoveDirectory("A:\\MISC"); }, "A:\\MISC",
                       false},
        RefusedRebuild{"NewFolder",
                       [](PTPCameraChangesTest&, std::string*) { return PTP_CreateDirectory("A:\\DCIM\\NEWDIR"); },
                       "A:\\DCIM\\NEWDIR", true},
        RefusedRebuild{"Upload",
                       [](PTPCameraChangesTest& t, std::string* writtenBack) {
                         return t.putPiece(kNotesPath, 0, kNotesBytes, writtenBack);
                       },
                       kNotesPath, true},
        RefusedRebuild{"Format",
                       [](PTPCameraChangesTest&, std::string*) { return APIFormatDisk("CARD", "A:", nullptr, 0); },
                       kFirstShot, false}),
    [](const ::testing::TestParamInfo<RefusedRebuild>& info) { return std::string(info.param.what); });

// A part-sent object whose deletion the camera refused: a camera that keeps
// no partial upload drops it when the next object is announced, and the
// table then answers "not found" for it, also when that next upload fails
// too; a camera that keeps it has it found, to be taken off.
class PTPUndeletedPartTest : public PTPCameraChangesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PTPUndeletedPartTest, IsFoundOnlyWhileTheCameraHoldsIt) {
  const bool keeps = GetParam();
  openWithShots(keeps);
  ASSERT_EQ(putPiece(kNotesPath, 0, kNotesPiece), 0);
  // The second piece, then the deletion of the part-sent object, refused.
  camera().answerNextOperations(2, kRspGeneralError);
  EXPECT_EQ(putPiece(kNotesPath, kNotesPiece, kNotesPiece), SInt32(kQLCameraGeneralError));
  ASSERT_TRUE(cameraHolds(kNotesPath));
  expectTableAnswersAsTheCameraHolds(kNotesPath);

  // The next upload is announced (a camera that keeps no partial upload
  // drops the first now), and fails too; its own object is deleted.
  ASSERT_EQ(putPiece(kLaterPath, 0, kNotesPiece), 0);
  camera().answerNextOperations(1, kRspGeneralError);
  EXPECT_EQ(putPiece(kLaterPath, kNotesPiece, kNotesPiece), SInt32(kQLCameraGeneralError));
  EXPECT_EQ(cameraHolds(kNotesPath), keeps);
  EXPECT_FALSE(cameraHolds(kLaterPath));
  for (const char* path : {kNotesPath, kLaterPath, kFirstShot, kSecondShot}) expectTableAnswersAsTheCameraHolds(path);
  if (keeps) {
    EXPECT_EQ(PTP_DeleteFile(kNotesPath), 0);
    EXPECT_FALSE(cameraHolds(kNotesPath));
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, PTPUndeletedPartTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "KeepsPartialUploads" : "DropsPartialUploads");
                         });

// An announcement the camera answers busy after filing the object: the
// table is read again, so that the object is found where the camera holds
// it and can be taken off; the next upload of the name then lands whole.
TEST_F(PTPCameraChangesTest, AnObjectFiledUnderARefusedAnnouncementIsFound) {
  openWithShots(true);
  answerBusyTo(kOpSendObjectInfo);
  EXPECT_EQ(putPiece(kNotesPath, 0, kNotesPiece), SInt32(kQLCameraBusy));
  ASSERT_TRUE(cameraHolds(kNotesPath));
  expectTableAnswersAsTheCameraHolds(kNotesPath);
  ASSERT_EQ(PTP_DeleteFile(kNotesPath), 0);
  EXPECT_FALSE(cameraHolds(kNotesPath));
  std::string writtenBack;
  for (SInt32 offset = 0; offset < kNotesBytes; offset += kNotesPiece)
    ASSERT_EQ(putPiece(kNotesPath, offset, kNotesPiece, &writtenBack), 0) << offset;
  EXPECT_EQ(writtenBack, kNotesPath);
  EXPECT_EQ(*camera().findObject(cardA().id, std::string(kShotsFolder) + "\\NOTES.TXT")->bytes(), notes);
}

// A print order sent to MISC while the camera will not describe the folder
// ends with the camera's answer: nothing is filed at the card's top, and
// once the camera answers, the order lands in MISC.
TEST_F(PTPCameraChangesTest, APrintOrderWhoseFolderTheCameraWillNotDescribeEndsWithItsAnswer) {
  openWithShots();
  std::set<std::string> top;
  for (const ObjectRecord& object : camera().objects())
    if (object.parent == 0) top.insert(object.name);
  camera().answerNextOperations(1, kRspDeviceBusy);
  EXPECT_EQ(putPiece("A:\\MISC\\ORDER.MRK", 0, kNotesPiece), SInt32(kQLCameraBusy));
  for (const ObjectRecord& object : camera().objects()) {
    if (object.parent == 0) {
      EXPECT_EQ(top.count(object.name), 1u) << object.name << " filed at the card's top";
    }
  }
  EXPECT_FALSE(cameraHolds("A:\\MISC\\ORDER.MRK"));

  std::string writtenBack;
  for (SInt32 offset = 0; offset < kNotesBytes; offset += kNotesPiece)
    ASSERT_EQ(putPiece("A:\\MISC\\ORDER.MRK", offset, kNotesPiece, &writtenBack), 0) << offset;
  EXPECT_EQ(writtenBack, "A:\\MISC\\ORDER.MRK");
  EXPECT_TRUE(cameraHolds("A:\\MISC\\ORDER.MRK"));
}

}  // namespace
}  // namespace camlink::test
