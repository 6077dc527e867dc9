// Drives, their sizes and StorageInfo, and formatting, against the emulated
// PTP camera through the remote-API layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PTPCameraFixture.h"
#include "QLErrors.h"
#include "lib/ErrorConversion.h"
#include "ptp/PTPDrives.h"
#include "remote/APIRecords.h"

namespace camlink::test {
namespace {

// The helpers share the static progress list. Each formatting test clears it first, because a
// static member keeps its contents from one test to the next.
class CardsTest : public PTPCameraTest {
 protected:
  // Cards A and B, each with a picture, and the hidden card V.
  void openWithCards(UInt64 capacityA = 64ull << 20) {
    sim::ptp::PtpCamera& cam = plug();
    sim::ptp::StorageSpec a = cardA();
    // capacityA lets a test give card A more than 4 GiB. The default of 64 MiB is what the
    // free-space test expects as ttl.
    a.capacity = capacityA;
    cam.addStorage(a);
    cam.addStorage(cardB());
    // V is a copy of card B's spec with only the id and label changed. The drive list still leaves
    // it out.
    sim::ptp::StorageSpec v = cardB();
    v.id = 0x00030001;
    v.label = "V";
    cam.addStorage(v);
    sim::ptp::FileSpec file;
    file.data = Pattern(1000);
    cam.addFile(cardA().id, "DCIM\\100QUILL\\IMG_0001.JPG", file);
    cam.addFile(cardB().id, "DCIM\\100QUILL\\IMG_0002.JPG", file);
    ASSERT_EQ(open(), 0);
  }

  size_t objectsOn(UInt32 storageId) {
    size_t n = 0;
    // Each comparison adds 1 when the object lies on storageId.
    for (const sim::ptp::ObjectRecord& o : camera().objects()) n += o.storageId == storageId;
    return n;
  }

  // The drive list holds embedded zeros, so it is copied by byte count rather than read as a C
  // string.
  static std::string names(const char* list, size_t bytes) { return std::string(list, bytes); }

  // progress is static because recordProgress is a plain function pointer with no object to reach.
  // inline lets it be defined inside the class.
  static inline std::vector<UInt32> progress;
  static void* recordProgress(void* param) {
    progress.push_back(static_cast<FormatProgParam_X*>(param)->prog);
    return nullptr;
  }
};

TEST_F(CardsTest, DriveNamesLeaveOutVAndEndWithTwoZeros) {
  openWithCards();
  char list[32];
  // The list is filled with 0x55, so any byte the call did not write stands out.
  std::memset(list, 0x55, sizeof list);
  ASSERT_EQ(APIGetLogicalDriveString(list, sizeof list), 0);
  // "A:" and "B:" each take three bytes with their zero, and one more zero ends the list: 3 + 3 +
  // 1 = 7.
  EXPECT_EQ(names(list, 7), std::string("A:\0B:\0\0", 7));
}

// A list cut at the caller's capacity ends at a name boundary.
TEST_F(CardsTest, DriveNamesStopAtTheCapacityAtANameBoundary) {
  openWithCards();
  // An entry takes three bytes and the list needs a final zero. A capacity of 6 or 4 therefore
  // fits only "A:" and the ending (4 bytes), while 3 or 2 fits no name and leaves just the two
  // zeros.
  for (auto [capacity, expected] : {std::pair{6u, std::string("A:\0\0", 4)}, std::pair{4u, std::string("A:\0\0", 4)},
                                    std::pair{3u, std::string("\0\0", 2)}, std::pair{2u, std::string("\0\0", 2)}}) {
    char list[16];
    std::memset(list, 0x55, sizeof list);
    ASSERT_EQ(APIGetLogicalDriveString(list, capacity), 0);
    EXPECT_EQ(names(list, expected.size()), expected) << capacity;
    // The byte at list[capacity] must keep its 0x55, so nothing is written past the capacity.
    EXPECT_EQ(UInt8(list[capacity]), 0x55) << capacity;
  }
}

TEST_F(CardsTest, FreeSpaceOfADriveNamedWithItsBackslash) {
  openWithCards();
  // Both results are seeded with 1, so the values checked must come from the call.
  UInt32 ttl = 1, free = 1;
  ASSERT_EQ(APIGetDriveFreeSpace("A:\\", &ttl, &free), 0);
  // 64u << 20 matches the default capacityA of 64ull << 20.
  EXPECT_EQ(ttl, 64u << 20);
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, ttl);
  // Without the backslash, or unknown: status 0, results untouched.
  ttl = 7, free = 8;
  EXPECT_EQ(APIGetDriveFreeSpace("A:", &ttl, &free), 0);
  EXPECT_EQ(APIGetDriveFreeSpace("Q:\\", &ttl, &free), 0);
  EXPECT_EQ(ttl, 7u);
  EXPECT_EQ(free, 8u);
}

TEST_F(CardsTest, SizesBeyondFourGigabytesSaturate) {
  // With an 8 GiB card, both 32-bit results are expected to be held at 0xFFFFFFFF.
  openWithCards(8ull << 30);
  UInt32 ttl = 0, free = 0;
  ASSERT_EQ(APIGetDriveFreeSpace("A:\\", &ttl, &free), 0);
  EXPECT_EQ(ttl, 0xFFFFFFFFu);
  EXPECT_EQ(free, 0xFFFFFFFFu);
}

TEST_F(CardsTest, StorageInfoOfAnUnknownDriveIsNotAnotherCards) {
  openWithCards();
  UInt16 access = 99;
  // This call takes the name without a backslash. The known drive B: answers 0 with its access
  // capability.
  EXPECT_EQ(PTP_GetStrageInfo("B:", &access), 0);
  EXPECT_EQ(access, sim::ptp::kAccessReadWrite);
  access = 99;
  // An unknown drive gives 34 and leaves access at 99, so no other card's information is handed
  // back.
  EXPECT_EQ(PTP_GetStrageInfo("Q:", &access), 34);
  EXPECT_EQ(access, 99);
  // Even an unknown name is typed as a camera drive.
  EXPECT_EQ(GetHWType("Q:"), kHWTypeCameraDrive);
}

TEST_F(CardsTest, ReadOnlyCardIsAReadOnlyDrive) {
  sim::ptp::PtpCamera& cam = plug();
  sim::ptp::StorageSpec a = cardA();
  a.accessCapability = sim::ptp::kAccessReadOnly;
  cam.addStorage(a);
  ASSERT_EQ(open(), 0);
  EXPECT_EQ(GetHWType("A:"), kHWTypeReadOnlyDrive);
  // Formatting it is refused before anything is sent, without progress.
  progress.clear();
  size_t before = camera().transactions().size();
  // The status is -1. The count of 0x100F among the new operations shows that no such operation
  // went out.
  EXPECT_EQ(APIFormatDisk("CARD", "A:\\", &recordProgress, 0), -1);
  EXPECT_TRUE(progress.empty());
  std::vector<UInt16> ops = operationsSince(before);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), UInt16(0x100F)), 0);
}

