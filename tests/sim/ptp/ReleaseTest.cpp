// Remote shooting: release control, captures and their events, viewfinder
// frames; and customize items.
#include <string>
#include <vector>

#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

class ReleaseTest : public PtpTest {
 protected:
  void SetUp() override {
    PtpTest::SetUp();
    addTypicalCard();
    openSession();
    Bytes mode;
    put16(mode, 7);
    // Sets the event emulate mode to the 16-bit value 7, then reads the changed list so that only
    // the test's own changes remain on it.
    ASSERT_EQ(transact(0x1016, {kPropEventEmulateMode}, mode).code(), 0x2001);
    ASSERT_EQ(transact(0x9020).code(), 0x2001);  // empties the changed list
  }
  // Polls 0x9013 until a reply comes with no data or empty data. Each event's code is at offset 6
  // and its first parameter at 12.
  std::vector<Bytes> events() {
    std::vector<Bytes> out;
    for (Exchange e = transact(0x9013); e.data && !e.data->empty(); e = transact(0x9013)) out.push_back(*e.data);
    return out;
  }
};

TEST_F(ReleaseTest, ReleaseControlReportsTheReleaseParametersChanged) {
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  EXPECT_TRUE(camera().releaseControlActive());
  std::vector<Bytes> raised = events();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(get16(raised[0], 6), kEventReleaseParamsChanged);
  Exchange list = transact(0x9020);
  ASSERT_TRUE(list.data);
  std::uint32_t count = get32(*list.data, 0);
  // Starting release control marks more than 40 properties changed, each one a release-control
  // property.
  EXPECT_GT(count, 40u);
  for (std::uint32_t i = 0; i < count; ++i) EXPECT_TRUE(isReleaseControlProperty(get16(*list.data, 4 + 2 * i)));
  ASSERT_EQ(transact(0x9009).code(), 0x2001);
  EXPECT_FALSE(camera().releaseControlActive());
}

TEST_F(ReleaseTest, ACaptureStoresTheImageAndAnnouncesThumbnailFullViewAndCompletion) {
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  events();
  // The events() call just before this one drops the events from starting release control.
  ASSERT_EQ(transact(0x901A).code(), 0x2001);
  std::vector<Bytes> raised = events();
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(get16(raised[0], 6), kEventThumbnailObject);
  EXPECT_EQ(get16(raised[1], 6), kEventFullViewObject);
  EXPECT_EQ(get16(raised[2], 6), kEventCaptureComplete);
  // The thumbnail and full-view events name the same object.
  std::uint32_t handle = get32(raised[0], 12);
  EXPECT_EQ(get32(raised[1], 12), handle);
  Exchange thumb = transact(0x100A, {handle});
  ASSERT_TRUE(thumb.data);
  EXPECT_EQ(thumb.data->size(), 5000u);
  Exchange image = transact(0x1009, {handle});
  ASSERT_TRUE(image.data);
  EXPECT_EQ(image.data->size(), 12000u);
  // The card holds IMG_0001.JPG and MVI_0002.AVI: the shot comes after them.
  std::optional<ObjectRecord> shot = camera().object(handle);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->name, "IMG_0003.JPG");
  EXPECT_EQ(camera().findObject(kCardA, "DCIM\\100VOREL\\IMG_0001.JPG")->dataSize(), 1000u);
}

// A full view from a maker is made for a capture when its bytes are first
// read; its size counts from the capture on.
TEST_F(ReleaseTest, AMadeFullViewIsMadeWhenTheCaptureIsFirstRead) {
  int made = 0;
  // Sets a 40-byte thumbnail of 3s and a 700-byte full view that a maker gives on demand.
  camera().setCaptureImages(Bytes(40, 3), 700, [&made] {
    ++made;
    return Bytes(700, 4);
  });
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  events();
  ASSERT_EQ(transact(0x901A).code(), 0x2001);
  std::vector<Bytes> raised = events();
  ASSERT_EQ(raised.size(), 3u);
  std::uint32_t handle = get32(raised[1], 12);
  Exchange info = transact(0x1008, {handle});
  ASSERT_TRUE(info.data);
  EXPECT_EQ(get32(*info.data, 8), 700u);
  Exchange thumb = transact(0x100A, {handle});
  ASSERT_TRUE(thumb.data);
  EXPECT_EQ(*thumb.data, Bytes(40, 3));
  // The thumbnail can be read without running the maker.
  EXPECT_EQ(made, 0);
  Exchange image = transact(0x1009, {handle});
  ASSERT_TRUE(image.data);
  EXPECT_EQ(*image.data, Bytes(700, 4));
  EXPECT_EQ(made, 1);
}

