// The bytes of one IN transfer a device queues on the virtual bus: a
// read-only view that its owner keeps alive and unchanged while the transfer
// is queued. A device hands the bus bytes it keeps anyway (a file on an
// emulated card) without copying them; made from a vector, the view owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace platform::usb {

class InBytes {
 public:
  InBytes() = default;
  // Takes the vector over (implicit, so that a device may queue a vector).
  InBytes(std::vector<std::uint8_t> bytes) {  // NOLINT(google-explicit-constructor)
    if (bytes.empty()) return;
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    bytes_ = *owned;
    owner_ = std::move(owned);
  }
  InBytes(std::initializer_list<std::uint8_t> bytes) : InBytes(std::vector<std::uint8_t>(bytes)) {}
  // `bytes` lie in memory that `owner` keeps alive and does not change.
  InBytes(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes)
      : owner_(std::move(owner)), bytes_(bytes) {}

  std::span<const std::uint8_t> span() const { return bytes_; }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  auto begin() const { return bytes_.begin(); }
  auto end() const { return bytes_.end(); }
  // The bytes as a vector of their own (a copy).
  std::vector<std::uint8_t> copy() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::shared_ptr<const void> owner_;
  std::span<const std::uint8_t> bytes_;
};

}  // namespace platform::usb
