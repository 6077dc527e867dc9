/*
 * Gives the tone-curve tests a camera holding three gamma tables, reached in two ways: Driver
 * binds Get and Set straight to this camera, while TableDriver puts non-capturing copies of them
 * into a static driver table whose slots may be null, and those copies find the camera through
 * gTableCamera. Both paths log each call as "get t" or "set t" and check the record's size. Record
 * and OlderToneCurveFileBytes build inputs: a record whose three channels share one set of points,
 * and a big-endian file made of a format word and twelve s32 points.
 */
#include "OlderToneCurveCamera.h"

#include <gtest/gtest.h>

#include "platform/ByteOrder.h"

namespace setuitest {
namespace {

// The camera of the latest TableDriver call; the lambdas stored in the table capture nothing, so
// they reach the camera through this pointer.
OlderToneCurveCamera* gTableCamera = nullptr;

UInt32 Get(OlderToneCurveCamera& camera, UInt32 size, void* record) {
  auto* r = static_cast<tagDS_DEV_GAMMA_LUT_R210*>(record);
  EXPECT_EQ(size, sizeof(tagDS_DEV_GAMMA_LUT_R210));
  camera.calls.push_back("get " + std::to_string(r->tableNumber));
  // Table t lives at tables[t - 1] for t from 1 to 3. Any other number answers 99 before getStatus
  // is read, so getStatus[0] is never consulted.
  if (r->tableNumber < 1 || r->tableNumber > 3) return 99;
  if (UInt32 status = camera.getStatus[r->tableNumber]) return status;
  *r = camera.tables[r->tableNumber - 1];
  return 0;
}

UInt32 Set(OlderToneCurveCamera& camera, UInt32 size, void* record) {
  auto* r = static_cast<tagDS_DEV_GAMMA_LUT_R210*>(record);
  EXPECT_EQ(size, sizeof(tagDS_DEV_GAMMA_LUT_R210));
  camera.calls.push_back("set " + std::to_string(r->tableNumber));
  // A nonzero setStatus refuses every write, even one with a bad table number, because it is
  // checked before the range.
  if (camera.setStatus) return camera.setStatus;
  if (r->tableNumber < 1 || r->tableNumber > 3) return 99;
  camera.tables[r->tableNumber - 1] = *r;
  return 0;
}

// The application a plug-in's window takes its table from.
struct TableApp {
  static inline TableApp* sBoss = nullptr;
  static TableApp* GetBoss() { return sBoss; }
  camlink::dsEXPBASEAPI_FUNCTBL* GetTable() const { return table; }
  void* GetCameraObject() const { return nullptr; }
  // Results from the table path land on whichever camera the latest TableDriver call bound.
  void SetResultValue(UInt32 value) { gTableCamera->result = value; }
  camlink::dsEXPBASEAPI_FUNCTBL* table;
};

}  // namespace

setui::ToneCurveDriver OlderToneCurveCamera::Driver() {
  return {[this](UInt32 size, void* record) { return Get(*this, size, record); },
          [this](UInt32 size, void* record) { return Set(*this, size, record); },
          [this](UInt32 value) { result = value; }};
}

setui::ToneCurveDriver OlderToneCurveCamera::TableDriver(bool getSlot, bool setSlot) {
  // Static, so every TableDriver call shares one table and one application, and the latest call's
  // slots and camera win.
  static camlink::dsEXPBASEAPI_FUNCTBL table{};
  static TableApp app{&table};
  gTableCamera = this;
  TableApp::sBoss = &app;
  camlink::dslSizedRecord get = [](UInt32 size, void* r) -> camlink::dsERRORCODE {
    return Get(*gTableCamera, size, r);
  };
  camlink::dslSizedRecord set = [](UInt32 size, void* r) -> camlink::dsERRORCODE {
    return Set(*gTableCamera, size, r);
  };
  table.getGammaLookupTable = getSlot ? get : nullptr;
  table.setGammaLookupTable = setSlot ? set : nullptr;
  return setui::ToneCurveDriverOf(&app);
}

tagDS_DEV_GAMMA_LUT_R210 Record(UInt32 table, UInt32 valid, std::array<std::array<UInt16, 2>, 4> points) {
  tagDS_DEV_GAMMA_LUT_R210 record{table, valid, {}, {}, {}};
  for (auto* channel : {&record.red, &record.green, &record.blue}) {
    for (std::size_t i = 0; i < 4; ++i) {
      channel->point[i][0] = points[i][0];
      channel->point[i][1] = points[i][1];
    }
  }
  return record;
}

std::vector<UInt8> OlderToneCurveFileBytes(UInt32 format, const std::array<std::array<SInt32, 2>, 4>& red,
                                           const std::array<std::array<SInt32, 2>, 4>& green,
                                           const std::array<std::array<SInt32, 2>, 4>& blue) {
  // 4 bytes of format plus 3 channels * 4 points * 2 values * 4 bytes = 100, filled exactly.
  std::vector<UInt8> bytes(100);
  platform::BigEndianWriter out(bytes);
  out.u32(format);
  for (const auto* channel : {&red, &green, &blue}) {
    for (const auto& point : *channel) {
      out.i32(point[0]);
      out.i32(point[1]);
    }
  }
  EXPECT_TRUE(out.ok());
  return bytes;
}

}  // namespace setuitest