TEST_F(ReleaseTest, ARawCaptureAlsoStoresTheJpegBesideIt) {
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  // Format value 2 makes the capture raw, and that adds one event.
  ASSERT_EQ(transact(0x1016, {kPropFullViewFileFormat}, Bytes{2}).code(), 0x2001);
  events();
  ASSERT_EQ(transact(0x901A).code(), 0x2001);
  std::vector<Bytes> raised = events();
  ASSERT_EQ(raised.size(), 4u);
  // The second event names the raw file, and the third, object-added, names the JPEG with the same
  // number.
  std::optional<ObjectRecord> raw = camera().object(get32(raised[1], 12));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->name, "IMG_0003.VXR");
  EXPECT_EQ(raw->format, kFormatRaw);
  EXPECT_EQ(get16(raised[2], 6), kEventObjectAdded);
  EXPECT_EQ(camera().object(get32(raised[2], 12))->name, "IMG_0003.JPG");
  EXPECT_EQ(get16(raised[3], 6), kEventCaptureComplete);
}

// Each row's pictures in a folder of its own, the last of DCIM and so the
// one the camera shoots into; rows later in the table see every earlier
// folder beside it.
struct NumberingRow {
  const char* what;
  std::vector<std::string> held;   // names in the folder before the shots
  std::vector<std::string> shots;  // the names two captures take; empty: refused
};

// Folders go 101ROWS, 102ROWS and so on; the newest one is the target. In the row of names with no
// picture number, IMG_12, IMG_ABCD, IMG_00090 and extensionless IMG_0900 are ignored, so 0002 is
// the highest and the shots are 0003 and 0004. With 9999 held, both shots are refused and nothing
// is added.
TEST_F(ReleaseTest, ShotsAreNumberedAfterTheHighestNumberInTheirFolder) {
  const NumberingRow rows[] = {
      {"an empty folder", {}, {"IMG_0001.JPG", "IMG_0002.JPG"}},
      {"a gap below the highest", {"IMG_0001.JPG", "IMG_0005.JPG"}, {"IMG_0006.JPG", "IMG_0007.JPG"}},
      {"out of order", {"IMG_0041.JPG", "IMG_0007.JPG"}, {"IMG_0042.JPG", "IMG_0043.JPG"}},
      {"other prefixes and letter case", {"MVI_0120.AVI", "img_0300.jpg"}, {"IMG_0301.JPG", "IMG_0302.JPG"}},
      {"names without a picture number",
       {"IMG_0002.JPG", "NOTES.TXT", "IMG_12.JPG", "IMG_ABCD.JPG", "IMG_00090.JPG", "IMG_0900"},
       {"IMG_0003.JPG", "IMG_0004.JPG"}},
      {"the last two numbers", {"IMG_9997.JPG"}, {"IMG_9998.JPG", "IMG_9999.JPG"}},
      {"number 9999 held", {"IMG_0001.JPG", "IMG_9999.JPG"}, {}},
  };
  int folderNumber = 100;
  for (const NumberingRow& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = "DCIM\\" + std::to_string(++folderNumber) + "ROWS";
    const std::uint32_t folderHandle = camera().addFolder(kCardA, folder);
    FileSpec held;
    held.data.assign(100, 0x5A);
    for (const std::string& name : row.held) camera().addFile(kCardA, folder + "\\" + name, held);
    const std::size_t objectsBefore = camera().objects().size();
    std::vector<std::string> taken;
    for (int shot = 0; shot < 2; ++shot) {
      if (row.shots.empty()) {
        // Parameters 0, 0 let the camera pick storage and format.
        EXPECT_EQ(transact(0x100E, {0, 0}).code(), kRspStoreFull);
        continue;
      }
      ASSERT_EQ(transact(0x100E, {0, 0}).code(), 0x2001);
      // A new object is appended last in objects().
      taken.push_back(camera().objects().back().name);
      EXPECT_EQ(camera().objects().back().parent, folderHandle);
    }
    EXPECT_EQ(taken, row.shots);
    EXPECT_EQ(camera().objects().size(), objectsBefore + row.shots.size());
    for (const std::string& name : row.held) {
      std::optional<ObjectRecord> kept = camera().findObject(kCardA, folder + "\\" + name);
      ASSERT_TRUE(kept) << name;
      // The held files keep their bytes after the captures.
      EXPECT_EQ(*kept->bytes(), held.data) << name;
    }
  }
}

