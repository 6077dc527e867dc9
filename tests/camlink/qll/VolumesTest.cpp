// Volume lists, folder listings, card operations and folders.
#include <cstring>
#include <string>

#include "QllFixture.h"
#include "sim/compact/MemoryCard.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// Builds the folder list that qllGetDirs takes: for each entry a depth byte, the path's characters
// and a zero, then two more zero bytes at the end. For example, {{1, "A:\\DCIM"}} gives 1, the
// seven characters, 0, 0, 0, which is 11 bytes. An empty list is just the two zeros.
std::vector<UInt8> subtrees(const std::vector<std::pair<UInt8, std::string>>& entries) {
  std::vector<UInt8> list;
  for (const auto& [depth, path] : entries) {
    list.push_back(depth);
    list.insert(list.end(), path.begin(), path.end());
    list.push_back(0);
  }
  list.insert(list.end(), {0, 0});
  return list;
}

// A compact volume list is a 4-byte count followed, for each drive, by a 12-byte header and the
// zero-terminated name. So "A:" sits at 4 + 12 = 16 and the header's total-bytes word at 4 + 4 =
// 8. The total here is 64 << 20 = 67108864. Progress is reported once, at 100.
TEST_F(QllTest, CompactVolumeListHasOneEntryPerDrive) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetVols(connH, &record), 0u);
  ASSERT_EQ(stream.data.size(), 4u + 12 + 3);  // count, entry, "A:" and its zero
  EXPECT_EQ(wordAt(stream.data, 0), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(stream.data.data() + 16), "A:");
  EXPECT_EQ(wordAt(stream.data, 8), 64u << 20);  // total bytes
  EXPECT_EQ(stream.percents, std::vector<UInt16>{100});
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// strlen of this name, colon included, is 18.
constexpr const char* kLongDrive = "MEMORYSTICKDUO2GB:";  // 17 characters before the colon

// Runs the same listing twice, the second time with the first free-space reply truncated. Each run
// expects 19 + 12 + 18 + 1 = 50 bytes. When the reply fails, drive A: reports 0 for both total and
// free bytes, while the second card still reports its 8 << 20 = 8388608 bytes. So the failure
// zeroes only that drive's sizes and the list still has both entries.
TEST_F(QllTest, CompactVolumeListTakesLongDriveNamesAndZeroSizesWhenTheSpaceQueryFails) {
  sim::compact::MemoryCard second(std::string(kLongDrive) + "\\", 8u << 20);
  compact->camera().insertCard(second);
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  for (bool failFirstSpace : {false, true}) {
    SCOPED_TRACE(failFirstSpace);
    if (failFirstSpace) {
      // The drive-name reply passes; the first free-space reply is cut short.
      compact->camera().addReplyFault(sim::compact::ReplyFault::delayedBy(0));
      compact->camera().addReplyFault(sim::compact::ReplyFault::truncatedTo(40));
    }
    RecordingStream stream;
    qllStream record = stream.record();
    EXPECT_EQ(qll.qllGetVols(connH, &record), 0u);
    const std::size_t secondEntry = 4 + 12 + 3;
    ASSERT_EQ(stream.data.size(), secondEntry + 12 + std::strlen(kLongDrive) + 1);
    EXPECT_EQ(wordAt(stream.data, 0), 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(stream.data.data() + 16), "A:");
    EXPECT_EQ(wordAt(stream.data, 8), failFirstSpace ? 0u : 64u << 20);  // total bytes
    // The free-bytes word follows the total at header offset 8, which is byte 12 of the list.
    EXPECT_EQ(wordAt(stream.data, 12), failFirstSpace ? 0u : UInt32(compact->camera().card("A:")->freeBytes()));
    EXPECT_STREQ(reinterpret_cast<const char*>(stream.data.data() + secondEntry + 12), kLongDrive);
    // The second entry's total-bytes word is at offset 4 within that entry, as 8 is for the first.
    EXPECT_EQ(wordAt(stream.data, secondEntry + 4), 8u << 20);
  }
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// A reflex volume list of the cards "A:" and "B:", entries packed 13 bytes
// plus the name.
void expectCardsAAndB(const std::vector<UInt8>& list) {
  // 34 = a 4-byte count + two entries of 15 bytes each (13 bytes plus the two characters of the
  // name).
  ASSERT_EQ(list.size(), 34u);
  EXPECT_EQ(wordAt(list, 0), 2u);
  EXPECT_STREQ(reinterpret_cast<const char*>(list.data() + 4 + 12), "A:");
  // "B:" starts 15 bytes after "A:" because each entry here is 13 bytes plus a two-character name.
  EXPECT_STREQ(reinterpret_cast<const char*>(list.data() + 4 + 15 + 12), "B:");
}

// The camera holds three cards, yet the list has only A: and B: with a count of 2.
TEST_F(QllTest, ReflexVolumeEntriesArePacked13BytesPlusTheName) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0xB001, "Vorel Orva R220");
  camera.volumes.push_back(camera.volumes[0]);
  camera.volumes[1].name = "B:";
  camera.volumes.push_back(camera.volumes[0]);  // a third card, not listed
  camera.volumes[2].name = "C:";
  sim::reflex::plug(Driver::kFireWire, camera);
  UInt32 connH = open(camlink::kDsPortTypeFireWire);
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetVols(connH, &record), 0u);
  expectCardsAAndB(stream.data);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The simulated driver writes and counts all three cards. The list the library streams still has
