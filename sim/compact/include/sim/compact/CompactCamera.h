// An emulated compact camera: the camera's side of the maker's compact-camera
// USB protocol, with the state a real camera keeps (clock, owner name,
// file-name prefix, buzzer, battery, development parameters, memory cards)
// and fault knobs for tests.
//
// The camera is transport-neutral: the bus adapter (VirtualCompactCamera)
// hands it control requests and bulk-out data, and it answers through its
// CameraLink (IN transfers, halts, unplugging). Every bulk-in reply is queued
// while the request that caused it is handled, so the host finds it when it
// reads.
//
// Threads: every member may be called from any thread at any moment. One
// mutex guards the state; a second one keeps what the camera sends in the
// order it was decided, and is never held by the link's callers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/usb/VirtualDevice.h"
#include "sim/common/CameraEngine.h"
#include "sim/compact/CameraLink.h"
#include "sim/compact/CameraModel.h"
#include "sim/compact/CameraSettings.h"
#include "sim/compact/DevelopParamFault.h"
#include "sim/compact/MemoryCard.h"
#include "sim/compact/ReleaseProtocol.h"
#include "sim/compact/ReplyFault.h"

namespace sim::compact {

class CameraSession;

enum class SessionState : std::uint8_t {
  asleep,               // not woken, or shut down
  awaitingNegotiation,  // answered a wake-up with kWakeUpNegotiate
  awake,
};

// One transfer the host sent the camera, as it arrived.
// The command the host is carrying out in the session: the last it sent
// (repeated in a row, as an upload's blocks are, it is one) and the bulk-in
// reads it started since the first of them (the answer, a download's data
// blocks). None once the session ends.
struct CommandInProgress {
  std::uint32_t messageId = 0;  // 0 before any command
  std::size_t readsSince = 0;
};

struct ReceivedTransfer {
  std::uint8_t endpoint = 0;         // 0 for a control request
  platform::usb::SetupPacket setup;  // control requests only
  std::vector<std::uint8_t> data;    // the OUT data stage or the bulk-out data
};

class CompactCamera final : public sim::common::CameraEngine {
 public:
  // `link` carries what the camera sends; it must outlive the camera. Throws
  // std::invalid_argument for a model that does not fit the wire (see
  // validateModel).
  CompactCamera(CameraModel model, CameraLink& link);
  ~CompactCamera() override;
  CompactCamera(const CompactCamera&) = delete;
  CompactCamera& operator=(const CompactCamera&) = delete;

