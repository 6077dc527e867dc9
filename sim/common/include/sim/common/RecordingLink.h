// A CameraLink that records what a camera engine sends, for tests of an
// engine without the bus.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "sim/common/CameraLink.h"

namespace sim::common {

class RecordingLink final : public CameraLink {
 public:
  struct Sent {
    std::uint8_t endpoint;
    std::vector<std::uint8_t> data;
    platform::clock::Nanoseconds delay;
  };

  // Stores what data.copy() returns, in the order the engine queued it.
  void queueIn(std::uint8_t endpoint, platform::usb::InBytes data, platform::clock::Nanoseconds delay) override {
    std::lock_guard guard(mutex_);
    sent_.push_back({endpoint, data.copy(), delay});
  }
  void clearIn(std::uint8_t endpoint) override {
    std::lock_guard guard(mutex_);
    cleared_.push_back(endpoint);
  }
  void haltEndpoint(std::uint8_t endpoint) override {
    std::lock_guard guard(mutex_);
    halted_.push_back(endpoint);
  }
  void unplugSelf() override {
    std::lock_guard guard(mutex_);
    ++unplugs_;
  }

  // What was queued on `endpoint`, oldest first; taken off the record.
  std::vector<Sent> take(std::uint8_t endpoint) {
    std::lock_guard guard(mutex_);
    std::vector<Sent> taken, kept;
    // Splits the record by endpoint and keeps the order within each part. With 0x81, 0x83, 0x81
    // queued, take(0x81) returns both 0x81 entries oldest first, and only 0x83 stays for a later
    // call.
    for (Sent& sent : sent_) (sent.endpoint == endpoint ? taken : kept).push_back(std::move(sent));
    sent_ = std::move(kept);
    return taken;
  }
  // These three return a snapshot and leave the record as it is, so repeated calls see earlier
  // entries plus any new ones.
  std::vector<std::uint8_t> cleared() {
    std::lock_guard guard(mutex_);
    return cleared_;
  }
  std::vector<std::uint8_t> halted() {
    std::lock_guard guard(mutex_);
    return halted_;
  }
  int unplugs() {
    std::lock_guard guard(mutex_);
    return unplugs_;
  }

 private:
  // One lock guards all four records, so engine threads can record while a test reads.
  std::mutex mutex_;
  std::vector<Sent> sent_;
  std::vector<std::uint8_t> cleared_;
  std::vector<std::uint8_t> halted_;
  int unplugs_ = 0;
};

}  // namespace sim::common