// count 2 and 34 bytes, so the count is cut to the room the library gave.
TEST_F(QllTest, ReflexVolumeCountIsCappedAtTheRoomGiven) {
  sim::reflex::Camera camera = sim::reflex::makeCamera(0xB001, "Vorel Orva R220");
  for (const char* name : {"B:", "C:"}) {
    camera.volumes.push_back(camera.volumes[0]);
    camera.volumes.back().name = name;
  }
  sim::reflex::plug(Driver::kFireWire, camera);
  UInt32 connH = open(camlink::kDsPortTypeFireWire);
  // The driver writes and counts all three cards into room for two.
  sim::reflex::ignoreNextVolumeRoom(Driver::kFireWire);
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetVols(connH, &record), 0u);
  expectCardsAAndB(stream.data);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The driver's error code comes back unchanged and nothing is streamed, yet progress still ends
// with a single report of 100.
TEST_F(QllTest, FailingDriverVolumeListStillReportsProgress) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  sim::reflex::failNext(Driver::kUSB, "getVols", {sim::reflex::kDrvNotOpen});
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetVols(connH, &record), sim::reflex::kDrvNotOpen);
  EXPECT_TRUE(stream.data.empty());
  EXPECT_EQ(stream.percents, std::vector<UInt16>{100});
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The stream refuses its first write, which was the first subtree's listing. The later subtrees
// are still listed and streamed, and the call returns that first failure, kStreamFault. Progress
// is integer thirds: 100 / 3 = 33, 200 / 3 = 66, then 100.
TEST_F(QllTest, CompactListingListsEverySubtreeAndAnswersTheFirstFailure) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  std::vector<UInt8> list = subtrees({{1, "A:\\DCIM"}, {1, "A:\\DCIM\\100QUILL"}, {1, "A:\\DCIM"}});
  RecordingStream stream;
  stream.failFirstWrites = 1;  // the first subtree's listing is refused
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetDirs(connH, list.data(), &record), kStreamFault);
  std::string text(stream.data.begin(), stream.data.end());
  EXPECT_NE(text.find("IMG_0003.JPG"), std::string::npos);
  EXPECT_NE(text.find("100QUILL"), std::string::npos);
  EXPECT_EQ(stream.percents, (std::vector<UInt16>{33, 66, 100}));
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// An empty list streams nothing and reports 100 once. A null list returns kQLBadArgument, and
// because opens stays at 1 it never opened the stream.
TEST_F(QllTest, EmptyFolderListStreamsNothingAndReportsOneHundred) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  std::vector<UInt8> list = subtrees({});
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetDirs(connH, list.data(), &record), 0u);
  EXPECT_TRUE(stream.data.empty());
  EXPECT_EQ(stream.percents, std::vector<UInt16>{100});
  EXPECT_EQ(qll.qllGetDirs(connH, nullptr, &record), camlink::kQLBadArgument);
  EXPECT_EQ(stream.opens.size(), 1u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// On the R240 FireWire port, the listing streamed is the bytes the driver returns, with progress
// ending at 100.
TEST_F(QllTest, ReflexListingIsTheDriversBytes) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeFireWireR240);
  std::vector<UInt8> list = subtrees({{1, "A:\\DCIM"}});
  RecordingStream stream;
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetDirs(connH, list.data(), &record), 0u);
  std::string text(stream.data.begin(), stream.data.end());
  EXPECT_NE(text.find("100REFLX"), std::string::npos);
  EXPECT_EQ(stream.percents.back(), 100);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The results are checked on the simulated card. qllDeleteFiles takes zero-terminated paths ended
// by an extra zero, which the literal's own terminator supplies. A path of 3 + 1100 characters and
// a null path are both kQLBadArgument. qllCreateDCFDir returns 0 and leaves dcf[0] as 'x'.
TEST_F(QllTest, FoldersAndFilesAreCreatedDeletedAndTooLongPathsRefused) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllCreateDir(connH, "A:\\DCIM\\101QUILL"), 0u);
  EXPECT_NE(compact->camera().card(sim::host::kSampleDrive)->findFolder("DCIM\\101QUILL"), nullptr);
  EXPECT_EQ(qll.qllRemoveDir(connH, "A:\\DCIM\\101QUILL"), 0u);
  EXPECT_EQ(compact->camera().card(sim::host::kSampleDrive)->findFolder("DCIM\\101QUILL"), nullptr);
  const char twoFiles[] = "A:\\DCIM\\100QUILL\\IMG_0001.JPG\0A:\\DCIM\\100QUILL\\IMG_0002.JPG\0";
  EXPECT_EQ(qll.qllDeleteFiles(connH, twoFiles), 0u);
  EXPECT_TRUE(cardFile(*compact, "A:\\DCIM\\100QUILL\\IMG_0002.JPG").empty());
  std::string tooLong = "A:\\" + std::string(1100, 'D');
  EXPECT_EQ(qll.qllCreateDir(connH, tooLong.c_str()), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllCreateDir(connH, nullptr), camlink::kQLBadArgument);
  char dcf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(qll.qllCreateDCFDir(connH, "A:\\DCIM", dcf), 0u);
  EXPECT_EQ(dcf[0], 'x');
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// Formatting with null and 0 empties the card: the sample picture reads back empty and the card's
// label afterwards is "VOREL_QIMF".
TEST_F(QllTest, FormatEmptiesTheCard) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(qll.qllFormatVol(connH, "A:", nullptr, 0), 0u);
  EXPECT_TRUE(cardFile(*compact, kSamplePicture).empty());
  EXPECT_EQ(compact->camera().card(sim::host::kSampleDrive)->label(), "VOREL_QIMF");
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
