/*
 * Demo steps that work with the camera's card through the remote-API layer. They show each drive's
 * space, list one folder page by page, download a picture, upload it back under another name, and
 * delete another picture. Listing pages are raw bytes that sayEntries walks entry by entry. Block
 * transfers go through receiveWhole and sendWhole, which call back into the API for each block.
 */
#include <cstring>
#include <string>
#include <string_view>

#include "DemoRun.h"
#include "DemoSteps.h"
#include "remote/RemoteAPI.h"

namespace sim::demo {
namespace {

using namespace camlink;

constexpr UInt32 kDriveListBytes = 128;
constexpr SInt32 kListingPageBytes = 1024;
constexpr UInt8 kListingDepth = 1;  // the folder's own entries
// A listing entry: attributes s16, size u32, time u32, the name ending in zero.
constexpr std::size_t kEntryHeadBytes = 10;
// The attribute bit that marks an entry as a folder rather than a file.
constexpr UInt16 kEntryIsFolder = 0x10;

// The last part of a camera path.
std::string_view fileName(std::string_view path) { return path.substr(path.rfind('\\') + 1); }

// Says the entries of one page; false when the page ends inside an entry.
bool sayEntries(Report& report, const UInt8* page, std::size_t bytes) {
  std::size_t at = 0;
  while (at < bytes) {
    // An entry needs its 10-byte head plus at least a terminator, so 10 or fewer bytes left mean
    // the page ends mid-entry.
    if (bytes - at <= kEntryHeadBytes) return false;
    UInt16 attributes;
    UInt32 size, time;
    std::memcpy(&attributes, page + at, sizeof attributes);
    // The size and time follow the 2-byte attributes, at offsets 2 and 6 of the entry.
    std::memcpy(&size, page + at + 2, sizeof size);
    std::memcpy(&time, page + at + 6, sizeof time);
    const char* name = reinterpret_cast<const char*>(page + at + kEntryHeadBytes);
    std::size_t nameBytes = strnlen(name, bytes - at - kEntryHeadBytes);
    // When no zero byte is found before the page ends, the name is cut and the page cannot be
    // walked further.
    if (nameBytes == bytes - at - kEntryHeadBytes) return false;
    if (attributes & kEntryIsFolder)
      report.say("  %-14s folder\n", name);
    else
      report.say("  %-14s %7s  %s\n", name, sizeText(size).c_str(), cameraTimeText(time).c_str());
    // The walk moves past the head, the name and its terminator: an entry named "DCIM" takes 10 +
    // 4 + 1 = 15 bytes.
    at += kEntryHeadBytes + nameBytes + 1;
  }
  return true;
}

}  // namespace

bool showVolumes(Report& report) {
  char drives[kDriveListBytes] = {};
  if (!report.check("drive names", APIGetLogicalDriveString(drives, sizeof drives))) return false;
  report.say("Volumes:\n");
  // The drive names lie one after another, each ending in zero, and an empty name ends the list;
  // the zeroed buffer supplies that end if the call writes less.
  for (const char* drive = drives; *drive; drive += std::strlen(drive) + 1) {
    UInt32 total = 0, free = 0;
    if (!report.check("drive space", APIGetDriveFreeSpace(drive, &total, &free))) return false;
    report.say("  %-4s %s free of %s\n", drive, sizeText(free).c_str(), sizeText(total).c_str());
  }
  return true;
}

bool listFolder(Report& report, const char* folder) {
  report.say("%s:\n", folder);
  UInt8 page[kListingPageBytes];
  UInt8 last = 0;
  // The camera sets last on the final page; every page, the last included, is reported.
  while (!last) {
    // Each call is given the full page size and returns in bytes how much it filled.
    SInt32 bytes = sizeof page;
    if (!report.check("listing", APICollectDirEntries(folder, kListingDepth, page, &bytes, &last))) return false;
    if (!sayEntries(report, page, std::size_t(bytes))) {
      report.say("  the listing came cut inside an entry\n");
      return false;
    }
  }
  return true;
}

bool downloadPicture(Report& report, std::vector<UInt8>& picture) {
  // With no backslash in the path, rfind gives npos and npos + 1 wraps to 0, so fileName returns
  // the whole path.
  std::string what = "Downloading " + std::string(fileName(kDownloadedPicture)) + ":";
  return receiveWhole(
      report, what.c_str(),
      [](UInt8* data, SInt32* size, SInt32* total, SInt32* offset) {
        return APIGetFile(kDownloadedPicture, data, size, total, offset);
      },
      picture);
}

bool uploadPicture(Report& report, const std::vector<UInt8>& picture) {
  constexpr UInt32 kWriteAtOffset = 0;
  constexpr size_t kPathBufferBytes = 1024;
  std::string what = "Uploading it back as " + std::string(fileName(kUploadedPicture)) + ":";
  auto fileSize = SInt32(picture.size());
  return sendWhole(
      report, what.c_str(),
      [fileSize](const UInt8* data, SInt32 offset, SInt32* size) {
        // The path buffer is rebuilt on every block, so a path written back by one call does not
        // leak into the next.
        char path[kPathBufferBytes] = {};  // a PTP camera writes its own path back
        // Copying at most size - 1 bytes into the zeroed buffer keeps a terminator at its end.
        std::strncpy(path, kUploadedPicture, sizeof path - 1);
        return APIPutFile(path, data, kWriteAtOffset, offset, size, fileSize);
      },
      picture);
}

bool deletePicture(Report& report) {
  // The explicit '\0' is stored in the string, and c_str adds the second zero after it.
  std::string list = std::string(kDeletedPicture) + '\0';  // a path list ends with two zero bytes
  report.say("Deleting %s\n", std::string(fileName(kDeletedPicture)).c_str());
  return report.check("delete", APIDeleteFiles(list.c_str()));
}

}  // namespace sim::demo
