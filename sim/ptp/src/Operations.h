// The operations the camera answers: one handler per operation code, found
// through a table that also says the operation's data phase and whether it
// needs an open session.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "CameraState.h"
#include "platform/usb/InBytes.h"

namespace sim::ptp {

enum class DataPhase : std::uint8_t { none, in, out };

struct Answer {
  std::uint16_t code = kRspOk;
  std::vector<std::uint32_t> params;
  // The data-in phase (bytes of its own, or a view of an object's); none on
  // failure.
  std::optional<platform::usb::InBytes> data;

  static Answer failed(std::uint16_t code) { return Answer{code, {}, std::nullopt}; }
  static Answer withData(platform::usb::InBytes data, std::vector<std::uint32_t> params = {}) {
    return Answer{kRspOk, std::move(params), std::move(data)};
  }
};

struct OperationContext {
  CameraState& state;
  const Command& command;
  std::span<const std::uint8_t> dataOut;
};

using OperationHandler = Answer (*)(OperationContext&);

struct OperationEntry {
  std::uint16_t code;
  DataPhase phase;
  bool needsSession;
  OperationHandler handler;
};

const OperationEntry* findOperation(std::uint16_t code);

// The groups of the table, one per file.
std::span<const OperationEntry> sessionOperations();
std::span<const OperationEntry> storageOperations();
std::span<const OperationEntry> readOperations();
std::span<const OperationEntry> writeOperations();
std::span<const OperationEntry> propertyOperations();
std::span<const OperationEntry> releaseOperations();
std::span<const OperationEntry> customizeOperations();

// Shared by the handlers.
void raiseEvent(CameraState& state, std::uint16_t code, const std::vector<std::uint32_t>& params);
// Sends the events raised outside the polled mode on the interrupt endpoint.
void flushInterruptEvents(CameraState& state, sim::common::CameraLink& link);
// The storage's objects refuse changes: read-only cards, and read-only with
// deletion unless `deleting`.
bool storageRefusesChange(const StorageSpec& storage, bool deleting);
const StorageSpec* firstWritableStorage(const ObjectStore& store);
// Where the camera puts new images: the last folder of DCIM, made when there
// is none.
std::uint32_t imageFolder(ObjectStore& store, std::uint32_t storageId);
// Ends the upload under way: the object it announced is dropped, with its
// handle, unless its data came whole (an object announced empty, a folder)
// or the camera keeps partial uploads (then it holds what came).
void abandonUpload(CameraState& state);

}  // namespace sim::ptp
