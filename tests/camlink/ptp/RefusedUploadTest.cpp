// Uploads that end before their last piece, through the remote-API layer's
// PTP column: a piece the camera refuses, a file that shrinks, a folder the
// camera refuses, a stream that ends early. The caller gets the camera's
// answer, the camera holds nothing of the upload (also a camera that would
// keep a partial object), the path table agrees with what the camera holds,
// and the next upload of the name lands whole. A camera busy for a spell
// that also refuses the deletion and the table's rebuild.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PTPCameraFixture.h"
#include "QLErrors.h"
#include "ptp/PTPFileOperations.h"
#include "ptp/PTPPathLookup.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

constexpr char kUploadFolder[] = "DCIM\\100XXXXX";
constexpr char kUploadPath[] = "A:\\DCIM\\100XXXXX\\NOTES.TXT";
constexpr char kPicturePath[] = "A:\\DCIM\\100XXXXX\\IMG_0001.JPG";
constexpr size_t kPictureBytes = 10;
// The upload goes in three calls of one piece each: first, middle, last.
constexpr SInt32 kPiece = 5120;
constexpr SInt32 kCalls[] = {kPiece, kPiece, 1760};
constexpr SInt32 kUploadBytes = 2 * kPiece + 1760;

class PTPRefusedUploadTest : public PTPCameraTest {
 protected:
  // Card A with a picture in the upload's folder, on a camera that takes
  // pieces of kPiece bytes and keeps a partial upload or drops it.
  void openWithPicture(bool keepsPartialUploads) {
    SetSendMaxSize(model, kPiece);
    PtpCamera& cam = plug();
    cam.addStorage(cardA());
    cam.addFile(cardA().id, std::string(kUploadFolder) + "\\IMG_0001.JPG", FileOf(kPictureBytes));
    cam.keepPartialUploads(keepsPartialUploads);
    ASSERT_EQ(open(), 0);
  }

  // One call of the upload of `file` to kUploadPath: its status.
  SInt32 put(size_t call, SInt32 fileSize = kUploadBytes) {
    SInt32 offset = 0;
    for (size_t before = 0; before < call; ++before) offset += kCalls[before];
    char path[1024] = {};
    std::strcpy(path, kUploadPath);
    SInt32 size = kCalls[call];
    return APIPutFile(path, file.data() + offset, 1, offset, &size, fileSize);
  }

  // The calls before `refused` go through; the camera answers `answer` to
  // that one's piece, having taken it or not, and refuses the `alsoRefused`
  // operations after it with the same answer.
  SInt32 putRefusedAt(size_t refused, UInt16 answer, bool tookThePiece, size_t alsoRefused = 0) {
    for (size_t call = 0; call < refused; ++call) EXPECT_EQ(put(call), 0) << "call " << call;
    if (tookThePiece) {
      ContainerFault refusal = ContainerFault::onResponse(kOpSendPartialObject);
      refusal.codeAs = answer;
      camera().addFault(refusal);
    }
    // The first call's first operation is the announcement, not the piece.
    if (!tookThePiece || alsoRefused > 0) camera().answerNextOperations((tookThePiece ? 0 : 1) + alsoRefused, answer);
    return put(refused);
  }

  // The upload whole, in one call, to `target`: its status, the path written
  // back.
  SInt32 putWhole(std::string* writtenBack, const char* target = kUploadPath) {
    char path[1024] = {};
    std::strcpy(path, target);
    SInt32 size = kUploadBytes;
    SInt32 status = APIPutFile(path, file.data(), 1, 0, &size, kUploadBytes);
    *writtenBack = path;
    return status;
  }

  // The files in the upload's folder, as the camera holds them.
  std::map<std::string, Bytes> folderFiles() {
    std::map<std::string, Bytes> files;
    std::optional<ObjectRecord> folder = camera().findObject(cardA().id, kUploadFolder);
    for (const ObjectRecord& object : camera().objects()) {
      if (folder && object.parent == folder->handle) files[object.name] = *object.bytes();
    }
    return files;
  }

  // Every object the camera holds is found at its path in the table.
  void expectTableAgreesWithCamera() {
    for (const ObjectRecord& object : camera().objects()) {
      std::string path = CameraPath(camera(), object.handle);
      FoundPath found;
      EXPECT_EQ(LookUpPath(&gPTPBlock, path.c_str(), false, found), 0) << path << " is on the camera but not in the table";
    }
  }

