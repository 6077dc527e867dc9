// Remote shooting and the camera's events.
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "HostSession.h"
#include "HostTransfers.h"
#include "QLErrors.h"
#include "ShownText.h"
#include "sim/ReflexWorld.h"
#include "sim/compact/ReleaseProtocol.h"

namespace sim::host {
namespace {

namespace release = sim::compact;
namespace reflex = sim::reflex;

constexpr double kShotSeconds = 5;
constexpr double kDefaultEventSeconds = 5;
constexpr double kMaxEventSeconds = 3600;
// An image-ready event: sequence ID u32, format u8, a reserved byte, size
// u32, the camera's file name; a remote-capture event: sub-code u32.
constexpr std::size_t kImageEventSizeOffset = 6;
constexpr std::size_t kImageEventNameOffset = 10;
constexpr std::size_t kImageNameMaxChars = 31;
// The name of an image the camera gives no name (a reflex driver never does).
constexpr const char kOwnImageName[] = "capture.jpg";

// Release-control codes belong to the camera's side: the compact protocol's
// (which the PTP link follows too) or the reflex drivers' own.
struct ReleaseCodes {
  UInt32 start;
  UInt32 shoot;
  UInt32 end;
  UInt32 imageKind;
};
constexpr ReleaseCodes kCompactCodes{release::kReleaseStart, release::kReleaseCapture, release::kReleaseEnd,
                                     release::kImageFullView};
constexpr ReleaseCodes kReflexCodes{reflex::kReleaseStart, reflex::kReleaseShutter, reflex::kReleaseEnd,
                                    reflex::kImageReleased};

bool onReflexCamera(const Session& session) { return session.portType != camlink::kDsPortTypeCompactUSB; }

// Whether a failure says the camera is gone: the library finds no
// connection with a compact or PTP camera, a reflex driver no open camera.
// A camera a stopping signal gave up is answered as one gone, but is not.
bool cameraGone(const Session& session, camlink::qlError status) {
  return !session.cameraGivenUp() &&
         status == (onReflexCamera(session) ? camlink::qlError(reflex::kDrvNotOpen) : camlink::kQLNoConnection);
}

const ReleaseCodes& releaseCodes(const Session& session) {
  return onReflexCamera(session) ? kReflexCodes : kCompactCodes;
}

UInt32 wordAt(const std::vector<UInt8>& data, std::size_t offset) {
  UInt32 word = 0;
  if (offset + sizeof word <= data.size()) std::memcpy(&word, data.data() + offset, sizeof word);
  return word;
}

// The camera's name for the image, made safe as a local file name (it
// becomes part of a path on this computer), or one of our own.
std::string imageName(const std::vector<UInt8>& data) {
  std::string name;
  if (data.size() > kImageEventNameOffset) {
    const char* text = reinterpret_cast<const char*>(data.data() + kImageEventNameOffset);
    name = safeLocalName(std::string(text, strnlen(text, data.size() - kImageEventNameOffset)));
  }
  return name.empty() || name.size() > kImageNameMaxChars ? kOwnImageName : name;
}

struct Shot {
  bool imageReady = false;
  bool done = false;
  bool cameraLost = false;  // the library said the camera is gone
  UInt32 sequenceID = 0;
  UInt32 size = 0;  // as the image-ready event states it
  std::string name;
};

void noteShotEvents(Session& session, Shot* shot) {
  bool reflexCamera = onReflexCamera(session);
  for (const CameraEvent& event : session.takeEvents()) {
    if (event.id == camlink::kQLEventCameraRemoved) {
      shot->cameraLost = true;
    } else if (reflexCamera) {
      // A reflex driver's one event of a shot: its image is ready.
      if (event.id == reflex::kEventReleased) {
        shot->imageReady = shot->done = true;
        shot->sequenceID = wordAt(event.data, 0);
        shot->name = kOwnImageName;
      }
    } else if (event.id == release::kEventFullViewReady && event.data.size() > kImageEventNameOffset) {
      shot->imageReady = true;
      shot->sequenceID = wordAt(event.data, 0);
      shot->size = wordAt(event.data, kImageEventSizeOffset);
      shot->name = imageName(event.data);
    } else if (event.id == release::kEventReleaseEvent && wordAt(event.data, 0) == release::kReleaseEventCaptureDone) {
      shot->done = true;
    }
  }
}

// A released image that was not saved, in words: what happened and whether
// the camera keeps the image. A camera driven with PTP stores each shot on
// its card before it announces it; a compact camera and a reflex driver
// hand the image over from their memory and keep no copy on the card.
std::string lostImage(const Session& session, const std::string& reason) {
  return std::string("the shutter was released, but the image was not saved") +
         (reason.empty() ? "" : " (" + reason + ")") +
         (session.ptp ? "; the camera keeps it on its card" : "; the camera keeps no copy of it");
}

// A camera lost (unplugged) as or after the shutter was released, before
// it announced the image, in words (`when` the camera was lost): a camera
// driven with PTP may have stored the shot on its card; the others took it
// with them.
std::string lostCamera(const Session& session, const char* when) {
  return std::string("capture: ") + when + ", so no image was saved" +
         (session.ptp ? "; the camera may keep it on its card" : "; the camera keeps no copy of it");
}

// A shutter whose answer never came (`why`), in words: the camera took the
// call and may have shot.
std::string unansweredShutter(const Session& session, const std::string& why) {
  return "the camera did not answer as the shutter was released (" + why +
         "), so it may have shot, but no image was saved" +
         (session.ptp ? "; the camera may keep it on its card" : "; the camera keeps no copy of it");
}

// A signal that came before the shutter is answered before it is released.
int interruptedBeforeShutter(Session& session) {
  return session.fail(kExitInterrupted, kInterruptedBeforeShutter);
}

camlink::qlError releaseControlStatus(Session& session, UInt32 code) {
  return session.qll.qllReleaseControlEx(session.connH, code, 0, nullptr, 0, nullptr);
}

bool releaseControl(Session& session, const char* what, UInt32 code) {
  return session.check(what, releaseControlStatus(session, code));
}

// A PTP camera's image the library could not read, said with why: the
// camera left as it sent the image (one more idle call finds it gone), or
// sent it otherwise than it described it, or refused it; or a signal gave
// up waiting for it. *cameraLost tells the first.
int unreadImage(Session& session, Shot& shot, bool* cameraLost) {
  if (session.cameraGivenUp()) return session.fail(kExitInterrupted, "capture interrupted: " + lostImage(session, ""));
  camlink::qlError idle = session.qll.qllCameraIdle(session.connH);
  noteShotEvents(session, &shot);
  *cameraLost = shot.cameraLost || cameraGone(session, idle);
  if (*cameraLost) {
    return session.fail(kExitCameraFailed,
                        lostCamera(session, "the shutter was released, but the camera was lost as it sent the image"));
  }
  return session.fail(kExitCameraFailed,
                      "capture: " + lostImage(session, "the camera did not send the image as it described it"));
}

// The shot and its image saved in `target`'s folder, with release control
// on; *cameraLost tells when the camera went away meanwhile.
int shootAndSave(Session& session, const ReleaseCodes& codes, LocalTarget& target, bool* cameraLost) {
  // Starting release control takes a while: a signal that came meanwhile
  // still shoots nothing.
  if (interrupted()) return interruptedBeforeShutter(session);
  camlink::qlError released = releaseControlStatus(session, codes.shoot);
  // A signal gave up on the shutter's answer: the camera may have shot. The
  // library's status is its answer to the wait given up, not the camera's.
  if (released != 0 && interrupted()) {
    return session.fail(kExitInterrupted,
                        "capture interrupted: " + unansweredShutter(session, "the camera stopped answering"));
  }
  // A camera that went away as it answered may have shot.
  *cameraLost = cameraGone(session, released);
  if (*cameraLost) {
    return session.fail(kExitCameraFailed, lostCamera(session, "the camera was lost as the shutter was released"));
  }
  if (stoppedAnswering(released)) {
    return session.fail(kExitCameraFailed, "capture: " + unansweredShutter(session, statusText(released)));
  }
  if (!session.check("releasing the shutter", released)) return kExitCameraFailed;
  Shot shot;
  camlink::qlError idleFailure = 0;
  int waited = session.idleUntil(
      kShotSeconds,
      [&] {
        noteShotEvents(session, &shot);
        return shot.done || shot.cameraLost;
      },
      &idleFailure);
  if (waited == kExitInterrupted) {
    return session.fail(kExitInterrupted, "capture interrupted: " + lostImage(session, ""));
  }
  // A camera gone before it announced the image: the library says so with
  // an event (a PTP camera), or the idle call finds it gone. An image
  // announced before is still asked for: the library may hold it.
  *cameraLost = shot.cameraLost || cameraGone(session, idleFailure);
  if (!shot.imageReady && *cameraLost) {
    return session.fail(kExitCameraFailed,
                        lostCamera(session, "the shutter was released, but the camera was lost before it announced "
                                            "the image"));
  }
  if (!shot.imageReady && waited == kExitCameraFailed) {
    return session.fail(kExitCameraFailed,
                        "capture: the shutter was released, but the camera failed before it announced the image: "
                        "no image was saved");
  }
  if (!shot.imageReady || waited == kExitNoEvent) {
    std::fprintf(session.err, "camlink-host: the camera announced no image\n");
    return kExitNoEvent;
  }
  // The library reads a PTP camera's image when the camera announces it,
  // and states a size of 0 for one it could not read: nothing is there to
  // download.
  if (session.ptp && shot.size == 0) return unreadImage(session, shot, cameraLost);
  target.name(shot.name);
  std::string failure;
  camlink::qlError delivered = 0;
  int exitCode = downloadInto(
      session, target, shot.name,
      [&](qllStream* stream) {
        delivered =
            session.qll.qllReleaseControlGetReleasedData(session.connH, codes.imageKind, shot.sequenceID, stream);
        return delivered;
      },
      &failure);
  // The library holds a camera's image in a file of this computer until the
  // host reads it: one it cannot read back is a local file that could not
  // be read, not a camera's failure.
  if (exitCode == kExitCameraFailed && delivered == camlink::kQLPlatformFault) {
    exitCode = kExitLocalFile;
    failure = "its copy on this computer could not be read back";
  }
  if (exitCode != kExitOK && target.named()) return session.fail(exitCode, failure);
  if (exitCode != kExitOK) {
    return session.fail(
        exitCode, (exitCode == kExitInterrupted ? "capture interrupted: " : "capture: ") + lostImage(session, failure));
  }
  if (!target.notReplaced().empty()) {
    std::fprintf(session.err, "camlink-host: %s; the image took the next free name\n", target.notReplaced().c_str());
  }
  std::fprintf(session.out, "Captured image %u saved as %s\n", unsigned(shot.sequenceID),
               shownText(target.path()).c_str());
  return kExitOK;
}

}  // namespace

int commandCapture(Session& session, const std::vector<std::string>& args) {
  // An empty folder (an unset variable) would put the image in /.
  if (!args.empty() && args[0].empty()) return session.fail(kExitUsage, "capture: the LOCAL-FOLDER given is empty");
  // The local side first: a folder that cannot take the image is found
  // before the shutter is released. A file of the image's name stays (with
  // --force only a regular file that can be replaced is): the image takes
  // the first free numbered name.
  LocalTarget target(args.empty() ? "." : args[0], session.options.force ? Taken::replaceOrNumbered : Taken::numbered);
  std::string reason;
  if (!target.openInFolder(&reason)) return session.fail(kExitLocalFile, reason);
  // A signal that came meanwhile is answered before the camera does anything.
  if (interrupted()) return interruptedBeforeShutter(session);
  const ReleaseCodes& codes = releaseCodes(session);
  if (!releaseControl(session, "starting release control", codes.start)) return kExitCameraFailed;
  bool cameraLost = false;
  int exitCode = shootAndSave(session, codes, target, &cameraLost);
  // A camera gone is not asked to end anything.
  if (cameraLost) return exitCode;
  camlink::qlError ended = releaseControlStatus(session, codes.end);
  if (exitCode != kExitOK) {
    session.check("ending release control", ended);
    return exitCode;
  }
  // The image is saved under its name: a camera that would not end release
  // control is said, and the shot stays a success.
  if (ended != 0) {
    std::fprintf(session.err, "camlink-host: the image is saved, but ending release control failed: %s\n",
                 statusText(ended).c_str());
  }
  return kExitOK;
}

int commandEvents(Session& session, const std::vector<std::string>& args) {
  std::optional<double> seconds = kDefaultEventSeconds;
  if (args.size() == 1) seconds = parseNumber(args[0], {.most = kMaxEventSeconds, .fraction = true});
  if (!seconds || *seconds <= 0) {
    std::fprintf(session.err, "camlink-host: usage: events [SECONDS], more than 0 and at most %g\n", kMaxEventSeconds);
    return kExitUsage;
  }
  std::fprintf(session.out, "Camera events for %g s:\n", *seconds);
  int waited = session.idleUntil(*seconds, [&] {
    for (const CameraEvent& event : session.takeEvents()) {
      std::fprintf(session.out, "  event 0x%08X, %zu bytes of data\n", unsigned(event.id), event.data.size());
      std::fflush(session.out);
    }
    return false;
  });
  if (waited == kExitInterrupted) return session.fail(kExitInterrupted, kEventsInterrupted);
  if (waited != kExitNoEvent) return waited;
  // The events of the whole time are shown: a later signal stops nothing.
  session.workDone = true;
  return kExitOK;
}

}  // namespace sim::host