  // --- The wire, called by the bus on the host's threads ---
  // A vendor request on endpoint 0. Requests the camera does not know, and
  // frames it cannot take apart, are stalled.
  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData) override;
  // Data written to an OUT endpoint: a data-out frame after its announcement.
  platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) override;
  // The camera left the bus: it falls asleep and forgets a half-done exchange.
  void disconnected() override;
  // The host started a read of `length` bytes on IN endpoint `endpoint`; the
  // read an unplugOnRead fault waits for makes the camera leave the bus.
  void readStarted(std::uint8_t endpoint, std::size_t length) override;
  // The host aborted the transfers of `endpoint` (0: the control pipe).
  void transfersAborted(std::uint8_t endpoint) override;

  // Sends an interrupt record of event `messageId` with `data` (at most 52
  // bytes); false when the data does not fit.
  bool raiseEvent(std::uint32_t messageId, std::span<const std::uint8_t> data = {});

  // --- Fault knobs, for tests ---
  // Every wake-up is answered with `answer` until clearFaults().
  void refuseWakeUp(std::uint8_t answer);
  // Wake-ups are answered "still starting" for `duration` from now.
  void delayWakeUp(platform::clock::Nanoseconds duration);
  // The next `count` control requests fail with `failure` (stall or noAnswer).
  void failNextControlRequests(unsigned count, platform::usb::Response failure = platform::usb::Response::stall);
  // Halts `endpoint` now, until the host clears the halt.
  void stallEndpoint(std::uint8_t endpoint);
  // Queues a fault for the next bulk-in reply not yet faulted.
  void addReplyFault(const ReplyFault& fault);
  // The reply to the next command `messageId` (kMessageGetDriveNames, ...)
  // takes `fault`, before any queued by addReplyFault.
  void faultReplyTo(std::uint32_t messageId, const ReplyFault& fault);
  // The reply to the next release-control call of `code` (kReleaseCapture,
  // kReleaseEnd, ...) takes `fault`, before any queued by addReplyFault or
  // faultReplyTo.
  void faultReleaseReply(std::uint32_t code, const ReplyFault& fault);
  // The next `count` development-parameter commands of that kind answer
  // `status` and change nothing (DevelopParamSide.cpp).
  void failDevelopParams(DevelopParamCommand command, std::uint32_t status, unsigned count = 1);
  void clearFaults();

  // --- State ---
  const CameraModel& model() const { return model_; }
  CameraSettings settings() const;
  // Throws std::invalid_argument when the owner name is too long.
  void setSettings(const CameraSettings& settings);
  // Puts `card` in a slot, replacing the card of the same drive name.
  void insertCard(MemoryCard card);
  bool removeCard(std::string_view driveName);
  std::optional<MemoryCard> card(std::string_view driveName) const;
  SessionState sessionState() const;
  // Kept whether or not the camera records.
  CommandInProgress commandInProgress() const;
  unsigned keepAliveCount() const;

  // --- Remote shooting (ReleaseSide.cpp) ---
  // The images the next captures produce.
  void setCaptureImages(CaptureImages images);
  // The same, made by `make` when first needed (a capture, or the host
  // asking their size), so that a camera never shooting never holds them.
  void setCaptureImageMaker(std::function<CaptureImages()> make);
  // The frames the viewfinder sends in turn; throws std::invalid_argument
  // when there is none.
  void setViewFinderFrames(std::vector<std::vector<std::uint8_t>> frames);
  void setCustomizeItem(std::uint32_t id, std::vector<std::uint8_t> item);
  // What the customize-spec and item-info commands answer (on a model that
  // lists functions 34 and 35).
  void setCustomizeSpec(CustomizeSpec spec);
  std::optional<std::vector<std::uint8_t>> customizeItem(std::uint32_t id) const;
  ReleaseStatus releaseStatus() const;
  // Interrupt events of the camera's own doing. Takes the card of the drive
  // out and raises kEventCardRemoved (false when there was no such card).
  bool ejectCard(std::string_view driveName);
  // Sets the battery word and raises kEventBatteryChanged with it.
  void reportBattery(std::uint32_t status);
  // Raises kEventPowerOffWarning: the camera is about to switch itself off.
  void warnPowerOff();

  // --- What the host sent and did (recorded unless switched off), oldest first ---
  std::vector<ReceivedTransfer> received() const;
  // The length the host asked for in each bulk-in read.
  std::vector<std::size_t> bulkInReads() const;
  // Blocks until `count` bulk-in reads are recorded; false when `timeout` of
  // real time passes first.
  bool waitForBulkInReads(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // The endpoints whose transfers the host aborted (0: the control pipe).
  std::vector<std::uint8_t> abortedEndpoints() const;
  // Forgets all three records.
  void clearReceived();
  void setRecording(bool on);

 private:
  // Runs `step` on the session under the state lock, then carries out what
  // it decided to send.
  template <class Step>
  platform::usb::Reply exchange(Step step);

  const CameraModel model_;
  CameraLink& link_;
  std::mutex sendMutex_;  // taken before stateMutex_
  mutable std::mutex stateMutex_;
  // Signalled under stateMutex_ whenever a bulk-in read is recorded.
  mutable std::condition_variable readRecorded_;
  std::unique_ptr<CameraSession> session_;
};

}  // namespace sim::compact
