// File operations on the emulated PTP camera through the remote-API layer's
// PTP column: downloads in partial reads, the header and thumbnail parts,
// sizes, uploads in pieces, deletion, attributes and times, and what a
// write-protected card or a bad argument answers.
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "PTPCameraFixture.h"
#include "QLErrors.h"
#include "sim/ptp/PtpCodes.h"

namespace camlink::test {
namespace {

using namespace sim::ptp;

constexpr const char* kFolder = "DCIM\\100XXXXX";
// The caller's download block. A 100000-byte file comes in 65024 bytes and then 100000 - 65024 =
// 34976.
constexpr SInt32 kFileBlock = 65024;

// Prefixes card A's drive, so "DCIM\\X" becomes "A:\\DCIM\\X".
std::string OnCard(const std::string& path) { return "A:\\" + path; }

// The transactions of `code` among the camera's since `from`.
std::vector<Transaction> Taken(PtpCamera& cam, UInt16 code, size_t from = 0) {
  std::vector<Transaction> found;
  auto all = cam.transactions();
  for (size_t i = from; i < all.size(); ++i) {
    if (all[i].code == code) found.push_back(all[i]);
  }
  return found;
}

// Keeps each added file's handle by name, so tests can check the handles in the parameters of
// transactions.
class PTPFilesTest : public PTPCameraTest {
 protected:
  // Opens with card A holding `files` in kFolder, as (name, size) pairs.
  void openWith(const std::vector<std::pair<std::string, size_t>>& files) {
    PtpCamera& cam = plug();
    cam.addStorage(cardA());
    for (const auto& [name, size] : files) {
      // The size truncated to a byte seeds the pattern, so files of different sizes hold different
      // bytes. Names ending in ".AVI" also get a 300-byte thumbnail.
      FileSpec spec = FileOf(size, UInt8(size), name.ends_with(".AVI") ? 300 : 0);
      handles[name] = cam.addFile(cardA().id, std::string(kFolder) + "\\" + name, spec);
    }
    ASSERT_EQ(open(), 0);
  }

