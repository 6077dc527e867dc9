// What the camera sends, gathered while it holds its state lock and carried
// out on its link after releasing it, in the order gathered.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/compact/CameraLink.h"

namespace sim::compact {

class LinkActions {
 public:
  void queueIn(std::uint8_t endpoint, platform::usb::InBytes data, platform::clock::Nanoseconds delay = 0);
  void clearIn(std::uint8_t endpoint);
  void haltEndpoint(std::uint8_t endpoint);
  void unplugSelf();

  void performOn(CameraLink& link);

 private:
  struct Action {
    enum class Kind : std::uint8_t { queueIn, clearIn, halt, unplug };
    Kind kind;
    std::uint8_t endpoint = 0;
    platform::usb::InBytes data;
    platform::clock::Nanoseconds delay = 0;
  };
  std::vector<Action> actions_;
};

}  // namespace sim::compact
