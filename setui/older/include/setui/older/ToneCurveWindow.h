// What both older tone-curve windows do alike: the curves they hand their
// graph (from a camera record or a file), the channel pop-up's choice, and
// the reading of a tone-curve file.
#pragma once

#include "DriverRecords.h"
#include "Files.h"
#include "setui/older/GammaTablePane.h"
#include "setui/older/ToneCurveFile.h"

namespace setui::older {

inline constexpr UInt32 kGammaRecordSize = sizeof(camlink::tagDS_DEV_GAMMA_LUT_R210);
// The camera holds the table's user curve; a record written says so.
inline constexpr UInt32 kCurveValid = 1;

// Every channel shown in its colour, at the record's points shifted right
// by 4 (the graph's scale).
USR_GMT_RGB RecordCurves(const camlink::tagDS_DEV_GAMMA_LUT_R210& record);
// Every channel shown in its colour, at the file's points on the graph's scale.
USR_GMT_RGB FileCurves(const ToneCurveFile& file);
// The record's points become the file's, as the camera takes them.
void CopyFilePoints(const ToneCurveFile& file, camlink::tagDS_DEV_GAMMA_LUT_R210& record);

// The channels the pop-up's item shows: all, red, green, blue, else none.
void ShowChannelItem(CGammaTablePane& graph, SInt32 item);

// A tone-curve file read whole, or why not.
struct ToneCurveFileLoad {
  enum Outcome { kLoaded, kUnreadable, kNotAToneCurveFile } outcome;
  ToneCurveFile curves;
};
ToneCurveFileLoad LoadToneCurveFile(const FSSpec& file);

}  // namespace setui::older
