// Fixtures of the file-command tests: the emulated camera with a card of DCF
// folders, woken, its interface opened directly (handlers run in place) or
// through the device task (commands posted); helpers that run one handler,
// and the byte patterns the tests move.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../usb/CompactTransportFixture.h"
#include "CompactCommandFixture.h"
#include "remote/CameraInfo.h"
#include "remote/FileCommands.h"

namespace camlink::test {

constexpr const char* kDrive = "A:\\";
constexpr const char* kFolder = "A:\\DCIM\\100QUILL";
constexpr const char* kPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr UInt32 kPictureBytes = 12000;

// Bytes whose every position differs from its neighbours.
inline Bytes pattern(size_t size, UInt8 seed = 1) {
  Bytes out(size);
  for (size_t i = 0; i < size; ++i) out[i] = UInt8(seed + i * 7 + i / 251);
  return out;
}

// A model whose function map names `readBlock` and `writeBlock` (0: the
// entry is missing), the read entry saying whether the camera can cancel.
inline sim::compact::CameraModel blockModel(UInt32 readBlock, UInt32 writeBlock, bool canCancel = true) {
  sim::compact::CameraModel model = testModel();
  model.functions.clear();
  UInt32 cancelFlag = canCancel ? sim::compact::kFlagCanCancelRead : 0;
  if (readBlock) model.functions.push_back({sim::compact::kFunctionReadFileBlocks, readBlock, cancelFlag});
  if (writeBlock) model.functions.push_back({sim::compact::kFunctionWriteFileBlocks, writeBlock, 0});
  if (!canCancel) model.remoteApiVersion &= ~sim::compact::kVersionCanCancelFileRead;
  return model;
}

// A card with the DCF folder and one picture.
inline sim::compact::MemoryCard dcfCard(const Bytes& picture, UInt64 capacity = 64 << 20) {
  sim::compact::MemoryCard card(kDrive, capacity);
  card.addFolder("DCIM\\100QUILL");
  card.addFile("DCIM\\100QUILL\\IMG_0001.JPG", picture, 0x20, 1104537600);
  return card;
}

// The emulated camera's interface opened directly, the camera woken, its
// function information in the camera-information buffer; handlers run on
// the test's thread.
class FileCameraTest : public CompactCameraTest {
 public:
  explicit FileCameraTest(sim::compact::CameraModel model = blockModel(4096, 4096)) {
    device = std::make_shared<sim::compact::VirtualCompactCamera>(std::move(model));
  }
  void SetUp() override {
    CompactCameraTest::SetUp();
    ASSERT_EQ(InitAPIMemory(), 0);
    ClearGetFileRec();
    camera().insertCard(dcfCard(picture));
    wakeUp();
    QLUSBReply reply;
    ASSERT_EQ(QLUSBCommandExchange(intf, 0x1200001F, 0, 0, 916, kFunctionInfoBytes, &reply), 0);
    ASSERT_TRUE(DecodeFunctionInfo(reply.results, GetCameraInfoBuf()));
    camera().clearReceived();
  }
  void TearDown() override {
    ClearGetFileRec();
    FreeAPIMemory();
    CompactCameraTest::TearDown();
  }

  using CompactCameraTest::camera;
  using CompactCameraTest::intf;
  using CompactCameraTest::wakeUp;

  // Runs the handler of `type` with `param`; the record's errCode, or its
  // failure.
  SInt32 run(MyCommandType type, void* param) {
    MyCommand cmd{type, intf, param, 0};
    CommandTask(&cmd);
    return SInt32(cmd.errCode);
  }
  // One call of the download handler.
  SInt32 getFile(const char* path, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset,
                 UInt32 fileOrHeader = kGetWholeFile) {
    MyGetFileParam block{path, data, size, outFile, offset, fileOrHeader};
    return run(kCmdGetFile, &block);
  }
  // One call of the handle read.
  SInt32 readFile(UInt32 handle, UInt8* data, UInt32* sizeAtOnce, UInt32* readSize, UInt32* offset) {
    MyReadFileParam block{handle, data, sizeAtOnce, readSize, offset};
    return run(kCmdReadFile, &block);
  }
  UInt32 openFile(const char* path) {
    UInt32 handle = 0;
    MyOpenFileParam block{path, &handle};
    EXPECT_EQ(run(kCmdOpenFile, &block), 0);
    return handle;
  }
  SInt32 putFile(const char* path, const Bytes& data, UInt32 mode = 1, SInt32 offset = 0) {
    SInt32 size = SInt32(data.size());
    MyPutFileParam block{path, data.data(), mode, offset, &size};
    SInt32 status = run(kCmdPutFile, &block);
    lastPutSize = size;
    return status;
  }
  // The command frames with message ID `messageID` the camera received.
  size_t framesOf(UInt32 messageID) {
    size_t count = 0;
    for (const Bytes& frame : commandFrames()) count += frame.size() >= 72 && get32(frame, 68) == messageID;
    return count;
  }
  size_t resetRequests() { return requests(kResetBulkInValue).size(); }
  std::optional<sim::compact::MemoryCard> card() { return camera().card(kDrive); }

  Bytes picture = pattern(kPictureBytes);
  SInt32 lastPutSize = 0;
};

}  // namespace camlink::test
