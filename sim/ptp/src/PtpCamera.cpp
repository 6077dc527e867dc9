/*
 * Implements the camera's USB side. Control requests, bulk-out writes, bulk-in read notices,
 * aborts, halts and disconnects all take the mutex and act on one CameraState. A command either
 * runs at once or, when its operation has an out data phase, waits in the intake until its data
 * container has fully arrived. runOperation applies forced failures and the session check before
 * the handler, records the transaction while recording is on, and gives the shaped answer to the
 * in pipe. Waiters on recorded_ are notified after steps that can add to the record.
 */
#include "sim/ptp/PtpCamera.h"

#include <algorithm>

#include "CameraState.h"
#include "Operations.h"
#include "Shaping.h"
#include "platform/ByteOrder.h"

namespace sim::ptp {

namespace {

// An empty operations or events list in the model stands for every one known.
PtpCameraModel completed(PtpCameraModel model) {
  if (model.operations.empty()) model.operations = allOperations();
  if (model.events.empty()) model.events = allEvents();
  return model;
}

bool lists(const std::vector<std::uint16_t>& codes, std::uint16_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

PtpCamera::PtpCamera(PtpCameraModel model, sim::common::CameraLink& link)
    : state_(std::make_unique<CameraState>(completed(std::move(model)))), link_(link) {}

PtpCamera::~PtpCamera() = default;

// ---- The bus side.

namespace {

// Runs one operation and queues its answer.
void runOperation(CameraState& s, sim::common::CameraLink& link, const OperationEntry& entry, const Command& command,
                  std::span<const std::uint8_t> dataOut) {
  Answer answer;
  // Forced answers come first, so they override the session check and the reply to unknown
  // operations.
  if (s.forcedAnswers > 0) {
    --s.forcedAnswers;
    answer = Answer::failed(s.forcedCode);
  } else if (entry.needsSession && !s.sessionOpen) {
    answer = Answer::failed(kRspSessionNotOpen);
  } else {
    OperationContext context{s, command, dataOut};
    answer = entry.handler(context);
  }
  // Data goes out only for an operation with an in phase that succeeded. Data a handler returns
  // with a failure is dropped.
  if (entry.phase != DataPhase::in || answer.code != kRspOk) answer.data.reset();
  s.lastTransactionId = command.transactionId;
  if (s.record.on) {
    Transaction t{command.code,
                  command.transactionId,
                  command.params,
                  Bytes(dataOut.begin(), dataOut.end()),
                  answer.code,
                  answer.params,
                  answer.data ? answer.data->size() : 0};
    s.record.transactions.push_back(std::move(t));
  }
  s.inPipe.send(shapeAnswer(s, command, std::move(answer)), link);
}

void answerUnknown(CameraState& s, sim::common::CameraLink& link, const Command& command) {
  static constexpr OperationEntry kUnsupported = {
      0, DataPhase::none, false, [](OperationContext&) { return Answer::failed(kRspOperationNotSupported); }};
  runOperation(s, link, kUnsupported, command, {});
}

void resetTransactions(CameraState& s, sim::common::CameraLink& link) {
  // Drops any half-received command or data, ends the upload under way, then empties the in pipe.
  s.intake = Intake{};
  abandonUpload(s);
  s.inPipe.clear(link);
}

}  // namespace

platform::usb::Reply PtpCamera::control(const platform::usb::SetupPacket& setup,
                                        std::span<const std::uint8_t> outData) {
  std::lock_guard lock(mutex_);
  CameraState& s = *state_;
  if (s.record.on) s.record.received.push_back({0, setup, Bytes(outData.begin(), outData.end())});
  recorded_.notify_all();
  platform::usb::Reply reply;
  if (setup.bmRequestType == kClassRequestOut && setup.bRequest == kRequestCancel) {
    platform::LittleEndianReader reader(outData);
    // The cancel data must begin with the expected code. A shorter payload or a different code
    // stalls.
    if (reader.u16() != kCancelCode || !reader.ok()) return {platform::usb::Response::stall, 0, {}};
    resetTransactions(s, link_);
    s.cancelled = true;
    return reply;
  }
  if (setup.bmRequestType == kClassRequestOut && setup.bRequest == kRequestDeviceReset) {
    resetTransactions(s, link_);
    s.sessionOpen = false;
    s.sessionId = 0;
    s.releaseControl = false;
    s.viewFinder = false;
    return reply;
  }
  if (setup.bmRequestType == kClassRequestIn && setup.bRequest == kRequestGetDeviceStatus) {
    // Length, code, then the endpoints that are halted.
    std::set<std::uint8_t> halted = s.haltedEndpoints;
    if (s.inPipe.halted()) halted.insert(kBulkInEndpoint);
    // Two bytes of length and two of code, plus four per halted endpoint, so two halted endpoints
    // give 12.
    std::uint16_t length = std::uint16_t(4 + 4 * halted.size());
    std::uint16_t code = s.cancelled ? kRspTransactionCancelled : kRspOk;
    // A cancellation is reported once, then cleared.
    s.cancelled = false;
    for (std::uint16_t v : {length, code}) {
      reply.data.push_back(std::uint8_t(v));
      reply.data.push_back(std::uint8_t(v >> 8));
    }
    for (std::uint8_t endpoint : halted) reply.data.insert(reply.data.end(), {endpoint, 0, 0, 0});
    return reply;
  }
  return {platform::usb::Response::stall, 0, {}};
}

platform::usb::Reply PtpCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  CameraState& s = *state_;
  if (s.record.on) s.record.received.push_back({endpoint, {}, Bytes(data.begin(), data.end())});
  const platform::usb::Reply stall{platform::usb::Response::stall, 0, {}};
  if (endpoint != kBulkOutEndpoint) return stall;
  std::optional<ContainerHeader> header = readHeader(data);
  Intake& intake = s.intake;
  // While a command waits for data, a new command container that arrives before any data replaces
  // it by falling through to the command path. Anything else is treated as data.
  if (intake.command && !(intake.container.empty() && header && header->type == kCommandContainer)) {
    // The data phase of the command: its first write starts with the header.
    if (intake.container.empty() &&
        (!header || header->type != kDataContainer || header->code != intake.command->code ||
         header->transactionId != intake.command->transactionId || header->length < kContainerHeaderBytes)) {
      intake = Intake{};
      return stall;
    }
    intake.container.insert(intake.container.end(), data.begin(), data.end());
    // The header length counts the whole container. Writes accumulate until that length is
    // reached, and bytes beyond it are not passed to the handler.
    std::uint32_t expected = readHeader(intake.container)->length;
    if (intake.container.size() < expected) return {};
    Intake done = std::move(intake);
    intake = Intake{};
    // The entry is found again here because only found, listed operations are parked in the
    // intake.
    const OperationEntry* entry = findOperation(done.command->code);
    runOperation(
        s, link_, *entry, *done.command,
        std::span<const std::uint8_t>(done.container).subspan(kContainerHeaderBytes, expected - kContainerHeaderBytes));
    recorded_.notify_all();
    flushInterruptEvents(s, link_);
    return {};
  }
  if (data.empty()) return {};  // the zero-length packet that ends a data phase
  std::optional<Command> command = parseCommand(data);
  if (!command) return stall;
  intake = Intake{};
  s.inPipe.forgetWaitingRead();
  const OperationEntry* entry = findOperation(command->code);
  // Codes missing from the table and codes the model does not list both get OperationNotSupported.
  if (!entry || !lists(s.model.operations, command->code)) {
    answerUnknown(s, link_, *command);
  } else if (entry->phase == DataPhase::out) {
    intake.command = command;
  } else {
    runOperation(s, link_, *entry, *command, {});
  }
  recorded_.notify_all();
  flushInterruptEvents(s, link_);
  return {};
}

void PtpCamera::readStarted(std::uint8_t endpoint, std::size_t length) {
  bool leave = false;
  {
    std::lock_guard lock(mutex_);
    CameraState& s = *state_;
    if (s.record.on && endpoint == kBulkInEndpoint) s.record.bulkInReads.push_back(length);
    if (endpoint == kBulkInEndpoint) leave = s.inPipe.readStarted(length, link_);
  }
  recorded_.notify_all();
  // The unplug runs after the mutex is released and after waiters have been notified.
  if (leave) link_.unplugSelf();
}

void PtpCamera::transfersAborted(std::uint8_t endpoint) {
  std::lock_guard lock(mutex_);
  CameraState& s = *state_;
  if (s.record.on) s.record.abortedEndpoints.push_back(endpoint);
  if (endpoint == kBulkInEndpoint) s.inPipe.forgetWaitingRead();
}

void PtpCamera::endpointHaltChanged(std::uint8_t endpoint, bool halted) {
  std::lock_guard lock(mutex_);
  if (halted) {
    state_->haltedEndpoints.insert(endpoint);
  } else {
    state_->haltedEndpoints.erase(endpoint);
    // Clearing the bulk-in halt is passed to the in pipe as well as removed from the set.
    if (endpoint == kBulkInEndpoint) state_->inPipe.haltCleared();
  }
}

// Like a device reset, this ends the session, release control and view finder. It differs in
// keeping sessionId and in calling forget rather than clear on the in pipe.
void PtpCamera::disconnected() {
  std::lock_guard lock(mutex_);
  CameraState& s = *state_;
  s.intake = Intake{};
  abandonUpload(s);
  s.inPipe.forget();
  s.sessionOpen = false;
  s.releaseControl = false;
  s.viewFinder = false;
}

}  // namespace sim::ptp
