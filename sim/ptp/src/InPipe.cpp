#include "InPipe.h"

namespace sim::ptp {

void InPipe::send(std::vector<InTransfer> transfers, sim::common::CameraLink& link) {
  for (InTransfer& transfer : transfers) waiting_.push_back(std::move(transfer));
  pump(link);
}

void InPipe::pump(sim::common::CameraLink& link) {
  while (!held_ && !waiting_.empty()) {
    InTransfer transfer = std::move(waiting_.front());
    waiting_.pop_front();
    if (transfer.stallInstead) {
      link.haltEndpoint(endpoint_);
      halted_ = true;
      continue;
    }
    bool owesPacket = transfer.zeroLengthPacketAfter;
    onBus_.push_back({transfer.bytes.size(), owesPacket, transfer.unplugWhenReadOn});
    link.queueIn(endpoint_, std::move(transfer.bytes), transfer.delay);
    held_ = owesPacket;
    if (waitingRead_ && onBus_.size() == 1) {
      std::size_t length = *waitingRead_;
      waitingRead_.reset();
      take(length, link);
    }
  }
}

bool InPipe::readStarted(std::size_t length, sim::common::CameraLink& link) {
  if (unplugAtNextRead_) {
    unplugAtNextRead_ = false;
    return true;
  }
  if (onBus_.empty()) {
    waitingRead_ = length;
    return false;
  }
  take(length, link);
  return false;
}

// Follows the bus: a read takes up to `length` bytes of the oldest transfer;
// the rest stays when the read asked for whole packets, else it is lost.
void InPipe::take(std::size_t length, sim::common::CameraLink& link) {
  Queued& head = onBus_.front();
  if (head.remaining > length && length % packetBytes_ == 0) {
    head.remaining -= length;
    return;
  }
  bool roomToSpare = length > head.remaining;
  Queued done = head;
  onBus_.pop_front();
  if (done.unplugWhenReadOn) unplugAtNextRead_ = true;
  if (!done.zeroLengthPacketAfter) return;
  held_ = false;
  // A read with room to spare ended on the zero-length packet itself.
  if (!roomToSpare) {
    onBus_.push_back({0, false, false});
    link.queueIn(endpoint_, {}, 0);
  }
  pump(link);
}

void InPipe::clear(sim::common::CameraLink& link) {
  forget();
  link.clearIn(endpoint_);
}

void InPipe::forget() {
  waiting_.clear();
  onBus_.clear();
  held_ = false;
  unplugAtNextRead_ = false;
  waitingRead_.reset();
}

}  // namespace sim::ptp
