// Everything a camera holds that commands read and change. Guarded by the
// camera's state mutex; handlers run with it held.
#pragma once

#include <string_view>
#include <vector>

#include "DevelopParamFaults.h"
#include "FileCommandState.h"
#include "KeyedReplyFaults.h"
#include "ReleaseState.h"
#include "sim/compact/CameraModel.h"
#include "sim/compact/CameraSettings.h"
#include "sim/compact/MemoryCard.h"

namespace sim::compact {

struct CameraState {
  explicit CameraState(const CameraModel& m) : model(m) {}

  // The card of the drive `driveName` (see sameDrive), or null.
  MemoryCard* findCard(std::string_view driveName) {
    for (MemoryCard& card : cards)
      if (sameDrive(card.driveName(), driveName)) return &card;
    return nullptr;
  }

  const CameraModel& model;  // the camera's, fixed for its life
  CameraSettings settings;
  std::vector<MemoryCard> cards;  // one per occupied slot, in slot order
  FileCommandState files;
  ReleaseState release;
  unsigned keepAliveCount = 0;
  // How much later than at once the reply of the running command goes out
  // (a command that takes the camera a while sets it).
  platform::clock::Nanoseconds replyDelay = 0;
  DevelopParamFaults developFaults;
  KeyedReplyFaults releaseFaults;  // by release-control code
  KeyedReplyFaults commandFaults;  // by message ID
};

}  // namespace sim::compact