  // The picture is found and read as before.
  void expectPictureFound() {
    SInt32 size = 0;
    EXPECT_EQ(APIGetFileSize(kPicturePath, &size), 0);
    EXPECT_EQ(size, SInt32(kPictureBytes));
  }

  const std::vector<UInt8> file = Pattern(kUploadBytes, 4);
  const std::map<std::string, Bytes> pictureOnly = {{"IMG_0001.JPG", FileOf(kPictureBytes).data}};
};

struct Refusal {
  const char* name;
  size_t call;  // the call whose piece is refused
  UInt16 answer;
  bool tookThePiece;  // the camera took the piece's data all the same
  SInt32 told;        // what the caller is told
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const Refusal kRefusals[] = {
    {"FirstPieceCardFull", 0, kRspStoreFull, true, SInt32(kQLCardFull)},
    {"MiddlePieceRefused", 1, kRspGeneralError, false, SInt32(kQLCameraGeneralError)},
    {"LastPieceRefused", 2, kRspAccessDenied, false, SInt32(kQLAccessDenied)},
    // The camera has the object whole, yet says it failed.
    {"LastPieceTakenButAnsweredAnError", 2, kRspGeneralError, true, SInt32(kQLCameraGeneralError)},
};

class PTPRefusedPieceTest : public PTPRefusedUploadTest,
                            public ::testing::WithParamInterface<std::tuple<Refusal, bool>> {};

TEST_P(PTPRefusedPieceTest, LeavesNothingOfTheUploadAndTheNextLandsWhole) {
  const auto& [refusal, keepsPartialUploads] = GetParam();
  openWithPicture(keepsPartialUploads);
  EXPECT_EQ(putRefusedAt(refusal.call, refusal.answer, refusal.tookThePiece), refusal.told);
  EXPECT_EQ(folderFiles(), pictureOnly);
  expectTableAgreesWithCamera();
  expectPictureFound();
  SInt32 size = 0;
  EXPECT_EQ(APIGetFileSize(kUploadPath, &size), kPTPPathNotFound);

  // The same name again, in the same session, is a new upload of its own.
  std::string writtenBack;
  ASSERT_EQ(putWhole(&writtenBack), 0);
  EXPECT_EQ(writtenBack, kUploadPath);
  EXPECT_EQ(APIGetFileSize(kUploadPath, &size), 0);
  EXPECT_EQ(size, kUploadBytes);
  expectTableAgreesWithCamera();

  // The card after the session: the picture and the second upload.
  CloseRemoteAPI_X();
  std::map<std::string, Bytes> expected = pictureOnly;
  expected["NOTES.TXT"] = file;
  EXPECT_EQ(folderFiles(), expected);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PTPRefusedPieceTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Refusal, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_KeepsPartialUploads" : "_DropsPartialUploads");
                         });

TEST_F(PTPRefusedUploadTest, AnUploadTheCameraWillNotDeleteIsInTheTable) {
  openWithPicture(true);
  // The middle piece and the deletion that follows it are refused.
  EXPECT_EQ(putRefusedAt(1, kRspGeneralError, false, 1), SInt32(kQLCameraGeneralError));
  ASSERT_TRUE(camera().findObject(cardA().id, std::string(kUploadFolder) + "\\NOTES.TXT"));
  expectTableAgreesWithCamera();
  expectPictureFound();
  // So the caller finds it, and can take it off.
  std::string list = std::string(kUploadPath) + '\0';
  EXPECT_EQ(APIDeleteFiles(list.c_str()), 0);
  EXPECT_EQ(folderFiles(), pictureOnly);
}

// A camera busy for a spell of operations from a refused piece on: the
// piece, then the deletion of the part-sent object, then the rebuild of the
// table, then whatever the caller does next. The spell over, lookups work,
// the part-sent object is gone or found where the camera holds it, and an
// upload lands in the folder it names; during the spell the caller gets the
// camera's answer, and nothing lands anywhere else.
// What the caller does first after the failed upload.
enum class FirstUse { lookup, listing, newFolder, upload };
const char* FirstUseName(FirstUse use) {
  switch (use) {
    case FirstUse::lookup: return "Lookup";
    case FirstUse::listing: return "Listing";
    case FirstUse::newFolder: return "NewFolder";
    case FirstUse::upload: return "Upload";
  }
  return "";
}

