// Uploads, deletion, protection, archive flag, time and formatting.
#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

// An ObjectInfo dataset as the host sends it.
Bytes objectInfo(std::uint16_t format, std::uint32_t size, const std::string& name, std::uint16_t association = 0) {
  // Every field but format, size, association type and the strings is zero.
  Bytes out;
  put32(out, 0);
  put16(out, format);
  put16(out, 0);
  put32(out, size);
  put16(out, 0);
  for (int i = 0; i < 7; ++i) put32(out, 0);
  put16(out, association);
  put32(out, 0);
  put32(out, 0);
  // Four strings: the name, a fixed capture date that the tests later find as the stored
  // captureDate, and two empty ones.
  for (const std::string& text : {name, std::string("20050607T080910"), std::string(), std::string()}) {
    Bytes s = ptpString(text);
    out.insert(out.end(), s.begin(), s.end());
  }
  return out;
}

// Byte i is i * 7 + 1 modulo 256, giving 1, 8, 15, …. Because 7 and 256 share no factor, a piece
// stored at the wrong offset changes the compared bytes.
Bytes pattern(std::size_t size) {
  Bytes out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(i * 7 + 1);
  return out;
}

using WriteTest = CardTest;

TEST_F(WriteTest, AnUploadInPiecesBecomesTheObjectsData) {
  // The answer echoes the storage and the parent folder and gives the new object's handle as its
  // third parameter.
  Exchange info = transact(0x100C, {kCardA, handles[1]}, objectInfo(kFormatExifJpeg, 12000, "IMG_0005.JPG"));
  ASSERT_EQ(info.code(), 0x2001);
  EXPECT_EQ(info.param(0), kCardA);
  EXPECT_EQ(info.param(1), handles[1]);
  std::uint32_t handle = info.param(2);
  Bytes file = pattern(12000);
  struct Piece {
    std::uint32_t offset, size, option;
  };
  // The pieces run 5120 + 5120 + 1760 = 12000 bytes, each offset being the previous offset plus
  // its size. Option 1, 2 and 3 marks the first, a middle and the last piece.
  for (Piece p : {Piece{0, 5120, 1}, Piece{5120, 5120, 2}, Piece{10240, 1760, 3}}) {
    Bytes piece(file.begin() + p.offset, file.begin() + p.offset + p.size);
    EXPECT_EQ(transact(0x9019, {p.offset, p.size, p.option}, piece).code(), 0x2001);
  }
  std::optional<ObjectRecord> stored = camera().object(handle);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored->data, file);
  EXPECT_EQ(stored->parent, handles[1]);
  EXPECT_EQ(stored->captureDate, "20050607T080910");
  // Once the last piece has come, no upload is announced any more, so a further piece is refused
  // with 0x2015.
  EXPECT_EQ(transact(0x9019, {0, 1, 0}, Bytes{1}).code(), 0x2015);  // nothing announced now
}

