// The demo's session: what a host program does with a compact camera through
// the library's remote-API layer, from InitAPI to FreeAPI, told in a few
// lines for a person to read.
#pragma once

#include <cstdio>
#include <string>

namespace sim::demo {

// What the session does on the demo camera's card (see DemoCamera.h).
constexpr const char* kDownloadedPicture = "A:\\DCIM\\100QUILL\\IMG_0001.JPG";
constexpr const char* kUploadedPicture = "A:\\DCIM\\100QUILL\\IMG_0004.JPG";  // the download, sent back
constexpr const char* kDeletedPicture = "A:\\DCIM\\100QUILL\\IMG_0002.JPG";
constexpr const char* kNewOwnerName = "Demo Owner";

struct DemoOutcome {
  bool ok = false;         // every step worked
  std::string savedImage;  // the path of the captured image, once saved
};

// Runs the session against the demo camera, which must be on the bus with the
// library's runtime created (Create_X) and its command handlers installed:
// InitAPI, open, query, clock, owner name, volumes, a folder listing, a
// download, an upload, a delete, a capture whose image is saved in
// `imageFolder`, close, FreeAPI. Prints what happens to `out`; a failed step
// ends the session there (it is still closed).
DemoOutcome runDemoSession(std::FILE* out, const std::string& imageFolder);

}  // namespace sim::demo