struct BusySpell {
  size_t refusals;  // in a row, the refused piece first
  UInt16 answer;
  bool keepsPartialUploads;
  FirstUse first;
};

void PrintTo(const BusySpell& spell, std::ostream* out) {
  *out << spell.refusals << " refusals, " << std::hex << spell.answer << std::dec
       << (spell.keepsPartialUploads ? ", keeps" : ", drops") << " partial uploads, " << FirstUseName(spell.first)
       << " first";
}

class PTPBusySpellTest : public PTPRefusedUploadTest, public ::testing::WithParamInterface<BusySpell> {
 protected:
  static constexpr char kAgainPath[] = "A:\\DCIM\\100XXXXX\\AGAIN.TXT";
  static constexpr char kNewFolderPath[] = "A:\\DCIM\\NEWDIR";

  SInt32 putAgain(std::string* writtenBack) { return putWhole(writtenBack, kAgainPath); }

  // The upload's folder listed: its status; on success, whether the picture
  // is listed.
  SInt32 listFolder(bool* picture) {
    std::vector<UInt8> page(5120);
    SInt32 num = SInt32(page.size());
    UInt8 last = 0;
    SInt32 status = APICollectDirEntries("A:\\DCIM\\100XXXXX", 0, page.data(), &num, &last);
    const std::string listed(reinterpret_cast<const char*>(page.data()), size_t(std::max<SInt32>(num, 0)));
    *picture = listed.find("IMG_0001.JPG") != std::string::npos;
    return status;
  }

  // The names of the objects at the card's top.
  std::set<std::string> topNames() {
    std::set<std::string> names;
    for (const ObjectRecord& object : camera().objects()) {
      if (object.parent == 0) names.insert(object.name);
    }
    return names;
  }
};

TEST_P(PTPBusySpellTest, TheTableIsRebuiltOnceTheCameraAnswersAgain) {
  const BusySpell& spell = GetParam();
  const SInt32 told = spell.answer == kRspDeviceBusy ? SInt32(kQLCameraBusy) : SInt32(kQLCameraGeneralError);
  openWithPicture(spell.keepsPartialUploads);
  const std::set<std::string> top = topNames();
  EXPECT_EQ(putRefusedAt(1, spell.answer, false, spell.refusals - 1), told);

  // The piece, the deletion and the rebuild took three refusals; the rest
  // fall on the caller's next operations, each of which fails with the
  // camera's answer and changes nothing.
  std::string writtenBack;
  bool picture = false;
  for (size_t left = spell.refusals > 3 ? spell.refusals - 3 : 0; left > 0; --left) {
    SInt32 size = 0;
    switch (spell.first) {
      case FirstUse::lookup: EXPECT_EQ(APIGetFileSize(kPicturePath, &size), told); break;
      case FirstUse::listing: EXPECT_EQ(listFolder(&picture), told); break;
      case FirstUse::newFolder: EXPECT_EQ(PTP_CreateDirectory(kNewFolderPath), told); break;
      case FirstUse::upload: EXPECT_EQ(putAgain(&writtenBack), told); break;
    }
    EXPECT_EQ(topNames(), top);
  }
  if (spell.first == FirstUse::lookup) expectPictureFound();
  if (spell.first == FirstUse::listing) {
    EXPECT_EQ(listFolder(&picture), 0);
    EXPECT_TRUE(picture);
  }
  if (spell.first == FirstUse::newFolder) {
    EXPECT_EQ(PTP_CreateDirectory(kNewFolderPath), 0);
    std::optional<ObjectRecord> folder = camera().findObject(cardA().id, "DCIM\\NEWDIR");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isFolder());
  }
  ASSERT_EQ(putAgain(&writtenBack), 0);
  EXPECT_EQ(writtenBack, kAgainPath);
  EXPECT_EQ(topNames(), top);
  expectTableAgreesWithCamera();
  expectPictureFound();

  // The part-sent object: gone, or found where the camera keeps it, so
  // that the caller can take it off.
  std::map<std::string, Bytes> files = folderFiles();
  EXPECT_EQ(files["AGAIN.TXT"], file);
  SInt32 size = 0;
  if (files.count("NOTES.TXT")) {
    EXPECT_EQ(APIGetFileSize(kUploadPath, &size), 0);
    EXPECT_LT(size, kUploadBytes);
    std::string list = std::string(kUploadPath) + '\0';
    EXPECT_EQ(APIDeleteFiles(list.c_str()), 0);
  } else {
    EXPECT_EQ(APIGetFileSize(kUploadPath, &size), kPTPPathNotFound);
  }
  EXPECT_EQ(putWhole(&writtenBack), 0);
  EXPECT_EQ(writtenBack, kUploadPath);
  CloseRemoteAPI_X();
  std::map<std::string, Bytes> expected = pictureOnly;
  expected["AGAIN.TXT"] = file;
  expected["NOTES.TXT"] = file;
  EXPECT_EQ(folderFiles(), expected);
}