  std::map<std::string, UInt32> handles;
};

TEST_F(PTPFilesTest, DownloadsRunInPartialReadsOfTheCallersBlocks) {
  openWith({{"EMPTY.TXT", 0}, {"IMG_0001.JPG", 100}, {"IMG_0002.JPG", 100000}});
  std::vector<UInt8> data(kFileBlock);

  struct Case {
    const char* name;
    size_t size;
    std::vector<SInt32> blocks;  // the bytes each call brings
  };
  // An empty file still takes one call, which brings 0 bytes.
  const Case cases[] = {{"EMPTY.TXT", 0, {0}}, {"IMG_0001.JPG", 100, {100}}, {"IMG_0002.JPG", 100000, {65024, 34976}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = OnCard(std::string(kFolder) + "\\" + c.name);
    std::vector<UInt8> file;
    // total starts at -1 so the test sees each call write it. offset is advanced by each call and
    // carried into the next.
    SInt32 offset = 0, total = -1;
    size_t before = camera().transactions().size();
    for (SInt32 expected : c.blocks) {
      SInt32 length = kFileBlock;
      ASSERT_EQ(APIGetFile(path.c_str(), data.data(), &length, &total, &offset), 0);
      EXPECT_EQ(length, expected);
      EXPECT_EQ(total, SInt32(c.size));
      file.insert(file.end(), data.begin(), data.begin() + length);
    }
    EXPECT_EQ(offset, SInt32(c.size));
    EXPECT_EQ(file, Pattern(c.size, UInt8(c.size)));
    std::vector<Transaction> reads = Taken(camera(), kOpGetPartialObjectEx, before);
    // A zero-byte file is answered without any partial read; other files take one partial read per
    // call.
    ASSERT_EQ(reads.size(), c.size == 0 ? 0u : c.blocks.size());
    if (c.size == 100000) {
      // The second read names the handle, the offset 65024, the length 34976 and a final 0.
      EXPECT_EQ(reads[1].params, (std::vector<std::uint32_t>{handles[c.name], 65024, 34976, 0}));
    }
  }
}

TEST_F(PTPFilesTest, AReadAtOrPastTheEndIsAnEmptyBlock) {
  openWith({{"IMG_0001.JPG", 100}});
  std::string path = OnCard(std::string(kFolder) + "\\IMG_0001.JPG");
  UInt8 data[64];
  // At offset 100 (the end) and 5000 (past it), the call succeeds with 0 bytes, leaves offset
  // where it was and still reports the total.
  for (SInt32 at : {100, 5000}) {
    SInt32 length = sizeof data, total = 0, offset = at;
    EXPECT_EQ(APIGetFile(path.c_str(), data, &length, &total, &offset), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(offset, at);
    EXPECT_EQ(total, 100);
  }
}

TEST_F(PTPFilesTest, AMoviesThumbnailAndAFilesHeaderAreTheirOwnParts) {
  openWith({{"MVI_0003.AVI", 5000}, {"IMG_0001.JPG", 3000}});
  std::vector<UInt8> data(kFileBlock);
  SInt32 length = kFileBlock, total = 0, offset = 0;
  size_t before = camera().transactions().size();
  // MVI_0003.THM is not an object of its own. It is answered from the movie's 300-byte thumbnail
  // (seed 9), fetched as its own part.
  ASSERT_EQ(APIGetFile(OnCard(std::string(kFolder) + "\\MVI_0003.THM").c_str(), data.data(), &length, &total, &offset),
            0);
  EXPECT_EQ(total, 300);
  EXPECT_EQ(std::vector<UInt8>(data.begin(), data.begin() + length), Pattern(300, 9));
  ASSERT_EQ(Taken(camera(), kOpGetPartialObjectInfo, before).size(), 1u);
  EXPECT_EQ(Taken(camera(), kOpGetPartialObjectInfo, before)[0].params[1], kPartMovieThumbnail);

  before = camera().transactions().size();
  length = kFileBlock, total = 0, offset = 0;
  ASSERT_EQ(
      APIGetFileHeader(OnCard(std::string(kFolder) + "\\IMG_0001.JPG").c_str(), data.data(), &length, &total, &offset),
      0);
  std::vector<Transaction> info = Taken(camera(), kOpGetPartialObjectInfo, before);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].params[1], kPartHeader);
  // The header's size comes from the first response parameter. It fits in one block, so length
  // equals total.
  EXPECT_EQ(SInt32(info[0].responseParams.at(0)), total);
  EXPECT_EQ(length, total);
}

TEST_F(PTPFilesTest, SizesOfFilesAndThumbnailsAndZeroForAMiss) {
  openWith({{"MVI_0003.AVI", 5000}, {"IMG_0001.JPG", 3000}});
  SInt32 size = -1;
  EXPECT_EQ(APIGetFileSize(OnCard(std::string(kFolder) + "\\IMG_0001.JPG").c_str(), &size), 0);
  EXPECT_EQ(size, 3000);
  // A .THM path reports the movie's thumbnail size, 300, not the movie's 5000.
  EXPECT_EQ(APIGetFileSize(OnCard(std::string(kFolder) + "\\MVI_0003.THM").c_str(), &size), 0);
  EXPECT_EQ(size, 300);
  size = -1;
  // A miss sets size to 0, which is why it is reset to -1 first.
  EXPECT_EQ(APIGetFileSize(OnCard(std::string(kFolder) + "\\NONE.JPG").c_str(), &size), kPTPPathNotFound);
  EXPECT_EQ(size, 0);
}

struct UploadCase {
  const char* name;
  size_t fileSize;
  std::vector<SInt32> calls;                       // bytes per call
  std::vector<std::vector<std::uint32_t>> pieces;  // (offset, size, option) per piece
};

class PTPUploadTest : public PTPFilesTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(PTPUploadTest, UploadsGoInPiecesOfTheCamerasBlockWithTheirOptions) {
  const UploadCase& c = GetParam();
  // The model is copied when the camera is plugged, so the 5120-byte piece limit must be set
  // before openWith.
  SetSendMaxSize(model, 5120);
  openWith({});
  std::vector<UInt8> file = Pattern(c.fileSize, 3);
  char path[1024] = {};
  // The path is built in a writable 1024-byte buffer because APIPutFile may rewrite it with the
  // camera's path for the new object.
  std::snprintf(path, sizeof path, "A:\\%s\\%s", kFolder, c.name);
  size_t before = camera().transactions().size();
  SInt32 sent = 0;
  for (SInt32 bytes : c.calls) {
    SInt32 size = bytes;
    // Mode 1, the offset reached so far, this call's byte count (given back in size) and the whole
    // file's size.
    ASSERT_EQ(APIPutFile(path, file.data() + sent, 1, sent, &size, SInt32(c.fileSize)), 0);
    EXPECT_EQ(size, bytes);
    sent += bytes;
  }
  std::vector<Transaction> pieces = Taken(camera(), kOpSendPartialObject, before);
  ASSERT_EQ(pieces.size(), c.pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].params, c.pieces[i]) << "piece " << i;
  // There is one object-info exchange per upload, however many calls the upload takes.
  ASSERT_EQ(Taken(camera(), kOpSendObjectInfo, before).size(), 1u);

