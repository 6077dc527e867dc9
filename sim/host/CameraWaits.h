// How long a run still waits on its camera once a stopping signal came. The
// library waits for a camera's answer as long as its own time-outs say (a
// minute for a bulk read), and a camera that stopped answering (unplugged
// part-way through the open, withholding a reply) would hold a Ctrl-C that
// long. A camera that still answers is cancelled in order (a transfer at its
// next progress call, release control ended, the camera closed); one that
// does not answer within kAnswerAfterSignal is given up: the library's wait
// ends as its time-out would, and nothing more is waited for.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "HostInterrupt.h"
#include "platform/WaitLimit.h"

namespace sim::host {

// How long each wait on the camera may still last once a stopping signal came.
inline constexpr std::chrono::milliseconds kAnswerAfterSignal{500};

// Made on the run's thread, whose waits it limits, for the time the camera
// is open.
class CameraWaits {
 public:
  CameraWaits();
  CameraWaits(const CameraWaits&) = delete;
  CameraWaits& operator=(const CameraWaits&) = delete;

  // Whether a stopping signal gives up on a camera that does not answer:
  // not while the camera changes something that must not be cut short (an
  // upload, a format, a deletion), which the run waits for to its end. A
  // signal that came meanwhile gives up once it is allowed again.
  void allowGivingUp(bool allowed);
  // A wait on the camera was given up.
  bool cameraStoppedAnswering() const { return limit_.cutShort(); }

 private:
  void giveUpIfStopped();

  platform::WaitLimit limit_;
  std::mutex lock_;
  bool allowed_ = true;
  // Last: it ends, and stops calling back, first.
  std::optional<InterruptWatch> watch_;
};

}  // namespace sim::host
