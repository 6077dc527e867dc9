// DeviceInfo, the session, the keep-alive and mode switches, and the vendor
// event poll.
#include "DataSets.h"
#include "Operations.h"

namespace sim::ptp {
namespace {

Answer getDeviceInfo(OperationContext& c) {
  return Answer::withData(encodeDeviceInfo(c.state.model, c.state.propertyCodes()));
}

Answer openSession(OperationContext& c) {
  std::uint32_t id = c.command.param(0);
  if (id == 0) return Answer::failed(kRspInvalidParameter);
  if (c.state.sessionOpen) return Answer{kRspSessionAlreadyOpen, {c.state.sessionId}, std::nullopt};
  c.state.sessionOpen = true;
  c.state.sessionId = id;
  return {};
}

Answer closeSession(OperationContext& c) {
  c.state.sessionOpen = false;
  c.state.sessionId = 0;
  c.state.releaseControl = false;
  c.state.viewFinder = false;
  abandonUpload(c.state);
  return {};
}

Answer accept(OperationContext&) { return {}; }

// One event per call. With nothing pending the answer has an empty data phase,
// or none at all once the host has turned the null packet off.
Answer getEvent(OperationContext& c) {
  if (c.state.polledEvents.empty()) {
    if (c.state.number(kPropNullPacket) == 0) return {};
    return Answer::withData({});
  }
  Bytes event = std::move(c.state.polledEvents.front());
  c.state.polledEvents.pop_front();
  return Answer::withData(std::move(event));
}

constexpr OperationEntry kSessionOperations[] = {
    {kOpGetDeviceInfo, DataPhase::in, false, getDeviceInfo},
    {kOpOpenSession, DataPhase::none, false, openSession},
    {kOpCloseSession, DataPhase::none, true, closeSession},
    {kOpKeepDeviceOn, DataPhase::none, true, accept},
    {kOpTerminatePlaybackMode, DataPhase::none, true, accept},
    {kOpChangeUsbProtocol, DataPhase::none, true, accept},
    {kOpInitiateDirectTransfer, DataPhase::none, true, accept},
    {kOpTerminateDirectTransfer, DataPhase::none, true, accept},
    {kOpGetEvent, DataPhase::in, true, getEvent},
};

}  // namespace

std::span<const OperationEntry> sessionOperations() { return kSessionOperations; }

}  // namespace sim::ptp