  // The path the camera gave the object came back, and it is in the table.
  UInt32 handle = Taken(camera(), kOpSendObjectInfo, before)[0].responseParams.at(2);
  ASSERT_TRUE(camera().object(handle));
  EXPECT_EQ(std::string(path), CameraPath(camera(), handle));
  // The camera holds exactly the bytes sent, and the size lookup below finds the new path, so the
  // table was updated.
  EXPECT_EQ(*camera().object(handle)->data, file);
  SInt32 size = 0;
  EXPECT_EQ(APIGetFileSize(path, &size), 0);
  EXPECT_EQ(size, SInt32(c.fileSize));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PTPUploadTest,
    ::testing::Values(UploadCase{"IMG_0005.JPG", 12000, {12000}, {{0, 5120, 1}, {5120, 5120, 2}, {10240, 1760, 3}}},
                      UploadCase{"IMG_0006.JPG",
                                 12000,
                                 {6000, 6000},
                                 {{0, 5120, 1}, {5120, 880, 2}, {6000, 5120, 2}, {11120, 880, 3}}},
                      UploadCase{"IMG_0007.JPG", 3000, {3000}, {{0, 3000, 0}}},
                      UploadCase{"NOTES.TXT", 5120, {5120}, {{0, 5120, 0}}}));

TEST_F(PTPFilesTest, AnUploadWhoseHandleTheTableLacksLeavesThePathAlone) {
  openWith({});
  ContainerFault otherHandle = ContainerFault::onResponse(kOpSendObjectInfo);
  // Rewrites response word 2, the handle, to one the camera does not have. The upload then answers
  // -2 and the caller's path buffer is left as it was.
  otherHandle.payloadWords = {{2, 0xDEAD}};  // response parameter 3: a handle the camera does not have
  camera().addFault(otherHandle);
  std::vector<UInt8> file = Pattern(100);
  char path[1024] = "A:\\DCIM\\100XXXXX\\NOTES.TXT";
  SInt32 size = 100;
  EXPECT_EQ(APIPutFile(path, file.data(), 1, 0, &size, 100), -2);
  EXPECT_STREQ(path, "A:\\DCIM\\100XXXXX\\NOTES.TXT");
}

TEST_F(PTPFilesTest, AnUploadIsRefusedBeforeAnyExchange) {
  openWith({});
  UInt8 data[16] = {};
  size_t before = camera().transactions().size();
  struct Case {
    const char* path;
    UInt32 mode;
    SInt32 size;
    SInt32 fileSize;
  };
  const Case cases[] = {{"A:\\DCIM\\X.JPG", 0, 16, 16},  // mode other than 1
                        {"NOSLASH.JPG", 1, 16, 16},      // no folder part
                        {"", 1, 16, 16},                 // empty path
                        {"A:\\DCIM\\X.JPG", 1, 0, 16},   // nothing to send
                        {"A:\\DCIM\\X.JPG", 1, 16, 0}};  // no file
  for (const Case& c : cases) {
    char path[1024] = {};
    std::strncpy(path, c.path, sizeof path - 1);
    SInt32 size = c.size;
    // Called on the PTP entries directly. Each bad argument answers -1, and the transaction count
    // below shows that nothing was exchanged.
    EXPECT_EQ(PTPEntries().PTP_PutFile(path, data, c.mode, 0, &size, c.fileSize), -1) << c.path;
  }
  EXPECT_EQ(camera().transactions().size(), before);
}

TEST_F(PTPFilesTest, DeletingRemovesTheObjectAndRebuildsTheTable) {
  openWith({{"IMG_0001.JPG", 10}, {"IMG_0002.JPG", 10}});
  std::string path = OnCard(std::string(kFolder) + "\\IMG_0001.JPG");
  // The list's last name is followed by an extra '\0' in addition to the string's terminator.
  std::string list = path + '\0';
  ASSERT_EQ(APIDeleteFiles(list.c_str()), 0);
  EXPECT_FALSE(camera().object(handles["IMG_0001.JPG"]));
  SInt32 size = 0;
  EXPECT_EQ(APIGetFileSize(path.c_str(), &size), kPTPPathNotFound);
  EXPECT_EQ(APIGetFileSize(OnCard(std::string(kFolder) + "\\IMG_0002.JPG").c_str(), &size), 0);
  // Removing the folder succeeds, and afterwards the camera no longer finds it.
  EXPECT_EQ(APIRemoveDirectory(OnCard(kFolder).c_str()), 0);
  EXPECT_FALSE(camera().findObject(cardA().id, kFolder));
}

TEST_F(PTPFilesTest, AttributesSetTheArchiveFlagAndProtection) {
  PtpCamera& cam = plug();
  cam.addStorage(cardA());
  FileSpec locked = FileOf(10);
  locked.readOnly = true;
  locked.archive = false;
  // The file starts protected and not archived.
  UInt32 handle = cam.addFile(cardA().id, "DCIM\\IMG_0001.JPG", locked);
  ASSERT_EQ(open(), 0);
  const char* path = "A:\\DCIM\\IMG_0001.JPG";
  // 0x20 sets the archive flag, and the protection stays set.
  ASSERT_EQ(APISetFileAttributes(path, 0x20), 0);
  EXPECT_TRUE(cam.object(handle)->archive);
  EXPECT_TRUE(cam.object(handle)->readOnly);
  // 0 clears both the archive flag and the protection, and 0x01 sets the protection again.
  ASSERT_EQ(APISetFileAttributes(path, 0), 0);
  EXPECT_FALSE(cam.object(handle)->archive);
  EXPECT_FALSE(cam.object(handle)->readOnly);
  ASSERT_EQ(APISetFileAttributes(path, 0x01), 0);
  EXPECT_TRUE(cam.object(handle)->readOnly);

  // A refused archive flag is the answer, although the protection was set.
  ContainerFault refused = ContainerFault::onResponse(kOpSetObjectArchive);
  // Only the archive exchange's response code is altered. The protection exchange still goes out
  // once and clears readOnly, while the call answers the archive error.
  refused.codeAs = kRspGeneralError;
  cam.addFault(refused);
  size_t before = cam.transactions().size();
  EXPECT_EQ(APISetFileAttributes(path, 0), SInt32(0x02000085));
  EXPECT_EQ(Taken(cam, kOpSetObjectProtection, before).size(), 1u);
  EXPECT_FALSE(cam.object(handle)->readOnly);
}

TEST_F(PTPFilesTest, TheTimeIsSentWithZoneZero) {
  openWith({{"IMG_0001.JPG", 10}});
  size_t before = camera().transactions().size();
  ASSERT_EQ(APISetFileTimes(OnCard(std::string(kFolder) + "\\IMG_0001.JPG").c_str(), 1000000), 0);
  std::vector<Transaction> sent = Taken(camera(), kOpSetObjectTime, before);
  ASSERT_EQ(sent.size(), 1u);
  // The handle, the seconds as given and a zone of 0.
  EXPECT_EQ(sent[0].params, (std::vector<std::uint32_t>{handles["IMG_0001.JPG"], 1000000, 0}));
}

// Attribute, time and delete calls on a movie's .THM path each answer 0 without any transaction,
// and the movie stays on the camera.
TEST_F(PTPFilesTest, ThumbnailPathsChangeNothingAndAnswerSuccess) {
  openWith({{"MVI_0003.AVI", 100}});
  std::string thm = OnCard(std::string(kFolder) + "\\MVI_0003.THM");
  size_t before = camera().transactions().size();
  EXPECT_EQ(APISetFileAttributes(thm.c_str(), 0), 0);
  EXPECT_EQ(APISetFileTimes(thm.c_str(), 5), 0);
  EXPECT_EQ(APIDeleteFiles((thm + '\0').c_str()), 0);
  EXPECT_EQ(camera().transactions().size(), before);
  EXPECT_TRUE(camera().object(handles["MVI_0003.AVI"]));
}

TEST_F(PTPFilesTest, AWriteProtectedCardRefusesEveryChangeWithoutAnExchange) {
  PtpCamera& cam = plug();
  StorageSpec card = cardA();
  // With card A read-only, attribute, time and delete calls answer kQLCameraWriteProtected and the
  // upload answers kPTPWriteProtected. The transaction count shows nothing reached the camera.
  card.accessCapability = kAccessReadOnly;
  cam.addStorage(card);
  cam.addFile(card.id, "DCIM\\IMG_0001.JPG", FileOf(10));
  ASSERT_EQ(open(), 0);
  const char* path = "A:\\DCIM\\IMG_0001.JPG";
  size_t before = cam.transactions().size();
  EXPECT_EQ(APISetFileAttributes(path, 0), SInt32(kQLCameraWriteProtected));
  EXPECT_EQ(APISetFileTimes(path, 5), SInt32(kQLCameraWriteProtected));
  EXPECT_EQ(APIDeleteFiles((std::string(path) + '\0').c_str()), SInt32(kQLCameraWriteProtected));
  char upload[1024] = "A:\\DCIM\\IMG_0002.JPG";
  UInt8 data[8] = {};
  SInt32 size = sizeof data;
  EXPECT_EQ(APIPutFile(upload, data, 1, 0, &size, sizeof data), kPTPWriteProtected);
  EXPECT_EQ(cam.transactions().size(), before);
}

TEST_F(PTPFilesTest, PathsNotInTheTableAreNotFound) {
  openWith({{"IMG_0001.JPG", 10}});
  UInt8 data[8];
  SInt32 length = sizeof data, total = 0, offset = 0;
  // The folder named in lower case is not found, and neither is a path on the absent card B or a
  // 300-character path.
  EXPECT_EQ(APIGetFile("A:\\DCIM\\100xxxxx\\IMG_0001.JPG", data, &length, &total, &offset), kPTPPathNotFound);
  EXPECT_EQ(APISetFileAttributes("B:\\IMG_0001.JPG", 0), kPTPPathNotFound);
  EXPECT_EQ(APISetFileTimes(std::string(300, 'A').c_str(), 0), kPTPPathNotFound);
}

}  // namespace
}  // namespace camlink::test
