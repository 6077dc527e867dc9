// The emulated reflex drivers' card behaves like a card: an upload over a
// file leaves exactly the new bytes, and what a card cannot do fails with a
// status of its own and changes nothing.
#include <functional>

#include "QllFixture.h"
#include "sim/ReflexWorld.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// Holds IMG_0001.JPG on the card, so removing it must fail as not empty.
constexpr const char* kFolder = "A:\\DCIM\\100REFLX";

class ReflexCardTest : public QllTest {
 protected:
  void SetUp() override {
    QllTest::SetUp();
    plugReflexCameras();
    // One connection for every test, closed in TearDown before the base teardown stops the
    // library.
    connH = open(camlink::kDsPortTypeReflexUSB);
  }
  void TearDown() override {
    EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
    QllTest::TearDown();
  }

  sim::reflex::Volume& card() { return sim::reflex::camera(Driver::kUSB, 0).volumes.at(0); }

  qlError upload(const std::string& path, std::vector<UInt8> bytes) {
    sim::host::MemoryStream stream;
    stream.data = std::move(bytes);
    qllStream record = stream.record();
    qlError status = qll.qllPutFileReq(connH, path.c_str(), &record, nullptr);
    // The put reads the memory stream to its end, so kHostEndOfFile counts as success and maps to
    // 0.
    return status == sim::host::kHostEndOfFile ? 0 : status;
  }

  UInt32 connH = 0;
};

TEST_F(ReflexCardTest, AnUploadOverAFileLeavesExactlyTheNewBytes) {
  const std::string path = std::string(kFolder) + "\\IMG_0001.JPG";
  std::vector<UInt8> shorter(70000, 0x42);
  ASSERT_EQ(upload(path, shorter), 0u);
  // Exact equality, so leftover old bytes and a cut-short new file both fail.
  EXPECT_EQ(card().files.at("DCIM\\100REFLX\\IMG_0001.JPG"), shorter) << "a mix of new and old bytes";
}

TEST_F(ReflexCardTest, WhatACardCannotDoFailsWithItsStatusAndChangesNothing) {
  // 100 KB, so the 200 * 1024 byte upload below is over the limit while the small ones fit.
  card().freeSpace = 100;  // kilobytes
  const auto filesBefore = card().files;
  const auto foldersBefore = card().folders;
  const UInt32 freeBefore = card().freeSpace;
  struct Case {
    const char* what;
    std::function<qlError()> call;
    qlError status;
  } cases[] = {
      {"an upload onto a folder", [&] { return upload(kFolder, {1, 2, 3}); }, sim::reflex::kDrvIsFolder},
      {"an upload larger than the free space",
       [&] { return upload(std::string(kFolder) + "\\BIG.JPG", std::vector<UInt8>(200 * 1024, 7)); },
       sim::reflex::kDrvCardFull},
      {"an existing folder created", [&] { return qll.qllCreateDir(connH, kFolder); }, sim::reflex::kDrvExists},
      {"a folder under a missing one", [&] { return qll.qllCreateDir(connH, "A:\\NONE\\101REFLX"); },
       sim::reflex::kDrvNotFound},
      {"a missing folder removed", [&] { return qll.qllRemoveDir(connH, "A:\\DCIM\\999REFLX"); },
       sim::reflex::kDrvNotFound},
      {"a folder with a file removed", [&] { return qll.qllRemoveDir(connH, kFolder); }, sim::reflex::kDrvNotEmpty},
      {"a folder with a folder removed", [&] { return qll.qllRemoveDir(connH, "A:\\DCIM"); },
       sim::reflex::kDrvNotEmpty},
      // "A:\DCIM\100REFLX\" is 17 characters: with 239 more the path passes the 255 a card holds.
      {"an upload to a path of 256 characters",
       [&] { return upload(std::string(kFolder) + "\\" + std::string(239, 'N'), {1, 2, 3}); },
       sim::reflex::kDrvNameTooLong},
      {"a folder of 256 characters created",
       [&] { return qll.qllCreateDir(connH, (std::string(kFolder) + "\\" + std::string(239, 'N')).c_str()); },
       sim::reflex::kDrvNameTooLong},
  };
  // Each case is checked against the one snapshot taken before all of them, so a case that half
  // succeeded also shows up in the cases after it.
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), c.status) << c.what;
    EXPECT_EQ(card().files, filesBefore) << c.what;
    EXPECT_EQ(card().folders, foldersBefore) << c.what;
    EXPECT_EQ(card().freeSpace, freeBefore) << c.what;
  }
}

TEST_F(ReflexCardTest, FilesTakeAndGiveBackTheirSpace) {
  card().freeSpace = 100;
  ASSERT_EQ(upload(std::string(kFolder) + "\\NEW.JPG", std::vector<UInt8>(10 * 1024, 1)), 0u);
  // 10 * 1024 bytes take 10 KB: 100 - 10 = 90.
  EXPECT_EQ(card().freeSpace, 90u);
  ASSERT_EQ(qll.qllCreateDir(connH, "A:\\DCIM\\101REFLX"), 0u);
  ASSERT_EQ(qll.qllRemoveDir(connH, "A:\\DCIM\\101REFLX"), 0u);
  // The delete list is NUL-separated and ends with an empty entry; the explicit '\0' characters
  // are needed because a literal would stop at its first NUL.
  std::string list = std::string(kFolder) + "\\NEW.JPG" + '\0' + '\0';
  ASSERT_EQ(qll.qllDeleteFiles(connH, list.c_str()), 0u);
  // Creating and removing the folder leaves the space as it was, and the delete gives back the 10
  // KB.
  EXPECT_EQ(card().freeSpace, 100u);
}

}  // namespace
}  // namespace qlltest
