// Remote shooting as the camera answers it: release control with its blocks,
// captures and the interrupt records they raise, captured-image, viewfinder
// and customize streams, and customize writes.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "sim/compact/ReleaseProtocol.h"

namespace sim::compact::testing {
namespace {


class ReleaseCommandsTest : public CameraTest {
 protected:
  // Adds the four customize functions with zero value and flags; NoCustomizeCommandsTest uses the
  // plain model without them.
  static CameraModel customizeModel() {
    CameraModel model = testModel();
    for (std::uint16_t function : {kFunctionCustomizeSpec, kFunctionCustomizeItemInfo, kFunctionReadCustomizeData,
                                   kFunctionWriteCustomizeData}) {
      model.functions.push_back({function, 0, 0});
    }
    return model;
  }
  ReleaseCommandsTest() : CameraTest(customizeModel()) {}

  // Arguments are the code, the parameter length, then the parameters.
  Bytes release(std::uint32_t code, const Bytes& params = {}) {
    return exchange(commandFrame(kMessageReleaseControl, words({code, std::uint32_t(params.size())}) + params));
  }
  // The reply block mirrors the request: code, block length, block.
  Bytes releaseReply(std::uint32_t code, std::uint32_t status, const Bytes& block = {}) {
    return plainReply(kMessageReleaseControl, status, words({code, std::uint32_t(block.size())}) + block);
  }
  // Sends a data-in request; the first packet on 0x81 is a header whose Parameter is the total
  // data size, and the packets after it are joined into the returned data.
  Bytes stream(std::uint32_t messageId, const Bytes& arguments) {
    EXPECT_EQ(sendFrame(commandFrame(messageId, arguments, 0, 0x0202)).response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    // Nothing sent at all yields an empty result; a header alone yields empty data and is checked
    // for Parameter 0.
    if (sent.empty()) return {};
    Bytes data;
    for (std::size_t i = 1; i < sent.size(); ++i) data = data + sent[i].data;
    EXPECT_EQ(sent[0].data, header(0, 0x0202, std::uint32_t(data.size())));
    return data;
  }
  // The events of the interrupt records sent since the last call.
  std::vector<std::uint32_t> events() {
    std::vector<std::uint32_t> out;
    // The event is the word at offset 4 of each record on 0x83.
    for (const RecordingLink::Sent& record : link.take(0x83)) out.push_back(get32(record.data, 4));
    return out;
  }
  // Arguments are item 7, the item's total size, this block's offset and length, then the block;
  // the frame is announced with TotalLength and Parameter TotalLength + 64, then sent on 0x02.
  Bytes customizeWrite(std::uint32_t total, std::uint32_t offset, const Bytes& block) {
    Bytes frame = commandFrame(kMessageSetCustomizeData, words({7, total, offset, std::uint32_t(block.size())}) + block,
                               0, 0x0403);
    std::uint32_t length = std::uint32_t(frame.size() - 64);
    EXPECT_EQ(exchange(header(length, 0x0203, length + 64)), header(0, 0x0203, 0));
    EXPECT_EQ(camera.dataOut(0x02, frame).response, Response::ack);
    std::vector<RecordingLink::Sent> sent = link.take(0x81);
    // Returns the single reply, or empty bytes when none or more than one arrived.
    return sent.size() == 1 ? sent[0].data : Bytes();
  }
};

TEST_F(ReleaseCommandsTest, TheReplyCarriesTheCodeAndABlockAsLongAsTheCodes) {
  // Capturing before a start is refused.
  EXPECT_EQ(release(kReleaseCapture), releaseReply(kReleaseCapture, kStatusBadParameter)) << "not started";
  EXPECT_EQ(release(kReleaseStart), releaseReply(kReleaseStart, 0));
  Bytes params(kReleaseParamsBytes);
  // Each parameter byte differs, so the get below proves the whole block was stored.
  for (std::size_t i = 0; i < params.size(); ++i) params[i] = std::uint8_t(i + 1);
  EXPECT_EQ(release(kReleaseSetParams, params), releaseReply(kReleaseSetParams, 0));
  EXPECT_EQ(release(kReleaseGetParams), releaseReply(kReleaseGetParams, 0, params));
  // 47 bytes is not the parameter size the camera takes.
  EXPECT_EQ(release(kReleaseSetParams, Bytes(47)), releaseReply(kReleaseSetParams, kStatusBadParameter));
  EXPECT_EQ(release(kReleaseShotsAvailable), releaseReply(kReleaseShotsAvailable, 0, words({999})));
  EXPECT_EQ(release(kReleaseSelectOutput, Bytes{1, 2, 3}), releaseReply(kReleaseSelectOutput, 0, Bytes{1, 2, 3}));
  // Code 31 is an unknown code.
  EXPECT_EQ(release(31), releaseReply(31, kStatusNotSupported));
}

TEST_F(ReleaseCommandsTest, ACaptureAnnouncesTheImagesOfTheTransferModeAfterItsReply) {
  camera.setCaptureImages({Bytes(100, 1), Bytes(300, 2)});
  release(kReleaseStart);
  EXPECT_EQ(release(kReleaseCapture), releaseReply(kReleaseCapture, 0));
  // The default transfer mode announces both images, then the release event.
  EXPECT_EQ(events(), (std::vector<std::uint32_t>{kEventThumbnailReady, kEventFullViewReady, kEventReleaseEvent}));
  release(kReleaseSetTransferMode, Bytes{kTransferFullView, 0, 0, 0});
  // In full-view mode the second capture raises only two records.
  release(kReleaseCapture);
  std::vector<RecordingLink::Sent> records = link.take(0x83);
  ASSERT_EQ(records.size(), 2u);
  // Full view of capture 2: sequenceID, format, reserved, size, name.
  EXPECT_EQ(get32(records[0].data, 4), kEventFullViewReady);
  // 13 is "IMG_0002.JPG" with its terminator.
  EXPECT_EQ(get32(records[0].data, 8), 12u + 10 + 13);
  // Captures are numbered from 1, so the second capture has sequenceID 2.
  EXPECT_EQ(get32(records[0].data, 12), 2u);
  EXPECT_EQ(get32(records[0].data, 18), 300u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].data.data()) + 22), "IMG_0002.JPG");
  EXPECT_EQ(get32(records[1].data, 12), kReleaseEventCaptureDone);

  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageThumbnail, 1})), Bytes(100, 1));
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageFullView, 2})), Bytes(300, 2));
  // An unknown capture or image kind yields an empty stream rather than an error.
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageFullView, 9})), Bytes()) << "no capture 9";
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, 3, 1})), Bytes()) << "no such kind";
}

