// Everything the emulated PTP camera keeps, guarded by PtpCamera's mutex.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Containers.h"
#include "InPipe.h"
#include "ObjectStore.h"
#include "platform/Clock.h"
#include "sim/ptp/PtpCamera.h"

namespace sim::ptp {

// The object an upload announced with SendObjectInfo, until its data came.
struct PendingUpload {
  std::uint32_t handle = 0;
  std::uint32_t size = 0;  // as announced
  Bytes data;              // the pieces so far
};

struct CaptureState {
  // What every later capture gets: the thumbnail, shared by their objects,
  // and the full view, made for each object when it is first read.
  std::shared_ptr<const Bytes> thumbnail;
  std::uint64_t fullViewBytes = 0;
  std::function<Bytes()> makeFullView;
  // The capture status refused captures leave; none: captures are taken.
  std::optional<std::uint32_t> refusal;
  std::uint32_t lastStatus = 0;  // what GetCaptureStatus answers
  std::vector<Bytes> viewFinderFrames;
  std::size_t nextFrame = 0;
};

struct Record {
  bool on = true;
  std::vector<ReceivedTransfer> received;
  std::vector<Transaction> transactions;
  std::vector<std::size_t> bulkInReads;
  std::vector<std::uint8_t> abortedEndpoints;
};

// The data-out phase being collected for a command.
struct Intake {
  std::optional<Command> command;
  Bytes container;  // header and payload so far
};

struct CameraState {
  explicit CameraState(PtpCameraModel m);

  PtpCameraModel model;
  ObjectStore store;
  std::map<std::uint16_t, PropertyDesc> properties;
  std::map<std::uint32_t, Bytes> customizeItems;  // by wire ID

  bool sessionOpen = false;
  std::uint32_t sessionId = 0;
  bool releaseControl = false;
  bool viewFinder = false;
  std::deque<Bytes> polledEvents;
  std::deque<Bytes> interruptEvents;  // to go out on the interrupt endpoint
  std::vector<std::uint16_t> changedProperties;
  CaptureState capture;
  PendingUpload upload;

  // Camera clock: local seconds at `clockSetAt` on the platform clock.
  std::uint32_t clockSeconds = 1072926000;  // 2004-01-01 03:00:00
  platform::clock::Nanoseconds clockSetAt = 0;

  std::deque<ContainerFault> faults;
  std::size_t forcedAnswers = 0;
  std::uint16_t forcedCode = 0;
  bool omitZeroLengthPackets = false;
  bool keepsPartialUploads = false;

  Intake intake;
  std::uint32_t lastTransactionId = 0;
  InPipe inPipe;
  std::set<std::uint8_t> haltedEndpoints;
  bool cancelled = false;  // until the device status has reported it
  Record record;

  std::uint32_t currentClock() const;
  void setClock(std::uint32_t seconds);
  PropertyDesc* property(std::uint16_t code);
  std::int64_t number(std::uint16_t code) const;  // 0 for a missing or non-number property
  void markChanged(std::uint16_t code);
  std::vector<std::uint16_t> propertyCodes() const;
  std::uint16_t emulateMode() const { return std::uint16_t(number(kPropEventEmulateMode)); }
};

}  // namespace sim::ptp