std::vector<BusySpell> AllBusySpells() {
  std::vector<BusySpell> spells;
  for (size_t refusals = 1; refusals <= 4; ++refusals) {
    for (UInt16 answer : {kRspDeviceBusy, kRspGeneralError}) {
      for (bool keeps : {false, true}) {
        for (FirstUse first : {FirstUse::lookup, FirstUse::listing, FirstUse::newFolder, FirstUse::upload})
          spells.push_back({refusals, answer, keeps, first});
      }
    }
  }
  return spells;
}

INSTANTIATE_TEST_SUITE_P(Spells, PTPBusySpellTest, ::testing::ValuesIn(AllBusySpells()),
                         [](const ::testing::TestParamInfo<BusySpell>& info) {
                           const BusySpell& spell = info.param;
                           return std::to_string(spell.refusals) +
                                  (spell.answer == kRspDeviceBusy ? "_Busy" : "_GeneralError") +
                                  (spell.keepsPartialUploads ? "_Keeps" : "_Drops") +
                                  "_" + FirstUseName(spell.first) + "First";
                         });

TEST_F(PTPRefusedUploadTest, AFileThatShrankUnderTheUploadLeavesNothingOfIt) {
  openWithPicture(true);
  ASSERT_EQ(put(0), 0);
  // The caller's file now has only what was sent.
  EXPECT_EQ(put(1, kPiece), -1);
  EXPECT_EQ(folderFiles(), pictureOnly);
  expectTableAgreesWithCamera();
  std::string writtenBack;
  EXPECT_EQ(putWhole(&writtenBack), 0);
}

TEST_F(PTPRefusedUploadTest, AnUploadAbandonedAfterItsFirstPieceLeavesNothingAndAWholeOneStays) {
  openWithPicture(true);
  ASSERT_EQ(put(0), 0);
  PTPEntries().PTP_AbandonUpload();
  EXPECT_EQ(folderFiles(), pictureOnly);
  expectTableAgreesWithCamera();
  std::string writtenBack;
  ASSERT_EQ(putWhole(&writtenBack), 0);
  PTPEntries().PTP_AbandonUpload();
  std::map<std::string, Bytes> expected = pictureOnly;
  expected["NOTES.TXT"] = file;
  EXPECT_EQ(folderFiles(), expected);
}

TEST_F(PTPRefusedUploadTest, AFolderTheCameraRefusesIsNotLeftOnTheCard) {
  openWithPicture(true);
  ContainerFault refused = ContainerFault::onResponse(kOpSendObject);
  refused.codeAs = kRspGeneralError;
  camera().addFault(refused);
  EXPECT_EQ(PTP_CreateDirectory("A:\\DCIM\\NEWDIR"), SInt32(kQLCameraGeneralError));
  EXPECT_FALSE(camera().findObject(cardA().id, "DCIM\\NEWDIR"));
  expectTableAgreesWithCamera();
  EXPECT_EQ(PTP_CreateDirectory("A:\\DCIM\\NEWDIR"), 0);
  std::optional<ObjectRecord> folder = camera().findObject(cardA().id, "DCIM\\NEWDIR");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isFolder());
}

}  // namespace
}  // namespace camlink::test