// Images from a maker are made once, when first needed, and every capture
// taken with them hands out the same bytes.
TEST_F(ReleaseCommandsTest, MadeImagesAreMadeAtTheFirstNeedAndShared) {
  int made = 0;
  // Counts the maker's calls, to show when it runs.
  camera.setCaptureImageMaker([&made] {
    ++made;
    return CaptureImages{Bytes(40, 3), Bytes(500, 4)};
  });
  release(kReleaseStart);
  EXPECT_EQ(made, 0) << "nothing taken yet";
  // Asking for the image data size is the first need: it runs the maker and reports the 500-byte
  // full view.
  EXPECT_EQ(release(kReleaseImageDataSize), releaseReply(kReleaseImageDataSize, 0, words({500})));
  EXPECT_EQ(made, 1);
  release(kReleaseCapture);
  release(kReleaseCapture);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageFullView, 1})), Bytes(500, 4));
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageThumbnail, 2})), Bytes(40, 3));
  camera.setCaptureImages({Bytes(10, 5), Bytes(20, 6)});
  release(kReleaseCapture);
  // Capture 3 takes the images set after the maker; capture 1 keeps the maker's.
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageFullView, 3})), Bytes(20, 6));
  EXPECT_EQ(stream(kMessageTransferReleasedData, words({0, 0x8000, kImageFullView, 1})), Bytes(500, 4))
      << "earlier captures keep their images";
}

TEST_F(ReleaseCommandsTest, ViewFinderFramesComeOnlyWhileItRunsAndAShutDownEndsIt) {
  camera.setViewFinderFrames({Bytes(10, 1), Bytes(20, 2)});
  release(kReleaseStart);
  // Before the viewfinder starts, the stream is empty.
  EXPECT_EQ(stream(kMessageTransferViewFinderData, words({0, 0x8000})), Bytes()) << "not started";
  release(kReleaseViewFinderStart);
  EXPECT_EQ(stream(kMessageTransferViewFinderData, words({0, 0x8000})), Bytes(10, 1));
  EXPECT_EQ(stream(kMessageTransferViewFinderData, words({0, 0x8000})), Bytes(20, 2));
  // The frames repeat from the first once they run out.
  EXPECT_EQ(stream(kMessageTransferViewFinderData, words({0, 0x8000})), Bytes(10, 1));
  camera.control(kShutDownRequest, {});
  EXPECT_FALSE(camera.releaseStatus().releaseControl);
  EXPECT_FALSE(camera.releaseStatus().viewFinder);
}