TEST_F(ReleaseTest, ARefusedCaptureIsAGeneralErrorWhoseStatusTellsWhy) {
  // A capture is refused with 0x2002, and 0x9012 then gives the reason in param 0.
  EXPECT_EQ(transact(0x901A).code(), 0x2002);  // release control not started
  EXPECT_EQ(transact(0x9012).param(0), kRspNoRelease);
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  camera().refuseCaptures(kRspCoverClosed);
  EXPECT_EQ(transact(0x901A).code(), 0x2002);
  EXPECT_EQ(transact(0x9012).param(0), kRspCoverClosed);
  // A folder that holds number 9999 has no number left for a shot.
  camera().refuseCaptures(std::nullopt);
  camera().addFile(kCardA, "DCIM\\100VOREL\\IMG_9999.JPG", FileSpec{});
  const std::size_t objects = camera().objects().size();
  EXPECT_EQ(transact(0x901A).code(), 0x2002);
  EXPECT_EQ(transact(0x9012).param(0), kRspStoreFull);
  // A refused capture adds no object.
  EXPECT_EQ(camera().objects().size(), objects);
}

TEST_F(ReleaseTest, ViewfinderFramesComeInTurnWhileTheViewfinderRuns) {
  ASSERT_EQ(transact(0x9008).code(), 0x2001);
  // A frame before the viewfinder starts (0x900B) is refused.
  EXPECT_EQ(transact(0x901D).code(), 0x2002);
  ASSERT_EQ(transact(0x900B).code(), 0x2001);
  camera().setViewFinderFrames({Bytes(100, 1), Bytes(200, 2)});
  // The frames come in turn and wrap back to the first, and param 0 gives each frame's size.
  for (std::size_t size : {100, 200, 100}) {
    Exchange frame = transact(0x901D);
    ASSERT_TRUE(frame.data);
    EXPECT_EQ(frame.data->size(), size);
    EXPECT_EQ(frame.param(0), size);
  }
}

TEST_F(ReleaseTest, CustomizeItemsAreReadAndWrittenWhole) {
  Exchange spec = transact(0x900E);
  ASSERT_TRUE(spec.data);
  ASSERT_EQ(spec.data->size(), 20u);
  // The 32-bit value at offset 8 of the spec is 2.
  EXPECT_EQ(get32(*spec.data, 8), 2u);
  Exchange kinds = transact(0x900F);
  ASSERT_TRUE(kinds.data);
  EXPECT_EQ(kinds.data->size(), 32u);
  Exchange item = transact(0x9010, {1});
  ASSERT_TRUE(item.data);
  EXPECT_EQ(*item.data, camera().customizeItem(1));
  Bytes replacement = makeCustomizeItem("New", 1, 50);
  EXPECT_EQ(transact(0x9011, {2}, replacement).code(), 0x2001);
  EXPECT_EQ(camera().customizeItem(2), replacement);
  Bytes broken = replacement;
  // Byte 6 holds the entry count; 40 overstates the item's entries, so the write is rejected whole
  // and item 2 keeps the earlier replacement.
  broken[6] = 40;  // more entries than the item holds
  EXPECT_EQ(transact(0x9011, {2}, broken).code(), 0x201D);
  // Of the indices tried, 1 and 2 are accepted, while 0 and 3 get 0x201D.
  EXPECT_EQ(transact(0x9011, {3}, replacement).code(), 0x201D);
  EXPECT_EQ(transact(0x9010, {0}).code(), 0x201D);
}

}  // namespace
}  // namespace sim::ptp::testing