// Formatting B: on a two-card camera erases B only.
TEST_F(CardsTest, FormatErasesTheCardItsVolumeNameNames) {
  openWithCards();
  progress.clear();
  // Status 0, then one progress report of 100, and only B's objects are removed.
  ASSERT_EQ(APIFormatDisk("CARD", "B:\\", &recordProgress, 0), 0);
  EXPECT_EQ(progress, std::vector<UInt32>{100});
  EXPECT_EQ(objectsOn(cardB().id), 0u);
  EXPECT_GT(objectsOn(cardA().id), 0u);
  // The path table was rebuilt: B's picture is gone, A's is there.
  std::vector<std::string> paths = tablePaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "B:\\DCIM\\100QUILL\\IMG_0002.JPG"), 0);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "A:\\DCIM\\100QUILL\\IMG_0001.JPG"), 1);
  // Without the backslash as well.
  ASSERT_EQ(APIFormatDisk("CARD", "A:", nullptr, 0), 0);
  EXPECT_EQ(objectsOn(cardA().id), 0u);
}

TEST_F(CardsTest, FormatOfAnUnknownDriveFormatsNothing) {
  openWithCards();
  progress.clear();
  size_t before = camera().transactions().size();
  // The raw status goes through ConvertAPIError, which must map it to kQLCardNotAvailable.
  EXPECT_EQ(ConvertAPIError(APIFormatDisk("CARD", "Q:\\", &recordProgress, 0)), kQLCardNotAvailable);
  EXPECT_TRUE(progress.empty());
  std::vector<UInt16> ops = operationsSince(before);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), UInt16(0x100F)), 0);
  EXPECT_GT(objectsOn(cardA().id), 0u);
  EXPECT_GT(objectsOn(cardB().id), 0u);
}

// A card that may be emptied but not written: the camera refuses the format.
TEST_F(CardsTest, RefusedFormatIsReportedWithoutProgress) {
  sim::ptp::PtpCamera& cam = plug();
  sim::ptp::StorageSpec a = cardA();
  a.accessCapability = sim::ptp::kAccessReadOnlyWithDeletion;
  cam.addStorage(a);
  ASSERT_EQ(open(), 0);
  progress.clear();
  // Unlike the kAccessReadOnly case, which gives -1, the status here is kQLCameraWriteProtected.
  EXPECT_EQ(APIFormatDisk("CARD", "A:\\", &recordProgress, 0), SInt32(kQLCameraWriteProtected));
  EXPECT_TRUE(progress.empty());
}

}  // namespace
}  // namespace camlink::test