TEST_F(ReleaseCommandsTest, CustomizeItemsAreWrittenInBlocksAndReadWhole) {
  Bytes item(3000);
  for (std::size_t i = 0; i < item.size(); ++i) item[i] = std::uint8_t(i * 3);
  Bytes first(item.begin(), item.begin() + 2000);
  Bytes rest(item.begin() + 2000, item.end());
  // The reply gives the bytes held so far and this block's length: 2000, 2000, then 3000, 1000.
  EXPECT_EQ(customizeWrite(3000, 0, first), plainReply(kMessageSetCustomizeData, 0, words({2000, 2000}), 0, 0x0403));
  EXPECT_EQ(customizeWrite(3000, 2000, rest), plainReply(kMessageSetCustomizeData, 0, words({3000, 1000}), 0, 0x0403));
  EXPECT_EQ(camera.customizeItem(7), item);
  // One read returns the whole 3000-byte item within its 5120-byte limit.
  EXPECT_EQ(stream(kMessageGetCustomizeData, words({0, 7, 5120, 0})), item);
  EXPECT_EQ(stream(kMessageGetCustomizeData, words({0, 8, 5120, 0})), Bytes()) << "no item 8";
  // A block past the item's end, or an item too large, is refused.
  EXPECT_EQ(status(customizeWrite(3000, 2500, rest)), kStatusBadParameter);
  EXPECT_EQ(status(customizeWrite(std::uint32_t(kCustomizeItemMaxBytes + 1), 0, rest)), kStatusBadParameter);
}

TEST_F(ReleaseCommandsTest, CustomizeSpecGivesItsHeaderThenItemAfterItemUntilTheyRunOut) {
  CustomizeSpec spec;
  spec.items = {{1, 0x100, 4, 0}, {2, 0x200, 8, 1}};
  // The spec header claims 3 items while only two exist.
  spec.claimedItems = 3;
  camera.setCustomizeSpec(spec);
  const Bytes reserved = words({0});
  for (int round = 0; round < 2; ++round) {  // a new spec read starts at the first item again
    EXPECT_EQ(exchange(commandFrame(kMessageGetCustomizeSpec, reserved)),
              plainReply(kMessageGetCustomizeSpec, 0, words({0x00010000, 0x10000, 3, 1, 0})));
    EXPECT_EQ(exchange(commandFrame(kMessageGetCustomizeItemInfo, reserved)),
              plainReply(kMessageGetCustomizeItemInfo, 0, words({1, 0x100, 4, 0})));
  }
  EXPECT_EQ(exchange(commandFrame(kMessageGetCustomizeItemInfo, reserved)),
            plainReply(kMessageGetCustomizeItemInfo, 0, words({2, 0x200, 8, 1})));
  // After the second item the third read is refused, even though the header claimed 3.
  EXPECT_EQ(status(exchange(commandFrame(kMessageGetCustomizeItemInfo, reserved))), kStatusBadParameter);
}

// Uses the plain test model, which lacks the customize functions.
class NoCustomizeCommandsTest : public CameraTest {};

TEST_F(NoCustomizeCommandsTest, AModelWithoutTheFunctionsRefusesCustomizeItems) {
  camera.setCustomizeItem(7, Bytes(10, 1));
  EXPECT_EQ(sendFrame(commandFrame(kMessageGetCustomizeData, words({0, 7, 5120, 0}), 0, 0x0202)).response,
            Response::ack);
  std::vector<RecordingLink::Sent> sent = link.take(0x81);
  ASSERT_EQ(sent.size(), 1u);
  // The stored item is not handed out: the stream is only a header with Parameter 0.
  EXPECT_EQ(sent[0].data, header(0, 0x0202, 0)) << "an empty stream";
  EXPECT_EQ(status(exchange(commandFrame(kMessageGetCustomizeSpec, words({0})))), kStatusNotSupported);
}

}  // namespace
}  // namespace sim::compact::testing
