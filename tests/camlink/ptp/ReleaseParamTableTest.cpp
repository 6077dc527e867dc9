// The release-parameter records against the camera's properties: how a read
// value lands in its field, what a failed read leaves, how a field is written.
#include <gtest/gtest.h>

#include <cstddef>

#include "ReleaseControlRecords.h"
#include "ptp/PTPReleaseParamTable.h"

namespace camlink {
namespace {

// Finds the field for propCode by a linear scan; on a miss it records a non-fatal failure and
// returns the first field, so the test carries on and reports its other mismatches.
const ReleaseParamField& FieldOf(std::span<const ReleaseParamField> fields, UInt16 propCode) {
  for (const ReleaseParamField& f : fields)
    if (f.propCode == propCode) return f;
  ADD_FAILURE() << "no field for " << std::hex << propCode;
  return fields[0];
}

TEST(ReleaseParamTableTest, EveryFieldOfBothRecordsIsCoveredOnce) {
  // 36 fields of REMOTE_RELEASE_PARAMS; the extended record's 18 after its size and version.
  EXPECT_EQ(ReleaseParamsFields().size(), 36u);
  EXPECT_EQ(ExtReleaseParamsFields().size(), 18u);
  UInt32 bytes = 0;
  // The widths must sum to sizeof the record, so a field left out of the table or listed twice
  // changes the sum.
  for (const ReleaseParamField& f : ReleaseParamsFields()) bytes += f.width;
  EXPECT_EQ(bytes, sizeof(REMOTE_RELEASE_PARAMS));
  // Starts at 8 for the extended record's size and version words, which the table does not cover.
  bytes = 8;
  for (const ReleaseParamField& f : ExtReleaseParamsFields()) bytes += f.width;
  EXPECT_EQ(bytes, sizeof(EXT_RELEASE_PARAM));
}

TEST(ReleaseParamTableTest, FailedReadsLeaveEachFieldItsFailureValue) {
  REMOTE_RELEASE_PARAMS rec{};
  // A failed read ignores the value passed (0x1234 here): each field takes its own failure value
  // instead, such as 0xFF, 0xFFFF, 0 or 0x7F below.
  for (const ReleaseParamField& f : ReleaseParamsFields()) StoreReleaseField(f, &rec, false, 0x1234);
  EXPECT_EQ(rec.CaptureMode, 0xFF);
  EXPECT_EQ(rec.SelfTimer, 0xFFFF);
  EXPECT_EQ(rec.FocusPointSetting, 0);
  EXPECT_EQ(rec.Contrast, 0x7F);
  EXPECT_EQ(rec.Sensitivity, 0x7F);
  EXPECT_EQ(rec.ParameterSet, 0xFFFF);
  EXPECT_EQ(rec.ISO, 0xFFFF);
  EXPECT_EQ(rec.EFLensID, 0xFF);
  EXPECT_EQ(rec.FocalLengthDenominator, 0xFFFF);

  EXT_RELEASE_PARAM ext{};
  for (const ReleaseParamField& f : ExtReleaseParamsFields()) StoreReleaseField(f, &ext, false, 0);
  EXPECT_EQ(ext.AvOpenApex, -1);
  EXPECT_EQ(ext.RotationSense, 0);
  EXPECT_EQ(ext.ZoomStep, 0xFFFF);
  EXPECT_EQ(ext.ColorMatrix, 0xFFFF);
}

TEST(ReleaseParamTableTest, SelfTimerAndParameterSetReadTheirHighByte) {
  REMOTE_RELEASE_PARAMS rec{};
  // SelfTimer and ParameterSet keep only the high byte (0x0A00 gives 0x000A), ISO keeps the whole
  // word (0x0148), and Contrast reads its byte as signed (0xFE gives -2).
  StoreReleaseField(FieldOf(ReleaseParamsFields(), 0xD009), &rec, true, 0x0A00);
  StoreReleaseField(FieldOf(ReleaseParamsFields(), 0xD01B), &rec, true, 0x0300);
  StoreReleaseField(FieldOf(ReleaseParamsFields(), 0xD01C), &rec, true, 0x0148);
  StoreReleaseField(FieldOf(ReleaseParamsFields(), 0xD017), &rec, true, 0xFE);
  EXPECT_EQ(rec.SelfTimer, 0x000A);
  EXPECT_EQ(rec.ParameterSet, 0x0003);
  EXPECT_EQ(rec.ISO, 0x0148);
  EXPECT_EQ(rec.Contrast, -2);
}

TEST(ReleaseParamTableTest, WritesSendTheTypeAndBytesOfEachField) {
  REMOTE_RELEASE_PARAMS rec{};
  rec.SelfTimer = 0x0102;
  rec.ISO = 0x0148;
  rec.ParameterSet = 0x0304;
  rec.Contrast = -3;
  struct Row {
    UInt16 code;
    UInt16 type;
    UInt16 value;
  };
  // The low byte is checked for every row and all 16 bits only for two-byte fields; SelfTimer
  // writes the low byte of 0x0102 as UINT8, and Contrast -3 is sent as INT8, so its low byte is
  // 0xFD.
  for (Row r : {Row{0xD009, kPTPTypeUINT8, 0x02}, Row{0xD01C, kPTPTypeUINT16, 0x48},
                Row{0xD01B, kPTPTypeUINT16, 0x0304}, Row{0xD017, kPTPTypeINT8, 0xFFFD}}) {
    const ReleaseParamField& f = FieldOf(ReleaseParamsFields(), r.code);
    EXPECT_EQ(f.writeType, r.type) << std::hex << r.code;
    EXPECT_EQ(UInt8(ReleaseFieldWriteValue(f, &rec)), UInt8(r.value)) << std::hex << r.code;
    if (f.width == 2) {
      EXPECT_EQ(ReleaseFieldWriteValue(f, &rec), r.value);
    }
  }
  EXT_RELEASE_PARAM ext{};
  ext.EZoomStartPosition = 0x1234;
  // The write value of 0x1234 is just its low byte, 0x34.
  EXPECT_EQ(ReleaseFieldWriteValue(FieldOf(ExtReleaseParamsFields(), 0xD03D), &ext), 0x34);
  EXPECT_EQ(FieldOf(ExtReleaseParamsFields(), 0xD038).writeType, kPTPTypeINT16);
}

}  // namespace
}  // namespace camlink
