// Fixture of the remote-shooting tests: the file-command fixture's camera
// (interface opened directly, handlers run in place), whose function map also
// offers the customize items, with helpers that run the release handlers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "FileCommandsFixture.h"
#include "ReleaseControlRecords.h"
#include "remote/ReleaseControl.h"
#include "sim/compact/ReleaseProtocol.h"

namespace camlink::test {

// The file fixture's model, with customize reads and writes when asked.
inline sim::compact::CameraModel releaseModel(bool customize = true) {
  sim::compact::CameraModel model = blockModel(4096, 4096);
  if (customize) {
    model.functions.push_back({sim::compact::kFunctionReadCustomizeData, 0, 0});
    model.functions.push_back({sim::compact::kFunctionWriteCustomizeData, 0, 0});
  }
  return model;
}

inline bool allAre(const Bytes& bytes, size_t from, UInt8 value) {
  return std::all_of(bytes.begin() + std::ptrdiff_t(from), bytes.end(), [value](UInt8 b) { return b == value; });
}

class ReleaseCameraTest : public FileCameraTest {
 public:
  explicit ReleaseCameraTest(sim::compact::CameraModel model = releaseModel()) : FileCameraTest(std::move(model)) {}

  void SetUp() override {
    FileCameraTest::SetUp();
    ClearGetControlRec();
  }
  void TearDown() override {
    ClearGetControlRec();
    FileCameraTest::TearDown();
  }

  SInt32 release(UInt32 code, void* param = nullptr, UInt32 paramSize = 0, void* retParam = nullptr,
                 UInt32 retParamSize = 0) {
    MyReleaseCtrlParam block{code, param, paramSize, retParam, retParamSize};
    return run(kCmdReleaseControl, &block);
  }
  // Release control started and one capture taken; its sequence ID.
  UInt32 captureOne() {
    EXPECT_EQ(release(sim::compact::kReleaseStart), 0);
    EXPECT_EQ(release(sim::compact::kReleaseCapture), 0);
    return camera().releaseStatus().lastSequenceId;
  }
  SInt32 image(UInt32 kind, UInt32 sequenceID, UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
    MyTransferRlsDataParam block{kind, sequenceID, data, size, outFile, offset};
    return run(kCmdTransferReleasedData, &block);
  }
  SInt32 viewFinder(UInt8* data, SInt32* size, SInt32* outFile, SInt32* offset) {
    MyTransferVwDataParam block{data, size, outFile, offset};
    return run(kCmdTransferViewFinderData, &block);
  }
  SInt32 getCustomize(UInt32 id, UInt32* lengthAtOnce, UInt32* allLength, UInt8* data, UInt32* offset) {
    MyGetCstmDataParam block{id, lengthAtOnce, allLength, data, offset};
    return run(kCmdGetCustomizeData, &block);
  }
  SInt32 setCustomize(UInt32 id, UInt32 fileSize, UInt32* offset, UInt32* bufSize, UInt8* data) {
    MySetCstmDataParam block{id, fileSize, offset, bufSize, data};
    return run(kCmdSetCustomizeData, &block);
  }
  // Takes a whole inward transfer in calls of `call` bytes through `step`,
  // which gets the offset and returns the status; the bytes and the calls.
  template <class Step>
  Bytes takeWhole(SInt32 call, Step step, int* calls = nullptr) {
    Bytes whole;
    SInt32 offset = 0;
    SInt32 total = 0;
    int count = 0;
    do {
      Bytes data(size_t(call) + 64, 0xCC);
      SInt32 size = call;
      SInt32 before = offset;
      EXPECT_EQ(step(data.data(), &size, &total, &offset), 0);
      EXPECT_EQ(offset, before + size);
      EXPECT_TRUE(allAre(data, size_t(size), 0xCC)) << "nothing is written past what was delivered";
      whole.insert(whole.end(), data.begin(), data.begin() + size);
      ++count;
      if (size == 0) break;
    } while (offset < total && count < 1000);
    if (calls) *calls = count;
    return whole;
  }
};

}  // namespace camlink::test
