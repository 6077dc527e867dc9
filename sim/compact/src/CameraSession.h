// The camera's side of the protocol: connection set-up (wake-up, device ID,
// negotiation, shut-down), command frames, data-out frames and their replies.
// Not thread-safe: CompactCamera calls it under its state mutex, and carries
// out the gathered LinkActions afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CameraState.h"
#include "FaultPlan.h"
#include "LinkActions.h"
#include "Replies.h"
#include "sim/compact/CompactCamera.h"

namespace sim::compact {

class CameraSession {
 public:
  explicit CameraSession(const CameraModel& model) : camera_(model) {}

  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData,
                               LinkActions& actions);
  platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data, LinkActions& actions);
  // Shut down or unplugged: asleep, no data-out frame awaited, no file open.
  void fallAsleep();

  CameraState& camera() { return camera_; }
  FaultPlan& faults() { return faults_; }
  SessionState state() const { return state_; }
  std::vector<ReceivedTransfer>& received() { return received_; }
  // What the host did on the camera's IN side and its pipes, as the bus tells.
  // A read may be the one an unplugOnRead fault waits for.
  void readStarted(std::uint8_t endpoint, std::size_t length, LinkActions& actions);
  void transfersAborted(std::uint8_t endpoint);
  std::vector<std::size_t>& bulkInReads() { return bulkInReads_; }
  std::vector<std::uint8_t>& abortedEndpoints() { return abortedEndpoints_; }
  void setRecording(bool on) { recording_ = on; }
  const CommandInProgress& commandInProgress() const { return inProgress_; }

 private:
  std::uint8_t wakeUp();
  std::vector<std::uint8_t> deviceId() const;
  std::vector<std::uint8_t> negotiationData() const;
  platform::usb::Reply negotiate(std::span<const std::uint8_t> frame, LinkActions& actions);
  platform::usb::Reply commandFrame(std::span<const std::uint8_t> frame, LinkActions& actions);
  platform::usb::Reply announce(std::uint32_t totalLength, std::uint32_t parameter, LinkActions& actions);
  // Carries out the command message `payload` of a frame of `category`.
  BulkReply runCommand(std::uint16_t category, std::span<const std::uint8_t> payload);
  void send(BulkReply reply, LinkActions& actions);
  void record(std::uint8_t endpoint, const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> data);

  CameraState camera_;
  FaultPlan faults_;
  SessionState state_ = SessionState::asleep;
  // TotalLength of the data-out frame announced and accepted, until it comes.
  std::optional<std::uint32_t> announcedLength_;
  // Of an unplugOnRead fault: the bytes the host's bulk-in reads still have to
  // ask for before the camera leaves at the next one.
  std::optional<std::size_t> unplugAfterReadBytes_;
  CommandInProgress inProgress_;
  bool recording_ = true;
  std::vector<ReceivedTransfer> received_;
  std::vector<std::size_t> bulkInReads_;
  std::vector<std::uint8_t> abortedEndpoints_;
};

}  // namespace sim::compact
