// The file commands as the camera answers them: downloads streamed from the
// start whatever block the host asks for, drive names, listings, sizes,
// folders, deletion, attributes and times, drive space, file handles and
// uploads, with the card's refusals and the fault knobs for streams.
#include <gtest/gtest.h>

#include <optional>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

// Runs the file commands against a memory card in drive A:. The card holds folder DCIM\100QUILL
// with two files: a 3000-byte patterned picture (attributes 0x20, time 1000) and a 10-byte file
// with attribute 0x01, which the camera refuses to delete or overwrite. Plain commands go through
// exchange and are checked with plainReply. Data-in commands (type 0x0202) go through stream,
// which checks the header's byte count and joins the transfers after it. Uploads go through
// upload, which announces the block with a 0x0203 header before sending the 0x0403 frame on
// endpoint 0x02. card() returns a copy, so a changed card must go back in with insertCard, which
// replaces that drive's card.
constexpr std::uint32_t kGetFile = 0x11000001;
constexpr std::uint32_t kPutFile = 0x11000003;
constexpr std::uint32_t kGetFileSize = 0x11000004;
constexpr std::uint32_t kCreateDirectory = 0x11000005;
constexpr std::uint32_t kRemoveDirectory = 0x11000006;
constexpr std::uint32_t kGetDriveFreeSpace = 0x11000009;
constexpr std::uint32_t kGetDriveNames = 0x1100000A;
constexpr std::uint32_t kListDirectory = 0x1100000B;
constexpr std::uint32_t kDeleteFiles = 0x1100000D;
constexpr std::uint32_t kSetFileAttributes = 0x1100000E;
constexpr std::uint32_t kSetFileTimes = 0x1100000F;
constexpr std::uint32_t kOpenFile = 0x11000012;
constexpr std::uint32_t kCloseFile = 0x11000013;
constexpr std::uint32_t kSeekFile = 0x11000014;
constexpr std::uint32_t kReadFile = 0x11000015;

// Statuses the camera refuses file commands with; kBadParameter is also the value the control
// commands refuse with.
constexpr std::uint32_t kFileNotFound = 0x02000022;
constexpr std::uint32_t kObjectRefused = 0x02000020;
constexpr std::uint32_t kCardFull = 0x0200002A;
constexpr std::uint32_t kParentUnknown = 0x02000040;
constexpr std::uint32_t kWriteProtected = 0x02000044;
constexpr std::uint32_t kBusy = 0x02000081;
constexpr std::uint32_t kBadParameter = 0x02000086;
constexpr std::uint32_t kNoCard = 0x02000087;

// Paths sent to the camera carry the drive, while MemoryCard lookups use the path within the card.
const std::string kPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";

Bytes path(const std::string& text) {
  Bytes out;
  putString(out, text);
  return out;
}
// Paths one after another, ended by an empty path.
Bytes pathList(std::initializer_list<std::string> paths) {
  Bytes out;
  for (const std::string& p : paths) putString(out, p);
  // The lone zero is the empty path that ends the list; without it the camera refuses the list.
  out.push_back(0);
  return out;
}
Bytes pattern(std::size_t size, std::uint8_t seed) {
  Bytes out(size);
  // Wraps modulo 256 through the uint8_t cast: pattern(3000, 1) starts 1, 14, 27, and byte 20 is 1
  // + 260 = 261, stored as 5. Since 13 is odd, the period is 256 bytes.
  for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(seed + i * 13);
  return out;
}
// A listing entry as the camera sends it.
Bytes entry(std::uint16_t attributes, std::uint32_t size, std::uint32_t time, const std::string& name) {
  Bytes out;
  // 10 fixed bytes (attributes as 16 bits, then size and time as 32 bits each) come before the
  // name, which is written as putString writes it.
  put16(out, attributes);
  put32(out, size);
  put32(out, time);
  putString(out, name);
  return out;
}

class FileCommandsTest : public CameraTest {
 protected:
  // Both files get explicit attributes and times because the listing and attribute tests compare
  // them exactly.
  void SetUp() override {
    MemoryCard card("A:\\", 1 << 20);
    ASSERT_TRUE(card.addFolder("DCIM\\100QUILL"));
    ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", picture, 0x20, 1000));
    ASSERT_TRUE(card.addFile("DCIM\\100QUILL\\IMG_0002.JPG", Bytes(10, 2), 0x01, 2000));
    camera.insertCard(card);
  }

