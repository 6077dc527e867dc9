// qll functions of the compact and reflex cameras that no other test calls:
// the function information, the development parameters, a card's pictures
// deleted, file attributes.
#include <cstring>

#include "QllFixture.h"

namespace qlltest {
namespace {

// The structure's size as this test expects it; the name sits at byte 6.
constexpr std::size_t kFunctionInfoBytes = 832;
constexpr std::size_t kFunctionInfoModelNameOffset = 6;

TEST_F(QllTest, FunctionInformationComesFromTheCamera) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  // Sixteen spare bytes past the structure, all preset to 0xEE, show any write beyond 832 bytes.
  std::vector<UInt8> info(kFunctionInfoBytes + 16, 0xEE);
  ASSERT_EQ(qll.qllGetCameraFunctionInfo(connH, info.data()), 0u);
  // Only checks that the size field in the first two bytes is not zero.
  EXPECT_NE(info[0] | info[1], 0) << "the structure's size";
  // Read as a NUL-terminated string, so the call must terminate the name inside the structure.
  EXPECT_STREQ(reinterpret_cast<const char*>(info.data() + kFunctionInfoModelNameOffset),
               compact->camera().model().modelName.c_str());
  EXPECT_EQ(info[kFunctionInfoBytes], 0xEE);
  EXPECT_EQ(qll.qllGetCameraFunctionInfo(connH, nullptr), camlink::kQLBadArgument);
  // Handle 0 is never an open connection.
  EXPECT_EQ(qll.qllGetCameraFunctionInfo(0, info.data()), camlink::kQLNoConnection);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, DevelopmentParametersAreWrittenAndReadBack) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  qlDevelopParams written{};
  written.index = 2;
  written.bValid = 1;
  written.enhance = 1;
  written.noiseLevel = 0;
  written.colorLevel = -1;
  written.contrast = 1;
  ASSERT_EQ(qll.qllSetDevelopParamSetting(connH, &written), 0u);
  // Only the index is set, so every value seen afterwards must come from the camera's set 2;
  // colorLevel -1 shows the signed field round trips.
  qlDevelopParams read{};
  read.index = 2;
  ASSERT_EQ(qll.qllGetDevelopParamSetting(connH, &read), 0u);
  EXPECT_EQ(read.bValid, 1u);
  EXPECT_EQ(read.enhance, 1);
  EXPECT_EQ(read.noiseLevel, 0);
  EXPECT_EQ(read.colorLevel, -1);
  EXPECT_EQ(read.contrast, 1);
  EXPECT_EQ(qll.qllSetDevelopParamSetting(connH, nullptr), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllGetDevelopParamSetting(connH, nullptr), camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, FileAttributesReachTheCard) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  constexpr UInt16 kReadOnly = 1;
  // The trailing "\0" adds a second terminator, ending the list of paths.
  const char list[] = "A:\\DCIM\\100QUILL\\IMG_0001.JPG\0";
  ASSERT_EQ(qll.qllSetFileAttribs(connH, list, kReadOnly), 0u);
  auto card = compact->camera().card(sim::host::kSampleDrive);
  // The card stores the path without the "A:\" drive prefix.
  const sim::compact::CardFile* file = card->findFile("DCIM\\100QUILL\\IMG_0001.JPG");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->attributes, kReadOnly);
  // Any nonzero error passes here; the exact code is not pinned.
  EXPECT_NE(qll.qllSetFileAttribs(connH, "A:\\DCIM\\100QUILL\\NONE.JPG\0", kReadOnly), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

// The callback receives only its param, so its values collect in a global that each test must
// clear first.
std::vector<UInt32> gDeleteProgress;
void* RecordProgress(void* param) {
  gDeleteProgress.push_back(UInt32(reinterpret_cast<std::uintptr_t>(param)));
  return nullptr;
}

TEST_F(QllTest, ReflexCardPicturesAreDeletedWithProgress) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  // The volume must start with files, or the emptiness check below would prove nothing.
  ASSERT_FALSE(sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files.empty());
  gDeleteProgress.clear();
  ASSERT_EQ(qll.qllDeleteVolPictures(connH, "A:", RecordProgress, 5), 0u);
  EXPECT_TRUE(sim::reflex::camera(sim::reflex::Driver::kUSB, 0).volumes[0].files.empty());
  EXPECT_FALSE(gDeleteProgress.empty());
  // The driver's own not-found code comes back for a drive it lacks.
  EXPECT_EQ(qll.qllDeleteVolPictures(connH, "Q:", RecordProgress, 5), sim::reflex::kDrvNotFound);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