// A camera keeps no object whose data came short of the announced size; one
// told to keep partial uploads keeps it with what came.
TEST_F(WriteTest, AnObjectWhoseDataCameShortIsNotKeptOrKeptAsItCame) {
  // What follows an announcement of 10 bytes: the data, in one phase or in
  // pieces (offset, size, option), then anything that ends the upload.
  struct Step {
    std::uint16_t code;
    std::vector<std::uint32_t> params;
    std::optional<Bytes> data;
    std::uint16_t answer;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool kept;
    std::size_t bytesCame;  // what a camera that keeps partial uploads holds
  };
  const Bytes whole = pattern(10);
  // seven and three split the 10 announced bytes at 7.
  const Bytes seven(whole.begin(), whole.begin() + 7), three(whole.begin() + 7, whole.end());
  const Case cases[] = {
      // The announcement's handle goes with the upload: data now finds none.
      {"SendObject of 7 bytes", {{0x100D, {}, seven, 0x2007}, {0x100D, {}, whole, 0x2015}}, false, 7},
      {"SendObject of none", {{0x100D, {}, Bytes{}, 0x2007}}, false, 0},
      {"SendObject whole", {{0x100D, {}, whole, 0x2001}}, true, 10},
      {"the whole object in one piece of 7 bytes", {{0x9019, {0, 7, 0}, seven, 0x2007}}, false, 7},
      {"a last piece ending 3 bytes short",
       {{0x9019, {0, 4, 1}, Bytes(whole.begin(), whole.begin() + 4), 0x2001},
        {0x9019, {4, 3, 3}, Bytes(whole.begin() + 4, whole.begin() + 7), 0x2007}},
       false,
       7},
      {"pieces to the end", {{0x9019, {0, 7, 1}, seven, 0x2001}, {0x9019, {7, 3, 3}, three, 0x2001}}, true, 10},
      {"a first piece, then the session closes",
       {{0x9019, {0, 7, 1}, seven, 0x2001}, {0x1003, {}, {}, 0x2001}},
       false,
       7},
      {"a first piece, then another announcement",
       {{0x9019, {0, 7, 1}, seven, 0x2001},
        {0x100C, {kCardA, handles[1]}, objectInfo(kFormatExifJpeg, 10, "IMG_0006.JPG"), 0x2001}},
       false,
       7},
      {"nothing, then the session closes", {{0x1003, {}, {}, 0x2001}}, false, 0},
  };
  // Counted before any case runs, so that each case can be checked for leaving the card as it
  // found it.
  std::size_t objects = camera().objects().size();
  // The fixture's session is closed because closing the session is itself a step in some cases.
  ASSERT_EQ(transact(0x1003).code(), 0x2001);  // each case opens its own
  // Every case runs twice, first on a camera that drops partial uploads and then on one that keeps
  // them.
  for (bool keepsPart : {false, true}) {
    camera().keepPartialUploads(keepsPart);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (keepsPart ? ", a camera that keeps partial uploads" : ""));
      openSession();
      Exchange info = transact(0x100C, {kCardA, handles[1]}, objectInfo(kFormatExifJpeg, 10, "IMG_0005.JPG"));
      ASSERT_EQ(info.code(), 0x2001);
      std::uint32_t handle = info.param(2);
      for (const Step& step : c.steps) EXPECT_EQ(transact(step.code, step.params, step.data).code(), step.answer);
      std::optional<ObjectRecord> stored = camera().object(handle);
      // A complete upload is always kept. A camera keeping partial uploads also keeps one where
      // nothing came, holding 0 bytes.
      EXPECT_EQ(stored.has_value(), c.kept || keepsPart);
      if (stored) {
        // The held bytes are the first bytesCame bytes of whole, e.g. 7 for SendObject of 7 bytes.
        EXPECT_EQ(*stored->bytes(), Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(c.bytesCame)));
      }
      // The next case starts on the card as it was, with no upload under way.
      if (!camera().sessionOpen()) openSession();
      // A kept object is deleted so the next case finds the card unchanged.
      if (stored) {
        EXPECT_EQ(transact(0x100B, {handle, 0}).code(), 0x2001);
      }
      // A camera that keeps partial uploads also kept a second one announced.
      for (const ObjectRecord& other : camera().objects()) {
        // Handles above the fixture's last belong to this case, such as the IMG_0006.JPG announced
        // in the eighth case.
        if (keepsPart && other.handle > handles.back()) {
          EXPECT_EQ(transact(0x100B, {other.handle, 0}).code(), 0x2001);
        }
      }
      EXPECT_EQ(transact(0x1003).code(), 0x2001);
      // Run after each case, so a leftover object is caught in the case that left it.
      EXPECT_EQ(camera().objects().size(), objects) << "an object was left";
    }
  }
}

TEST_F(WriteTest, TheCameraPlacesImagesLeftToItInTheLastDcfFolder) {
  // The added folder is the camera's last DCF folder.
  camera().addFolder(kCardA, "DCIM\\101VOREL");
  // Storage 0 and parent 0 leave the choice to the camera, which picks card A and DCIM\101VOREL.
  Exchange info = transact(0x100C, {0, 0}, objectInfo(kFormatExifJpeg, 10, "IMG_0100.JPG"));
  ASSERT_EQ(info.code(), 0x2001);
  EXPECT_EQ(info.param(0), kCardA);
  EXPECT_EQ(info.param(1), camera().findObject(kCardA, "DCIM\\101VOREL")->handle);
  EXPECT_EQ(transact(0x100D, {}, pattern(10)).code(), 0x2001);
  EXPECT_EQ(*camera().findObject(kCardA, "DCIM\\101VOREL\\IMG_0100.JPG")->data, pattern(10));
}

TEST_F(WriteTest, AnEmptyFolderObjectIsAFolder) {
  // An association of size 0, with association type 1, is completed by an empty data phase.
  Exchange info = transact(0x100C, {kCardA, handles[0]}, objectInfo(kFormatAssociation, 0, "102VOREL", 1));
  ASSERT_EQ(info.code(), 0x2001);
  EXPECT_EQ(transact(0x100D, {}, Bytes{}).code(), 0x2001);
  std::optional<ObjectRecord> folder = camera().findObject(kCardA, "DCIM\\102VOREL");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isFolder());
  EXPECT_EQ(folder->associationType, kAssociationFolder);
}

