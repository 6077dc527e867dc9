/*
 * Turns an operation's answer into the bulk-in transfers sent to the host, applying at most one
 * queued fault to the data container and one to the response. Faults wait in state.faults.
 * takeFault removes the first one that matches this transaction, so each fault fires once. bend
 * then rewrites the built container's bytes and sets the transfer's timing, stall and unplug
 * flags. shapeAnswer sends data first, then the response, unless the data transfer ends the
 * exchange.
 */
#include "Shaping.h"

#include <algorithm>

#include "Wire.h"

namespace sim::ptp {
namespace {

// Byte value used for padding added by a fault.
constexpr std::uint8_t kFiller = 0xEE;

// A fault with operation 0 matches any operation code. Among matches, the earliest queued one
// wins.
std::optional<ContainerFault> takeFault(CameraState& state, std::uint16_t code, FaultTarget target) {
  auto it = std::find_if(state.faults.begin(), state.faults.end(), [&](const ContainerFault& fault) {
    return fault.target == target && (fault.operation == 0 || fault.operation == code);
  });
  if (it == state.faults.end()) return std::nullopt;
  ContainerFault fault = *it;
  state.faults.erase(it);
  return fault;
}

// Applies what a fault changes in the container's bytes; the transfer's
// timing, stall and unplugging are set on `transfer`.
void bend(const ContainerFault& fault, Bytes& container, InTransfer& transfer) {
  // Payload word offsets count from the end of the header, so a data fault can't reach the header
  // through them.
  if (fault.target == FaultTarget::data) {
    for (const auto& [offset, word] : fault.payloadWords) patchU32(container, kContainerHeaderBytes + offset, word);
  }
  if (fault.codeAs) {
    // The code field is written little-endian at bytes 6 and 7.
    container[6] = std::uint8_t(*fault.codeAs);
    container[7] = std::uint8_t(*fault.codeAs >> 8);
  }
  if (fault.transactionIdAs) patchU32(container, 8, *fault.transactionIdAs);
  // The stated length is patched before padding and truncation, so those change the real size
  // without touching the stated one.
  if (fault.lengthStatedAs) patchU32(container, 0, *fault.lengthStatedAs);
  container.insert(container.end(), fault.paddedBy, kFiller);
  // Truncation and the unplug cut only shorten the container, never grow it.
  if (fault.truncatedTo) container.resize(std::min(container.size(), *fault.truncatedTo));
  if (fault.unplugAfter) {
    container.resize(std::min(container.size(), *fault.unplugAfter));
    transfer.unplugWhenReadOn = true;
  }
  transfer.delay = fault.delay;
  transfer.stallInstead = fault.stall;
}

// The data container; nullopt when the fault withholds it.
std::optional<InTransfer> dataTransfer(const CameraState& state, const Command& command,
                                       const platform::usb::InBytes& payload,
                                       const std::optional<ContainerFault>& fault) {
  // A withheld data container sends nothing here, but shapeAnswer still sends the response.
  if (fault && fault->withheld) return std::nullopt;
  // Header and payload in one go: the payload's one copy.
  Bytes container = buildContainer(kDataContainer, command.code, command.transactionId, {});
  // The true length is written first, so a lengthStatedAs fault applied later overrides it.
  patchU32(container, 0, std::uint32_t(kContainerHeaderBytes + payload.size()));
  container.reserve(kContainerHeaderBytes + payload.size());
  container.insert(container.end(), payload.begin(), payload.end());
  InTransfer transfer;
  bool zeroLengthPacket = !state.omitZeroLengthPackets;
  if (fault) {
    bend(*fault, container, transfer);
    zeroLengthPacket = zeroLengthPacket && !fault->noZeroLengthPacket;
  }
  // A zero-length packet follows only when the final size is an exact multiple of the packet size.
  // With 512-byte packets, a 1024-byte container gets one and a 1000-byte container doesn't. The
  // check uses the size after bend's padding or truncation.
  transfer.zeroLengthPacketAfter = zeroLengthPacket && container.size() % state.model.bulkPacketBytes == 0;
  transfer.bytes = std::move(container);
  return transfer;
}

}  // namespace

std::vector<InTransfer> shapeAnswer(CameraState& state, const Command& command, Answer answer) {
  std::vector<InTransfer> transfers;
  std::optional<ContainerFault> dataFault =
      answer.data ? takeFault(state, command.code, FaultTarget::data) : std::nullopt;
  std::optional<ContainerFault> responseFault = takeFault(state, command.code, FaultTarget::response);

  if (answer.data) {
    std::optional<InTransfer> data = dataTransfer(state, command, *answer.data, dataFault);
    if (data) {
      // A stalled or unplugging data transfer ends the transaction here, with no response after
      // it.
      bool ends = data->stallInstead || data->unplugWhenReadOn;
      transfers.push_back(std::move(*data));
      if (ends) return transfers;
    }
  }
  if (responseFault) {
    for (const auto& [index, word] : responseFault->payloadWords) {
      // Response parameters grow with zeros so the fault can set any index. Patching {3: x} on two
      // parameters gives four.
      if (answer.params.size() <= index) answer.params.resize(index + 1);
      answer.params[index] = word;
    }
    if (responseFault->withheld) return transfers;
    // Sends an extra OK response carrying the previous transaction ID ahead of the real one.
    if (responseFault->staleResponseFirst) {
      transfers.push_back({buildResponse(kRspOk, command.transactionId - 1, {}), 0, false, false, false});
    }
  }
  InTransfer transfer;
  transfer.bytes = buildResponse(answer.code, command.transactionId, answer.params);
  if (responseFault) bend(*responseFault, transfer.bytes, transfer);
  transfers.push_back(std::move(transfer));
  return transfers;
}

}  // namespace sim::ptp
