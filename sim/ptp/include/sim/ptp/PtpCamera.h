// An emulated PTP camera: the camera's side of ISO 15740 over USB (command,
// data and response containers, transaction IDs, zero-length packets, the
// still-image class requests) with the maker's vendor operations and
// properties, storages and an object tree, an event queue, remote capture and
// viewfinder frames, and fault knobs for tests.
//
// The camera is transport-neutral: the bus adapter (VirtualPtpCamera) hands it
// control requests, bulk-out data and the reads the host starts, and it
// answers through its CameraLink. A data phase goes out as one IN transfer;
// when it is a whole number of packets the camera owes a zero-length packet,
// which a host read with room to spare takes together with the data, and
// which otherwise waits, before the response, for the host's next read.
//
// Threads: every member may be called from any thread at any moment; one
// mutex guards the state and is never held while the camera leaves the bus.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/usb/VirtualDevice.h"
#include "sim/common/CameraEngine.h"
#include "sim/common/CameraLink.h"
#include "sim/ptp/PtpCameraModel.h"
#include "sim/ptp/PtpFaults.h"

namespace sim::ptp {

struct CameraState;

// One transfer the host sent the camera, as it arrived.
struct ReceivedTransfer {
  std::uint8_t endpoint = 0;         // 0 for a control request
  platform::usb::SetupPacket setup;  // control requests only
  Bytes data;                        // the OUT data stage or the bulk-out data
};

// One operation the camera took: its command container and data-out phase,
// and what it answered.
struct Transaction {
  std::uint16_t code = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> params;
  Bytes dataOut;
  std::uint16_t response = 0;
  std::vector<std::uint32_t> responseParams;
  std::size_t dataInBytes = 0;
};

class PtpCamera final : public sim::common::CameraEngine {
 public:
  // `link` carries what the camera sends and must outlive the camera.
  PtpCamera(PtpCameraModel model, sim::common::CameraLink& link);
  ~PtpCamera() override;
  PtpCamera(const PtpCamera&) = delete;
  PtpCamera& operator=(const PtpCamera&) = delete;

  // ---- The bus side.
  platform::usb::Reply control(const platform::usb::SetupPacket& setup, std::span<const std::uint8_t> outData) override;
  platform::usb::Reply dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) override;
  void readStarted(std::uint8_t endpoint, std::size_t length) override;
  void transfersAborted(std::uint8_t endpoint) override;
  void endpointHaltChanged(std::uint8_t endpoint, bool halted) override;
  void disconnected() override;

  // ---- Storages and objects. Handles are given from 1 in the order objects
  // are added; paths are relative to the storage, backslash-separated.
  void addStorage(const StorageSpec& storage);
  void removeStorage(std::uint32_t storageId);  // raises StoreRemoved
  std::vector<StorageSpec> storages() const;
  // Adds the folder and any missing folder above it; returns its handle.
  std::uint32_t addFolder(std::uint32_t storageId, const std::string& path);
  // Adds a file (its folders are made as needed); returns its handle.
  std::uint32_t addFile(std::uint32_t storageId, const std::string& path, FileSpec file);
  std::optional<ObjectRecord> object(std::uint32_t handle) const;
  std::optional<ObjectRecord> findObject(std::uint32_t storageId, const std::string& path) const;
  std::vector<ObjectRecord> objects() const;  // in handle order
  void setAssociationType(std::uint32_t handle, std::uint16_t type);
  // Lists `child` among the children of `folder` as well (a looping tree when
  // `child` is `folder` or above it).
  void addChildLink(std::uint32_t folder, std::uint32_t child);

  // ---- Properties.
  std::optional<PropertyDesc> property(std::uint16_t code) const;
  void setProperty(const PropertyDesc& desc);  // adds or replaces
  void setPropertyValue(std::uint16_t code, const PropertyValue& value);
  // Puts codes on the changed-properties list the host reads.
  void markPropertiesChanged(const std::vector<std::uint16_t>& codes);
  // Local seconds since 1970 (property 0xD034); follows the platform clock.
  std::uint32_t clockSeconds() const;

  // ---- Customize items.
  Bytes customizeItem(std::uint32_t wireId) const;
  void setCustomizeItem(std::uint32_t wireId, Bytes item);

  // ---- Events: queued for the vendor poll in emulate mode 7, else sent on
  // the interrupt endpoint as event containers.
  void raiseEvent(std::uint16_t code, std::vector<std::uint32_t> params = {});
  std::size_t pendingEvents() const;

  // ---- Remote capture and viewfinder.
  // The images of each capture: a thumbnail (GetThumb) and the full view.
  void setCaptureImages(Bytes thumbnail, Bytes fullView);
  // The same with a full view of `fullViewBytes` that `makeFullView` makes
  // for each capture when it is first read.
  void setCaptureImages(Bytes thumbnail, std::uint64_t fullViewBytes, std::function<Bytes()> makeFullView);
  // The next captures are refused: Capture answers 0x2002 and the capture
  // status gives `status` (any 32-bit value, 0 and 0x2001 among them, as a
  // camera may answer); std::nullopt takes captures again.
  void refuseCaptures(std::optional<std::uint32_t> status);
  // Frames GetViewFinderData hands out in turn, one whole frame per call.
  void setViewFinderFrames(std::vector<Bytes> frames);
  bool releaseControlActive() const;
  bool viewFinderActive() const;

  // ---- Session.
  bool sessionOpen() const;
  std::uint32_t sessionId() const;
  std::uint16_t eventEmulateMode() const;

  // ---- Fault knobs.
  void addFault(const ContainerFault& fault);
  // The next n operations answer `code` (for example 0x2019 busy).
  void answerNextOperations(std::size_t n, std::uint16_t code);
  void stallEndpoint(std::uint8_t endpoint);
  // Omit zero-length packets after whole-packet data phases.
  void omitZeroLengthPackets(bool omit);
  // An upload whose data never came whole (refused, cut short, or left
  // when the session ends) stays on the card as far as it came, as a camera
  // may keep a partial file, instead of being dropped.
  void keepPartialUploads(bool keep);
  void clearFaults();

  // ---- What the host did.
  std::vector<ReceivedTransfer> received() const;
  std::vector<Transaction> transactions() const;
  std::vector<std::size_t> bulkInReads() const;
  std::vector<std::uint8_t> abortedEndpoints() const;
  // Waits, in real time, until `count` transactions are recorded.
  bool waitForTransactions(std::size_t count, std::chrono::milliseconds timeout) const;
  void clearReceived();
  void setRecording(bool on);

 private:
  std::unique_ptr<CameraState> state_;
  sim::common::CameraLink& link_;
  mutable std::mutex mutex_;
  mutable std::condition_variable recorded_;
};

}  // namespace sim::ptp