  // Sends a data-in command and returns its stream; the header must count it.
  Bytes stream(std::uint32_t messageId, const Bytes& arguments) {
    // Type 0x0202 asks for a data-in answer; the control request must be acked whatever follows.
    EXPECT_EQ(sendFrame(commandFrame(messageId, arguments, 0, 0x0202)).response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    if (sent.empty()) {
      ADD_FAILURE() << "no answer";
      return {};
    }
    Bytes data;
    // Transfer 0 is the header; every later transfer, empty ones included, is part of the data.
    for (std::size_t i = 1; i < sent.size(); ++i) data = data + sent[i].data;
    // TotalLength is 0 and the data count sits in the third field; a stream of nothing still sends
    // this header.
    EXPECT_EQ(sent[0].data, header(0, 0x0202, std::uint32_t(data.size())));
    return data;
  }
  // Announces and sends an upload block; the plain reply, bent by `fault`
  // when one is given.
  Bytes upload(std::uint32_t mode, std::uint32_t offset, const std::string& to, const Bytes& data,
               const std::optional<ReplyFault>& fault = std::nullopt) {
    // Arguments are mode, offset and block size, then the target path and the block itself.
    Bytes arguments = words({mode, offset, std::uint32_t(data.size())}) + path(to) + data;
    Bytes frame = commandFrame(kPutFile, arguments, 0, 0x0403);
    // total leaves out the 64-byte header. The announcement states total and total + 64, and is
    // answered by an empty 0x0203 header.
    std::uint32_t total = std::uint32_t(frame.size() - 64);
    EXPECT_EQ(exchange(header(total, 0x0203, total + 64)), header(0, 0x0203, 0));
    // The fault is armed only after the announcement, so it bends the upload's reply and not the
    // announcement's.
    if (fault) camera.addReplyFault(*fault);
    EXPECT_EQ(camera.dataOut(0x02, frame).response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    // Anything other than a single reply, such as a withheld one, comes back as empty bytes.
    return sent.size() == 1 ? sent[0].data : Bytes();
  }
  // A copy of drive A:'s card; changes to it reach the camera only when it is inserted again.
  MemoryCard card() { return *camera.card("A:\\"); }
  void protectCard() {
    MemoryCard locked = card();
    locked.setWriteProtected(true);
    camera.insertCard(locked);
  }

  Bytes picture = pattern(3000, 1);
};

TEST_F(FileCommandsTest, DownloadStreamsTheWholeFileWhateverBlockIsAsked) {
  // Mode 0 ignores the requested block size: zero, smaller, larger and 1 MiB all yield the whole
  // 3000 bytes.
  for (std::uint32_t length : {0u, 10u, 5120u, 1u << 20}) {
    EXPECT_EQ(stream(kGetFile, words({0, length}) + path(kPicture)), picture) << length;
  }
}

TEST_F(FileCommandsTest, HeaderDownloadStopsBeforeTheFirstScanOfAJpeg) {
  // Start of image, one 6-byte segment, then the start of scan.
  Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xDA, 0x00, 0x02, 0x11};
  MemoryCard changed = card();
  ASSERT_TRUE(changed.addFile("DCIM\\100QUILL\\IMG_0003.JPG", jpeg));
  ASSERT_TRUE(changed.addFile("DCIM\\100QUILL\\NOTES.TXT", Bytes{1, 2, 3}));
  camera.insertCard(changed);
  // Mode 1 stops before 0xFF 0xDA. The 2 bytes FF D8 plus the 6-byte segment (marker, length 4,
  // two data bytes) give 8.
  EXPECT_EQ(stream(kGetFile, words({1, 0}) + path("A:\\DCIM\\100QUILL\\IMG_0003.JPG")),
            Bytes(jpeg.begin(), jpeg.begin() + 8));
  // NOTES.TXT comes back whole in mode 1.
  EXPECT_EQ(stream(kGetFile, words({1, 0}) + path("A:\\DCIM\\100QUILL\\NOTES.TXT")), (Bytes{1, 2, 3}));
}

TEST_F(FileCommandsTest, StreamsOfWhatIsNotThereAreEmpty) {
  // A missing file, a missing drive, unknown mode 2, a missing folder and unknown handle 77 each
  // still get an acked header counting zero bytes.
  EXPECT_TRUE(stream(kGetFile, words({0, 0}) + path("A:\\DCIM\\MISSING.JPG")).empty());
  EXPECT_TRUE(stream(kGetFile, words({0, 0}) + path("B:\\DCIM\\100QUILL\\IMG_0001.JPG")).empty());
  EXPECT_TRUE(stream(kGetFile, words({2, 0}) + path(kPicture)).empty());
  EXPECT_TRUE(stream(kListDirectory, Bytes{1} + path("A:\\MISC") + Bytes{0, 0}).empty());
  EXPECT_TRUE(stream(kReadFile, words({77, 100, 100})).empty());
}

TEST_F(FileCommandsTest, DriveNamesAreListedWithoutTheirBackslash) {
  camera.insertCard(MemoryCard("B:\\", 1000));
  // A: then B:, each as letter and colon with a zero after it.
  EXPECT_EQ(stream(kGetDriveNames, {}), (Bytes{'A', ':', 0, 'B', ':', 0}));
}

TEST_F(FileCommandsTest, ListingGivesFoldersThenFilesToTheDepthAsked) {
  Bytes files = entry(0x20, 3000, 1000, "IMG_0001.JPG") + entry(0x01, 10, 2000, "IMG_0002.JPG");
  // substr(0, 16) is A:\DCIM\100QUILL. The leading byte is the depth, and files are listed with
  // their attributes, sizes and times.
  EXPECT_EQ(stream(kListDirectory, Bytes{1} + path(kPicture.substr(0, 16)) + Bytes{0, 0}), files);
  // Depth 0 still gives the folder's own entries, here just the subfolder, with attribute 0x10 and
  // zero size and time.
  EXPECT_EQ(stream(kListDirectory, Bytes{0} + path("A:\\DCIM") + Bytes{0, 0}), entry(0x10, 0, 0, "100QUILL"));
  // Depth 2 adds the subfolder's files after it, named relative to the listed folder.
  Bytes deep = entry(0x10, 0, 0, "100QUILL") + entry(0x20, 3000, 1000, "100QUILL\\IMG_0001.JPG") +
               entry(0x01, 10, 2000, "100QUILL\\IMG_0002.JPG");
  EXPECT_EQ(stream(kListDirectory, Bytes{2} + path("A:\\DCIM") + Bytes{0, 0}), deep);
  // The case of the drive letter does not matter.
  EXPECT_EQ(stream(kListDirectory, Bytes{1} + path("a:\\") + Bytes{0, 0}), entry(0x10, 0, 0, "DCIM"));
}

TEST_F(FileCommandsTest, PlainFileCommandsChangeTheCardOrSayWhyNot) {
  struct Case {
    const char* what;
    std::uint32_t messageId;
    Bytes arguments;
    std::uint32_t status;
    Bytes results;
  } cases[] = {
      {"size", kGetFileSize, path(kPicture), 0, words({3000})},
      {"size of a missing file", kGetFileSize, path("A:\\NONE.JPG"), kFileNotFound, words({0})},
      {"size on a missing card", kGetFileSize, path("C:\\NONE.JPG"), kNoCard, words({0})},
      {"size, path too long", kGetFileSize, path("A:\\" + std::string(253, 'N')), kBadParameter, words({0})},
      {"new folder", kCreateDirectory, path("A:\\DCIM\\101QUILL"), 0, {}},
      {"folder again", kCreateDirectory, path("A:\\DCIM\\101QUILL"), kObjectRefused, {}},
      {"folder without parent", kCreateDirectory, path("A:\\MISC\\SUB"), kParentUnknown, {}},
      {"remove a full folder", kRemoveDirectory, path("A:\\DCIM\\100QUILL"), kObjectRefused, {}},
      {"remove an empty folder", kRemoveDirectory, path("A:\\DCIM\\101QUILL"), 0, {}},
      {"remove a missing folder", kRemoveDirectory, path("A:\\DCIM\\101QUILL"), kFileNotFound, {}},
      {"attributes", kSetFileAttributes, words({0x22}) + pathList({kPicture}), 0, {}},
      {"folder bit", kSetFileAttributes, words({0x10}) + pathList({kPicture}), kBadParameter, {}},
      {"attributes above 16 bits", kSetFileAttributes, words({0x10001}) + pathList({kPicture}), kBadParameter, {}},
      {"attributes of a missing file",
       kSetFileAttributes,
       words({0}) + pathList({kPicture, "A:\\X.JPG"}),
       kFileNotFound,
       {}},
      {"list without its end", kSetFileAttributes, words({0}) + path(kPicture), kBadParameter, {}},
      {"times", kSetFileTimes, words({123456}) + pathList({kPicture, "A:\\DCIM\\100QUILL\\IMG_0002.JPG"}), 0, {}},
      {"delete a read-only file",
       kDeleteFiles,
       pathList({kPicture, "A:\\DCIM\\100QUILL\\IMG_0002.JPG"}),
       kWriteProtected,
       {}},
      {"delete a missing file", kDeleteFiles, pathList({kPicture, "A:\\X.JPG"}), kFileNotFound, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Failed size queries still carry a zero result word.
    EXPECT_EQ(exchange(commandFrame(c.messageId, c.arguments)), plainReply(c.messageId, c.status, c.results));
  }
  MemoryCard now = card();
  const CardFile* picture = now.findFile("DCIM\\100QUILL\\IMG_0001.JPG");
  ASSERT_NE(picture, nullptr);  // no deletion went half-way
  // 0x22 survived the refused attribute changes, so a list naming a missing file changes none of
  // its files.
  EXPECT_EQ(picture->attributes, 0x22);
  EXPECT_EQ(picture->timeStamp, 123456u);
  // Times apply to every path in the list.
  EXPECT_EQ(now.findFile("DCIM\\100QUILL\\IMG_0002.JPG")->timeStamp, 123456u);
  // Naming the same file twice is no error, even though the first entry has already deleted it.
  EXPECT_EQ(status(exchange(commandFrame(kDeleteFiles, pathList({kPicture, kPicture})))), 0u);
  EXPECT_EQ(card().findFile("DCIM\\100QUILL\\IMG_0001.JPG"), nullptr);
  // Only the 10-byte file protected by its 0x01 attribute is left.
  EXPECT_EQ(card().usedBytes(), 10u);
}

TEST_F(FileCommandsTest, AWriteProtectedCardRefusesEveryChange) {
  protectCard();
  // Each row pairs a message ID, stored as a word so it fits in a Bytes array, with that command's
  // arguments.
  const Bytes changes[][2] = {
      {words({kCreateDirectory}), path("A:\\DCIM\\101QUILL")},
      {words({kRemoveDirectory}), path("A:\\DCIM\\100QUILL")},
      {words({kDeleteFiles}), pathList({kPicture})},
      {words({kSetFileAttributes}), words({0}) + pathList({kPicture})},
      {words({kSetFileTimes}), words({0}) + pathList({kPicture})},
  };
  for (const auto& change : changes) {
    std::uint32_t messageId = get32(change[0], 0);
    EXPECT_EQ(status(exchange(commandFrame(messageId, change[1]))), kWriteProtected) << std::hex << messageId;
  }
  // The upload status sits at byte 64 + 16, after the address, ID, size and echo words.
  EXPECT_EQ(get32(upload(0, 0, "A:\\NEW.JPG", Bytes(5, 5)), 64 + 16), kWriteProtected);
  // 3010 = 3000 + 10: nothing was written or removed, and the picture keeps attribute 0x20.
  EXPECT_EQ(card().usedBytes(), 3010u);
  EXPECT_EQ(card().findFile("DCIM\\100QUILL\\IMG_0001.JPG")->attributes, 0x20);
}

TEST_F(FileCommandsTest, DriveSpaceIsInBytesUnlessTheModelSaysKilobytes) {
  // Lowercase, with no backslash, still names drive A:. The first word is the total, 1 MiB; the
  // second is the free space, 1048576 - 3010 = 1045566.
  EXPECT_EQ(exchange(commandFrame(kGetDriveFreeSpace, path("a:"))),
            plainReply(kGetDriveFreeSpace, 0, words({1u << 20, (1u << 20) - 3010})));
  EXPECT_EQ(status(exchange(commandFrame(kGetDriveFreeSpace, path("B:\\")))), kNoCard);
  // 5 GiB does not fit in 32 bits, so both words come back capped at 0xFFFFFFFF.
  camera.insertCard(MemoryCard("B:\\", 5ull << 30));
  EXPECT_EQ(exchange(commandFrame(kGetDriveFreeSpace, path("B:\\"))),
            plainReply(kGetDriveFreeSpace, 0, words({0xFFFFFFFF, 0xFFFFFFFF})));
}

class KilobyteCameraTest : public CameraTest {
 protected:
  static CameraModel kilobyteModel() {
    CameraModel model = testModel();
    model.functions = {{kFunctionDriveSpace, 0, kFlagSizesInKilobytes}, {kFunctionDriveSizesInKilobytes, 0, 0}};
    return model;
  }
  KilobyteCameraTest() : CameraTest(kilobyteModel()) {}
};

TEST_F(KilobyteCameraTest, DriveSpaceOfAKilobyteModelIsInKilobytes) {
  camera.insertCard(MemoryCard("A:\\", 5ull << 30));
  // 5 GiB in kilobytes is 5 × 2^20 = 5242880, which fits in a word, so total and free are exact.
  EXPECT_EQ(exchange(commandFrame(kGetDriveFreeSpace, path("A:\\"))),
            plainReply(kGetDriveFreeSpace, 0, words({5u << 20, 5u << 20})));
}

TEST_F(FileCommandsTest, HandlesReadFromTheirPositionAndSeek) {
  Bytes opened = exchange(commandFrame(kOpenFile, path(kPicture)));
  ASSERT_EQ(status(opened), 0u);
  // The handle is the first result word, after the 20 fixed reply bytes.
  std::uint32_t handle = get32(opened, 64 + 20);
  EXPECT_NE(handle, 0u);
  // The third word sets how many bytes come back. Reads go on from the current position, 0 to 1000
  // to 2500, and the last read gives the remaining 500.
  EXPECT_EQ(stream(kReadFile, words({handle, 1000, 1000})), Bytes(picture.begin(), picture.begin() + 1000));
  EXPECT_EQ(stream(kReadFile, words({handle, 10, 1500})), Bytes(picture.begin() + 1000, picture.begin() + 2500));
  EXPECT_EQ(stream(kReadFile, words({handle, 5120, 5120})), Bytes(picture.begin() + 2500, picture.end()));
  // Once the position is at the end of the file, a read gives an empty stream.
  EXPECT_TRUE(stream(kReadFile, words({handle, 5120, 5120})).empty());
  // Each successful seek is followed by a read of 4 bytes, which moves on.
  struct Seek {
    std::uint32_t offset;
    std::int32_t from;
    std::uint32_t status;
    std::size_t position;
  } seeks[] = {
      {100, 0, 0, 100},
      {std::uint32_t(-50), 1, 0, 54},
      {std::uint32_t(-10), 2, 0, 2990},
      {3001, 0, kBadParameter, 0},
      {1, 2, kBadParameter, 0},
      {0, 3, kBadParameter, 0},
  };
  // Origins are 0 for start, 1 for current, 2 for end. Seeking to 100 and reading 4 bytes leaves
  // the position at 104, so -50 from current lands on 54; -10 from end lands on 3000 - 10 = 2990.
  // Past the end (3001 from start, or 1 from end) and origin 3 are refused.
  for (const Seek& seek : seeks) {
    EXPECT_EQ(status(exchange(commandFrame(kSeekFile, words({handle, seek.offset, std::uint32_t(seek.from)})))),
              seek.status);
    if (seek.status == 0) {
      Bytes read = stream(kReadFile, words({handle, 4, 4}));
      EXPECT_EQ(read, Bytes(picture.begin() + std::ptrdiff_t(seek.position),
                            picture.begin() + std::ptrdiff_t(std::min<std::size_t>(seek.position + 4, 3000))));
    }
  }
  EXPECT_EQ(status(exchange(commandFrame(kCloseFile, words({handle})))), 0u);
  // A closed handle is refused for both close and seek.
  EXPECT_EQ(status(exchange(commandFrame(kCloseFile, words({handle})))), kBadParameter);
  EXPECT_EQ(status(exchange(commandFrame(kSeekFile, words({handle, 0, 0})))), kBadParameter);
}

TEST_F(FileCommandsTest, AnOpenFileKeepsItsBytesAndHandlesRunOut) {
  std::uint32_t handle = get32(exchange(commandFrame(kOpenFile, path(kPicture))), 64 + 20);
  // Deleting the file leaves its open handle able to read all 3000 bytes.
  ASSERT_EQ(status(exchange(commandFrame(kDeleteFiles, pathList({kPicture})))), 0u);
  EXPECT_EQ(stream(kReadFile, words({handle, 5000, 5000})), picture);
  EXPECT_EQ(status(exchange(commandFrame(kOpenFile, path(kPicture)))), kFileNotFound);
  // With the first handle still open, seven more opens succeed and the ninth is refused with
  // kBusy.
  for (int more = 1; more < 8; ++more)
    EXPECT_EQ(status(exchange(commandFrame(kOpenFile, path("A:\\DCIM\\100QUILL\\IMG_0002.JPG")))), 0u);
  EXPECT_EQ(status(exchange(commandFrame(kOpenFile, path("A:\\DCIM\\100QUILL\\IMG_0002.JPG")))), kBusy);
  // Falling asleep closes them all, and drops what was still to be sent.
  camera.control(kShutDownRequest, {});
  EXPECT_EQ(link.cleared(), Bytes{0x81});
  EXPECT_TRUE(stream(kReadFile, words({handle, 10, 10})).empty());
  EXPECT_EQ(status(exchange(commandFrame(kOpenFile, path("A:\\DCIM\\100QUILL\\IMG_0002.JPG")))), 0u);
}

TEST_F(FileCommandsTest, UploadBlocksGoToTheirOffsetOrContinueTheBlockBefore) {
  Bytes first = pattern(100, 3), second = pattern(50, 7);
  // Results are the file's size and the bytes written: 100, then 150 after 50 more bytes at offset
  // 100.
  EXPECT_EQ(upload(0, 0, "A:\\DCIM\\NEW.JPG", first), plainReply(kPutFile, 0, words({100, 100}), 0, 0x0403));
  EXPECT_EQ(upload(0, 100, "A:\\DCIM\\NEW.JPG", second), plainReply(kPutFile, 0, words({150, 50}), 0, 0x0403));
  EXPECT_EQ(*card().findFile("DCIM\\NEW.JPG")->data, first + second);
  // Mode 1: the offset counts only when no block of the file came just before.
  exchange(commandFrame(kGetFileSize, path("A:\\DCIM\\NEW.JPG")));
  // Starting afresh at 0 leaves a file of just that block, 50 bytes rather than 150.
  EXPECT_EQ(upload(1, 0, "A:\\DCIM\\NEW.JPG", second), plainReply(kPutFile, 0, words({50, 50}), 0, 0x0403));
  // Straight after a block to the same file, whose path matches without regard to case, mode 1
  // appends even though the offset is 0.
  EXPECT_EQ(upload(1, 0, "a:\\dcim\\new.jpg", first), plainReply(kPutFile, 0, words({150, 100}), 0, 0x0403));
  EXPECT_EQ(*card().findFile("DCIM\\NEW.JPG")->data, second + first);
  exchange(commandFrame(kGetFileSize, path("A:\\DCIM\\NEW.JPG")));
  EXPECT_EQ(upload(1, 0, "A:\\DCIM\\NEW.JPG", first), plainReply(kPutFile, 0, words({100, 100}), 0, 0x0403));
  EXPECT_EQ(*card().findFile("DCIM\\NEW.JPG")->data, first);
  // Written files take the camera clock's time.
  EXPECT_EQ(card().findFile("DCIM\\NEW.JPG")->timeStamp, camera.settings().clock.secondsSince1970());
  // An empty upload makes an empty file.
  EXPECT_EQ(upload(1, 0, "A:\\EMPTY.JPG", {}), plainReply(kPutFile, 0, words({0, 0}), 0, 0x0403));
  EXPECT_EQ(card().findFile("EMPTY.JPG")->size(), 0u);
}

TEST_F(FileCommandsTest, UploadsTheCardCannotTakeAreRefusedAndWriteNothing) {
  MemoryCard small("B:\\", 100);
  ASSERT_TRUE(small.addFile("OLD.JPG", Bytes(60, 1)));
  camera.insertCard(small);
  struct Case {
    const char* what;
    std::uint32_t mode, offset;
    std::string to;
    Bytes data;
    std::uint32_t status;
  } cases[] = {
      {"card full", 0, 0, "B:\\NEW.JPG", Bytes(41, 2), kCardFull},
      {"read-only file", 0, 0, "A:\\DCIM\\100QUILL\\IMG_0002.JPG", Bytes(1, 2), kWriteProtected},
      {"no folder", 0, 0, "B:\\MISC\\NEW.JPG", Bytes(1, 2), kParentUnknown},
      {"gap after the end", 0, 61, "B:\\OLD.JPG", Bytes(1, 2), kBadParameter},
      {"unknown mode", 2, 0, "B:\\NEW.JPG", Bytes(1, 2), kBadParameter},
      {"no card", 0, 0, "C:\\NEW.JPG", Bytes(1, 2), kNoCard},
  };
  // B: holds 100 bytes with 60 used, so 41 bytes are one too many; offset 61 on the 60-byte file
  // would leave a gap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every refusal still gives two zero result words.
    EXPECT_EQ(upload(c.mode, c.offset, c.to, c.data), plainReply(kPutFile, c.status, words({0, 0}), 0, 0x0403));
  }
  // B: keeps its 40 free bytes and the protected file its 10 bytes, so no refused upload wrote
  // anything.
  EXPECT_EQ(camera.card("B:\\")->freeBytes(), 40u);
  EXPECT_EQ(card().findFile("DCIM\\100QUILL\\IMG_0002.JPG")->size(), 10u);
}

TEST_F(FileCommandsTest, ZeroLengthFaultSplitsAStreamWhereAsked) {
  // The split point counts the 64 header bytes, so it falls after 1024 data bytes: header, 1024
  // bytes, an empty transfer, then the other 1976.
  camera.addReplyFault(ReplyFault::zeroLengthAfter(64 + 1024));
  sendFrame(commandFrame(kGetFile, words({0, 0}) + path(kPicture), 0, 0x0202));
  std::vector<RecordingLink::Sent> sent = link.take(0x81);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].data, header(0, 0x0202, 3000));
  EXPECT_EQ(sent[1].data, Bytes(picture.begin(), picture.begin() + 1024));
  EXPECT_TRUE(sent[2].data.empty());
  EXPECT_EQ(sent[3].data, Bytes(picture.begin() + 1024, picture.end()));
  // At 0, the empty transfer comes before the whole plain reply.
  camera.addReplyFault(ReplyFault::zeroLengthAfter(0));
  sendFrame(commandFrame(kGetFileSize, path(kPicture)));
  sent = link.take(0x81);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[0].data.empty());
  EXPECT_EQ(sent[1].data, plainReply(kGetFileSize, 0, words({3000})));
}

TEST_F(FileCommandsTest, ResultFaultsStateAnotherResultWordOrStatus) {
  // Result word 1, the bytes written, is stated as 5000, while word 0 keeps the true size, 10.
  EXPECT_EQ(upload(0, 0, "A:\\NEW.JPG", Bytes(10, 1), ReplyFault::resultStatedAs(1, 5000)),
            plainReply(kPutFile, 0, words({10, 5000}), 0, 0x0403));
  camera.addReplyFault(ReplyFault::resultStatedAs(0, 7));
  EXPECT_EQ(exchange(commandFrame(kGetFileSize, path(kPicture))), plainReply(kGetFileSize, 0, words({7})));
  // Only the status changes; the result still says 3000.
  camera.addReplyFault(ReplyFault::statusStatedAs(0x00010000));
  EXPECT_EQ(exchange(commandFrame(kGetFileSize, path(kPicture))), plainReply(kGetFileSize, 0x00010000, words({3000})));
}

}  // namespace
}  // namespace sim::compact::testing
