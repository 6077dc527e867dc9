// The compact camera's customize spec and data through qll: the spec's
// header and items into the host's stream (the item count it streams, a
// camera that claims more items than it gives or than the transfer buffer
// holds), and customize data written and read back.
#include <cstring>

#include "QllFixture.h"
#include "sim/compact/CatalogueModel.h"
#include "sim/compact/ReleaseProtocol.h"

namespace qlltest {
namespace {

using sim::compact::CustomizeItemSpec;
using sim::compact::CustomizeSpec;

constexpr std::size_t kHeaderBytes = 20;
constexpr std::size_t kItemBytes = 16;
constexpr std::size_t kMostItems = 4126;  // what the transfer buffer holds after the header
constexpr std::size_t kItemCountOffset = 8;
constexpr UInt32 kCustomizeID = 3;

std::vector<CustomizeItemSpec> items(std::size_t count) {
  std::vector<CustomizeItemSpec> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = {UInt32(i + 1), UInt32(0x100 * (i + 1)), 4, UInt32(i % 3)};
  return out;
}

class QllCustomizeTest : public QllTest {
 protected:
  // The sample camera replaced by one of the same model that offers the
  // customize functions (34 to 37 of its function map) when `offered`.
  UInt32 openCustomizingCamera(bool offered = true) {
    platform::usb::VirtualBus::instance().unplugAll();
    sim::compact::CameraModel model = compact->camera().model();
    if (offered) {
      for (std::uint16_t function :
           {sim::compact::kFunctionCustomizeSpec, sim::compact::kFunctionCustomizeItemInfo,
            sim::compact::kFunctionReadCustomizeData, sim::compact::kFunctionWriteCustomizeData}) {
        model.functions.push_back({function, 0, 0});
      }
    }
    camera = std::make_shared<sim::compact::VirtualCompactCamera>(model);
    EXPECT_NE(platform::usb::VirtualBus::instance().plug(camera), 0u);
    return open(camlink::kDsPortTypeCompactUSB);
  }

  std::shared_ptr<sim::compact::VirtualCompactCamera> camera;
};

TEST_F(QllCustomizeTest, SpecStreamsItsHeaderAndEveryItem) {
  UInt32 connH = openCustomizingCamera();
  CustomizeSpec spec;
  spec.items = items(3);
  camera->camera().setCustomizeSpec(spec);
  RecordingStream stream;
  qllStream record = stream.record();
  ASSERT_EQ(qll.qllGetCameraCustomizeSpec(connH, &record), 0u);
  ASSERT_EQ(stream.data.size(), kHeaderBytes + 3 * kItemBytes);
  EXPECT_EQ(wordAt(stream.data, 0), spec.versionId);
  EXPECT_EQ(wordAt(stream.data, 4), spec.maxAreaSize);
  EXPECT_EQ(wordAt(stream.data, kItemCountOffset), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t at = kHeaderBytes + i * kItemBytes;
    EXPECT_EQ(wordAt(stream.data, at), spec.items[i].kindId);
    EXPECT_EQ(wordAt(stream.data, at + 4), spec.items[i].maxSize);
    EXPECT_EQ(wordAt(stream.data, at + 12), spec.items[i].formatId);
  }
  EXPECT_EQ(stream.percents, std::vector<UInt16>{100});

  // The newer SDK's form: the header alone, into the caller's record.
  UInt32 header[9] = {};
  EXPECT_EQ(qll.qllNBKIT_GetCustomizeSpec(connH, header), 0u);
  EXPECT_EQ(header[2], 3u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllCustomizeTest, StreamedItemCountIsTheItemsStreamed) {
  struct Case {
    const char* what;
    std::size_t given;
    std::optional<UInt32> claimed;
    std::size_t streamed;
  };
  const Case cases[] = {
      {"the second item fails", 1, 2, 1},
      {"five claimed, three given", 3, 5, 3},
      {"none given", 0, 4, 0},
      {"more than the transfer buffer holds", kMostItems + 74, std::nullopt, kMostItems},
  };
  UInt32 connH = openCustomizingCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomizeSpec spec;
    spec.items = items(c.given);
    spec.claimedItems = c.claimed;
    camera->camera().setCustomizeSpec(spec);
    RecordingStream stream;
    qllStream record = stream.record();
    EXPECT_EQ(qll.qllGetCameraCustomizeSpec(connH, &record), 0u);
    ASSERT_EQ(stream.data.size(), kHeaderBytes + c.streamed * kItemBytes);
    EXPECT_EQ(wordAt(stream.data, kItemCountOffset), c.streamed);
    if (c.streamed > 0) {
      EXPECT_EQ(wordAt(stream.data, kHeaderBytes + (c.streamed - 1) * kItemBytes), UInt32(c.streamed));
    }
  }
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllCustomizeTest, DataIsWrittenInBlocksAndReadBack) {
  UInt32 connH = openCustomizingCamera();
  RecordingStream upload;
  upload.data.resize(0x1523);
  for (std::size_t i = 0; i < upload.data.size(); ++i) upload.data[i] = UInt8(i * 11 + i / 97);
  qllStream uploadRecord = upload.record();
  // The memory stream's last read reports the end of the data (-39); a
  // complete upload answers that read's status.
  ASSERT_EQ(qll.qllSetCustomizeData(connH, kCustomizeID, &uploadRecord), sim::host::kHostEndOfFile);
  EXPECT_EQ(upload.readSizes, (std::vector<UInt32>{0x600, 0x600, 0x600, 0x323}));
  EXPECT_EQ(camera->camera().customizeItem(kCustomizeID), upload.data);

  RecordingStream download;
  qllStream downloadRecord = download.record();
  ASSERT_EQ(qll.qllGetCustomizeData(connH, kCustomizeID, &downloadRecord), 0u);
  EXPECT_EQ(download.data, upload.data);
  EXPECT_EQ(download.percents.back(), 100);

  // An empty stream sends nothing and answers its size query.
  RecordingStream empty;
  qllStream emptyRecord = empty.record();
  EXPECT_EQ(qll.qllSetCustomizeData(connH, kCustomizeID + 1, &emptyRecord), 0u);
  EXPECT_FALSE(camera->camera().customizeItem(kCustomizeID + 1).has_value());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllCustomizeTest, EmptyItemReadsAsNothingAndSucceeds) {
  UInt32 connH = openCustomizingCamera();
  camera->camera().setCustomizeItem(kCustomizeID, {});
  RecordingStream download;
  qllStream record = download.record();
  EXPECT_EQ(qll.qllGetCustomizeData(connH, kCustomizeID, &record), 0u);
  EXPECT_TRUE(download.data.empty());
  EXPECT_EQ(download.percents, std::vector<UInt16>{100});
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllCustomizeTest, CameraWithoutTheFunctionsIsRefusedBeforeAnythingIsSent) {
  UInt32 connH = openCustomizingCamera(false);
  RecordingStream stream;
  stream.data.assign(16, 1);
  qllStream record = stream.record();
  EXPECT_EQ(qll.qllGetCameraCustomizeSpec(connH, &record), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllGetCustomizeData(connH, kCustomizeID, &record), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllSetCustomizeData(connH, kCustomizeID, &record), camlink::kQLNotSupported);
  EXPECT_TRUE(stream.opens.empty());
  EXPECT_FALSE(camera->camera().customizeItem(kCustomizeID).has_value());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
