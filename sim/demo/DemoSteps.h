// The steps of the demo's session, each through the remote-API layer with a
// session open; each says what it did and returns false when it failed.
#pragma once

#include <string>
#include <vector>

#include "DemoReport.h"

namespace sim::demo {

// DemoCameraInfo.cpp: model, firmware, owner and clock; the clock set to the
// computer's and a new owner name.
bool showCamera(Report& report);
bool setClockAndOwner(Report& report);

// DemoFiles.cpp: the drives with their space, a folder's listing, a download
// into `picture`, that picture sent back under another name, a delete.
bool showVolumes(Report& report);
bool listFolder(Report& report, const char* folder);
bool downloadPicture(Report& report, std::vector<UInt8>& picture);
bool uploadPicture(Report& report, const std::vector<UInt8>& picture);
bool deletePicture(Report& report);

// DemoCapture.cpp: release control, one shot, its image transferred and
// saved in `folder` (its path in *saved), release control ended.
bool captureImage(Report& report, const std::string& folder, std::string* saved);

}  // namespace sim::demo