TEST_F(WriteTest, UploadsAreRefusedWhereTheCardCannotTakeThem) {
  struct Case {
    const char* what;
    std::uint32_t storage, parent, size;
    std::string name;
    std::uint16_t code;
  };
  // The read-only card B is used by the first case.
  StorageSpec locked;
  locked.id = kCardB;
  locked.label = "B";
  locked.accessCapability = kAccessReadOnly;
  camera().addStorage(locked);
  // Each case changes one thing in an otherwise good announcement. 0x00070001 is a storage ID the
  // camera doesn't have.
  const Case cases[] = {
      {"write-protected card", kCardB, 0, 10, "X.JPG", 0x200E},
      {"no such card", 0x00070001, 0, 10, "X.JPG", 0x2008},
      {"parent is a file", kCardA, handles[2], 10, "X.JPG", 0x201A},
      {"card full", kCardA, handles[1], 1u << 30, "X.JPG", 0x200C},
      {"name taken", kCardA, handles[1], 10, "IMG_0001.JPG", 0x2002},
      // A:\DCIM\100VOREL\ and a name: 256 characters are more than the card holds, 255 fit.
      {"path of 256 characters", kCardA, handles[1], 10, std::string(239, 'N'), 0x201D},
      {"path of 255 characters", kCardA, handles[1], 10, std::string(238, 'N'), 0x2001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(transact(0x100C, {c.storage, c.parent}, objectInfo(kFormatExifJpeg, c.size, c.name)).code(), c.code)
        << c.what;
  }
}

TEST_F(WriteTest, DeletionRemovesTheObjectAndEverythingBelowIt) {
  // Deleting handles[1] also removes handles[3] below it but keeps handles[0]. A second delete of
  // the same handle finds nothing and gets 0x2009.
  EXPECT_EQ(transact(0x100B, {handles[1], 0}).code(), 0x2001);
  EXPECT_FALSE(camera().object(handles[1]));
  EXPECT_FALSE(camera().object(handles[3]));
  EXPECT_TRUE(camera().object(handles[0]));
  EXPECT_EQ(transact(0x100B, {handles[1], 0}).code(), 0x2009);
}

TEST_F(WriteTest, ProtectionArchiveFlagAndTimeChangeTheObject) {
  // Protection value 1 makes the attribute query report kAttributeReadOnly and makes deletion fail
  // with 0x200D.
  EXPECT_EQ(transact(0x1012, {handles[2], 1}).code(), 0x2001);
  EXPECT_EQ(transact(0x9002, {handles[2], 0}).code(), 0x2001);
  EXPECT_EQ(transact(0x901E, {handles[2]}).param(0), kAttributeReadOnly);
  EXPECT_EQ(transact(0x100B, {handles[2], 0}).code(), 0x200D);
  // 1073012645, read as seconds since 1970 in UTC, gives the expected capture date string.
  EXPECT_EQ(transact(0x901C, {handles[2], 1073012645, 0}).code(), 0x2001);
  EXPECT_EQ(camera().object(handles[2])->captureDate, "20040102T030405");
  // Protection value 2 is refused with 0x201D.
  EXPECT_EQ(transact(0x1012, {handles[2], 2}).code(), 0x201D);
}

TEST_F(WriteTest, ACardReadOnlyWithDeletionLetsObjectsGoButNothingChange) {
  StorageSpec card;
  card.id = kCardB;
  card.label = "B";
  card.accessCapability = kAccessReadOnlyWithDeletion;
  camera().addStorage(card);
  std::uint32_t file = camera().addFile(kCardB, "A.JPG", {});
  // On this card, changing a flag and formatting are refused with 0x200E, while deleting succeeds.
  EXPECT_EQ(transact(0x9002, {file, 1}).code(), 0x200E);
  EXPECT_EQ(transact(0x100F, {kCardB, 3}).code(), 0x200E);
  EXPECT_EQ(transact(0x100B, {file, 0}).code(), 0x2001);
}

TEST_F(WriteTest, FormattingEmptiesOnlyTheNamedCard) {
  StorageSpec b;
  b.id = kCardB;
  b.label = "B";
  camera().addStorage(b);
  camera().addFile(kCardB, "KEEP.JPG", {});
  // Formatting card A removes handles[0], but KEEP.JPG on card B stays.
  EXPECT_EQ(transact(0x100F, {kCardA, 3}).code(), 0x2001);
  EXPECT_FALSE(camera().object(handles[0]));
  EXPECT_TRUE(camera().findObject(kCardB, "KEEP.JPG"));
}

}  // namespace
}  // namespace sim::ptp::testing
