/*
 * Records link operations in a list and replays them in order onto a CameraLink in performOn. That
 * call moves each queued payload out and then empties the list, so each recorded action is carried
 * out once.
 */
#include "LinkActions.h"

namespace sim::compact {

void LinkActions::queueIn(std::uint8_t endpoint, platform::usb::InBytes data, platform::clock::Nanoseconds delay) {
  actions_.push_back({Action::Kind::queueIn, endpoint, std::move(data), delay});
}

void LinkActions::clearIn(std::uint8_t endpoint) { actions_.push_back({Action::Kind::clearIn, endpoint, {}, 0}); }

void LinkActions::haltEndpoint(std::uint8_t endpoint) { actions_.push_back({Action::Kind::halt, endpoint, {}, 0}); }

void LinkActions::unplugSelf() { actions_.push_back({Action::Kind::unplug, 0, {}, 0}); }

void LinkActions::performOn(CameraLink& link) {
  for (Action& action : actions_) {
    switch (action.kind) {
      case Action::Kind::queueIn:
        // The payload is moved out, and clearing the list after the loop leaves no action holding
        // a moved-from payload.
        link.queueIn(action.endpoint, std::move(action.data), action.delay);
        break;
      case Action::Kind::clearIn:
        link.clearIn(action.endpoint);
        break;
      case Action::Kind::halt:
        link.haltEndpoint(action.endpoint);
        break;
      case Action::Kind::unplug:
        link.unplugSelf();
        break;
    }
  }
  actions_.clear();
}

}  // namespace sim::compact
