/*
 * Both the signal watch's callback and allowGivingUp end in giveUpIfStopped, which under lock_
 * imposes kAnswerAfterSignal only while giving up is allowed and a signal came.
 */
#include "CameraWaits.h"

namespace sim::host {

CameraWaits::CameraWaits() { watch_.emplace([this] { giveUpIfStopped(); }); }

void CameraWaits::allowGivingUp(bool allowed) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    allowed_ = allowed;
  }
  giveUpIfStopped();
}

void CameraWaits::giveUpIfStopped() {
  std::lock_guard<std::mutex> hold(lock_);
  if (allowed_ && interrupted()) limit_.impose(kAnswerAfterSignal);
}

}  // namespace sim::host
