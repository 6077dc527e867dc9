#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "DemoSteps.h"
#include "remote/RemoteAPI.h"
#include "sim/compact/ReleaseProtocol.h"

namespace sim::demo {
namespace {

using namespace camlink;

// How long the camera may take to announce a shot, and how often the host
// hands its queued events over meanwhile.
constexpr auto kShotDeadline = std::chrono::seconds(5);
constexpr auto kEventPollInterval = std::chrono::milliseconds(10);

// An image-ready event's data: sequenceID u32, format u8, a reserved byte,
// sizeOfData u32, the file name; a remote-capture event's: sub-code u32 and
// the sequence ID.
constexpr UInt32 kImageEventSizeOffset = 6;
constexpr UInt32 kImageEventNameOffset = 10;
constexpr UInt32 kCaptureEventBytes = 8;
constexpr std::size_t kImageNameMaxChars = 31;

// What the camera told about the shot. The host's notification procedure
// fills it on the thread that calls APIKeepDeviceOn, the demo's own.
struct ShotEvents {
  bool imageReady = false;
  bool captureDone = false;
  UInt32 sequenceID = 0;
  UInt32 imageBytes = 0;
  std::string imageName;
};
ShotEvents gShot;

UInt32 wordAt(const UInt8* data, UInt32 offset) {
  UInt32 word;
  std::memcpy(&word, data + offset, sizeof word);
  return word;
}

// The camera's name for the image when it is a plain file name, else a name
// of our own: it becomes part of a path on this computer.
std::string safeImageName(const char* name, std::size_t bytes) {
  std::string out(name, strnlen(name, bytes));
  bool plain =
      !out.empty() && out.size() <= kImageNameMaxChars && out.front() != '.' &&
      out.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.-") == std::string::npos;
  return plain ? out : "capture.jpg";
}

void* onCameraEvent(void* param) {
  const auto* note = static_cast<const NotificationParam_X*>(param);
  const auto* data = static_cast<const UInt8*>(note->eventData);
  if (note->theEvent == compact::kEventFullViewReady && data && note->eventDataSize > kImageEventNameOffset) {
    gShot.imageReady = true;
    gShot.sequenceID = wordAt(data, 0);
    gShot.imageBytes = wordAt(data, kImageEventSizeOffset);
    gShot.imageName = safeImageName(reinterpret_cast<const char*>(data + kImageEventNameOffset),
                                    note->eventDataSize - kImageEventNameOffset);
  } else if (note->theEvent == compact::kEventReleaseEvent && data && note->eventDataSize >= kCaptureEventBytes &&
             wordAt(data, 0) == compact::kReleaseEventCaptureDone) {
    gShot.captureDone = true;
  }
  return nullptr;  // 0: no keep-alive asked for
}

// Hands the camera's queued events to onCameraEvent until the shot is done.
bool awaitShot(Report& report) {
  auto deadline = std::chrono::steady_clock::now() + kShotDeadline;
  for (;;) {
    SInt32 status = APIKeepDeviceOn();
    if (status < 0) return report.check("camera events", status);
    if (gShot.captureDone) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      report.say("  the camera did not announce the shot\n");
      return false;
    }
    std::this_thread::sleep_for(kEventPollInterval);
  }
  if (!gShot.imageReady) report.say("  the camera announced no image\n");
  return gShot.imageReady;
}

bool release(Report& report, const char* step, UInt32 code) {
  return report.check(step, APIReleaseControlol(code, nullptr, 0, nullptr, 0));
}

bool saveImage(Report& report, const std::string& path, const std::vector<UInt8>& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(image.data(), 1, image.size(), file) == image.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    report.say("  could not write %s\n", path.c_str());
    std::remove(path.c_str());
  }
  return written;
}

// The shot and its image, with release control on.
bool shoot(Report& report, const std::string& folder, std::string* saved) {
  if (!release(report, "release", compact::kReleaseCapture) || !awaitShot(report)) return false;
  report.say("  image %u ready: %s, %s\n", unsigned(gShot.sequenceID), gShot.imageName.c_str(),
             sizeText(gShot.imageBytes).c_str());
  std::vector<UInt8> image;
  UInt32 sequenceID = gShot.sequenceID;
  if (!receiveWhole(
          report, "Transferring it:",
          [sequenceID](UInt8* data, SInt32* size, SInt32* total, SInt32* offset) {
            return APITransferReleasedData(compact::kImageFullView, sequenceID, data, size, total, offset);
          },
          image))
    return false;
  std::string path = folder + "/" + gShot.imageName;
  if (!saveImage(report, path, image)) return false;
  report.say("  saved as %s\n", path.c_str());
  *saved = path;
  return true;
}

}  // namespace

bool captureImage(Report& report, const std::string& folder, std::string* saved) {
  gShot = {};
  SetNotificationCallBack(onCameraEvent, 0);
  report.say("Shooting: release control on, shutter released\n");
  bool ok = release(report, "release control", compact::kReleaseStart);
  if (ok) {
    ok = shoot(report, folder, saved);
    ok = release(report, "ending release control", compact::kReleaseEnd) && ok;
    if (ok) report.say("  release control off\n");
  }
  NBKIT_SetUnregisterNotificationCallBack(onCameraEvent, 0);
  return ok;
}

}  // namespace sim::demo
