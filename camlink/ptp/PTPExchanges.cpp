// The three exchanges (no data, data in, data out), the bulk wrappers and the
// recovery after a stalled or timed-out transfer.
//
// Packet rules: a container is cut into packets of maxPacketSize; a transfer
// ends with a short packet, or with a zero-length packet when its length is a
// multiple of the packet size. Reads and writes before the last one of a data
// phase are therefore whole packets, and a data phase that ends on a packet
// boundary is followed by one read of up to a packet for its zero-length
// packet, so no read ever runs past the end of the data. Every container read is checked for the
// command's transaction ID; containers of other transactions are skipped.
// After a failure once the command has been sent, what the camera still sends
// for the transaction is read and discarded, so the next exchange starts on a
// clean pipe.
#include <algorithm>
#include <array>
#include <cstring>

#include "IOKit/IOReturn.h"
#include "IOKit/usb/USB.h"
#include "platform/ByteOrder.h"
#include "ptp/PTPEngine.h"
#include "ptp/PTPUSBTransport.h"
#include "usb/USBRuntime.h"

namespace camlink {

namespace {

// Reads of a drain before it gives up on a camera that keeps sending.
constexpr UInt32 kMaxDrainReads = 4096;

struct ContainerHeader {
  UInt32 length;
  UInt16 type;
  UInt16 code;
  UInt32 transactionID;
};

ContainerHeader headerOf(const UInt8* bytes) {
  platform::LittleEndianReader in(bytes, kPTPContainerHeaderBytes);
  ContainerHeader h;
  h.length = in.u32();
  h.type = in.u16();
  h.code = in.u16();
  h.transactionID = in.u32();
  return h;
}

bool packetSizeUsable(UInt32 size) { return size >= kPTPMinPacketSize && size <= kPTPMaxPacketSize; }

bool needsRecovery(SInt16 status) { return status == kPTPPipeStalled || status == kPTPTimedOut; }

// Clears the pipes' halts after a stall or time-out; hands the status on.
SInt16 recovered(PTPDataBlock* p, SInt16 status) {
  if (needsRecovery(status)) ClearEndpointPTP(p->usbPtr);
  return status;
}

// The largest read or write of a data phase that is not the last one: whole
// packets, at least one.
UInt32 wholePackets(UInt32 limit, UInt32 packetSize) { return std::max(packetSize, limit / packetSize * packetSize); }

// A transfer's result as an exchange status; the exchange's first failure is
// kept.
SInt16 noteTransfer(PTPDataBlock* p, IOReturn kr) {
  if (kr != kIOReturnSuccess && p->exchangeFault == 0) p->exchangeFault = kr;
  return PTPErrorCode_X(kr);
}

SInt16 readOnce(PTPDataBlock* p, void* buffer, SInt32* size, bool noWait) {
  return noteTransfer(p, noWait ? NOWaitReadBulkInPTP_X(p->usbPtr, buffer, size) : ReadBulkInPTP_X(p->usbPtr, buffer, size));
}

// An exchange begins: nothing of it has failed yet.
void beginExchange(PTPDataBlock* p) {
  p->transStatus = 1;
  p->exchangeFault = 0;
}

// Reads and discards what the camera still sends for transaction `tid`, until
// its response, a read that brings nothing, or kMaxDrainReads reads.
void drainTransaction(PTPDataBlock* p, UInt32 tid) {
  UInt32 chunk = wholePackets(p->recMaxSize, p->maxPacketSize);
  chunk = std::min(chunk, kPTPRecDataBufBytes / p->maxPacketSize * p->maxPacketSize);
  for (UInt32 reads = 0; reads < kMaxDrainReads; ++reads) {
    SInt32 got = static_cast<SInt32>(chunk);
    if (readOnce(p, p->recDataBuf, &got, true) != kPTPExchangeOK || got == 0) return;
    if (got < SInt32(kPTPContainerHeaderBytes)) continue;
    ContainerHeader h = headerOf(p->recDataBuf);
    if (h.type == kPTPContainerResponse && h.transactionID == tid) return;
  }
}

// Ends an exchange: recovery for a stall or time-out, a drain of the
// transaction when it had started.
SInt16 failed(PTPDataBlock* p, SInt16 status, UInt32 tid, bool drain) {
  recovered(p, status);
  if (drain && status != kPTPPipeStalled) drainTransaction(p, tid);
  p->transStatus = 0;
  return status;
}

// Takes a response container that was read into `bytes` (got bytes): at most
// kPTPRspBufBytes of it reach rspBuf.
void keepResponse(PTPDataBlock* p, const UInt8* bytes, UInt32 got) {
  UInt32 kept = std::min(got, kPTPRspBufBytes);
  std::memset(p->rspBuf, 0, kPTPRspBufBytes);
  std::memcpy(p->rspBuf, bytes, kept);
  p->sizeOfRspPkt = kept;
}

// Reads the response of transaction `tid` through a packet-sized scratch
// buffer, skipping other containers of the transaction.
SInt16 readResponse(PTPDataBlock* p, UInt32 tid) {
  std::array<UInt8, kPTPMaxPacketSize> scratch;
  for (;;) {
    SInt32 got = static_cast<SInt32>(p->maxPacketSize);
    SInt16 status = ReadBulkIn_TranID_PTP(p, scratch.data(), &got, tid, false);
    if (status != kPTPExchangeOK) return status;
    if (headerOf(scratch.data()).type == kPTPContainerResponse) {
      keepResponse(p, scratch.data(), static_cast<UInt32>(got));
      return kPTPExchangeOK;
    }
  }
}

SInt16 writeCommand(PTPDataBlock* p) {
  SInt32 size = static_cast<SInt32>(p->sizeOfCmdPkt);
  return WriteBulkOutPTP(p, p->cmdBuf, &size);
}

// Checks common to the three exchanges.
SInt16 exchangeUsable(const PTPDataBlock* p) {
  if (!p) return kPTPBadArgument;
  if (!PTPHasBuffers(p)) return kPTPNoBuffer;
  if (!packetSizeUsable(p->maxPacketSize) || p->sizeOfCmdPkt < kPTPContainerHeaderBytes ||
      p->sizeOfCmdPkt > kPTPCmdBufBytes)
    return kPTPBadArgument;
  return kPTPExchangeOK;
}

// The rest of a data phase after its first packet: `remaining` bytes into
// `dest`, in reads of whole packets but the last. *received grows by the
// payload bytes.
SInt16 readDataRest(PTPDataBlock* p, UInt8* dest, UInt32 remaining, UInt32* received) {
  const UInt32 chunkLimit = wholePackets(p->recMaxSize, p->maxPacketSize);
  while (remaining > 0) {
    UInt32 chunk = std::min(remaining, chunkLimit);
    SInt32 got = static_cast<SInt32>(chunk);
    if (SInt16 status = ReadBulkInPTP(p, dest + *received, &got); status != kPTPExchangeOK) return status;
    UInt32 arrived = static_cast<UInt32>(got);
    // Nothing, or a short packet before the announced end: the camera's
    // container length does not match what it sends.
    if (arrived == 0 || arrived < chunk) return kPTPTransportError;
    *received += arrived;
    remaining -= arrived;
  }
  return kPTPExchangeOK;
}

// After a data phase that ended on a packet boundary: one more read of up to
// a packet takes the zero-length packet that ends the transfer or, from a
// camera that sends none, the response itself.
SInt16 readAfterWholePackets(PTPDataBlock* p, UInt32 tid, bool* responseInHand) {
  std::array<UInt8, kPTPMaxPacketSize> scratch;
  SInt32 more = static_cast<SInt32>(p->maxPacketSize);
  if (SInt16 status = ReadBulkInPTP(p, scratch.data(), &more); status != kPTPExchangeOK) return status;
  if (more >= SInt32(kPTPContainerHeaderBytes)) {
    ContainerHeader h = headerOf(scratch.data());
    if (h.type == kPTPContainerResponse && h.transactionID == tid) {
      keepResponse(p, scratch.data(), static_cast<UInt32>(more));
      *responseInHand = true;
    }
  }
  return kPTPExchangeOK;
}

}  // namespace

SInt16 WriteBulkOutPTP(PTPDataBlock* ptpBlockPtr, const void* buffer_ptr, SInt32* buffer_size) {
  if (!ptpBlockPtr || !buffer_ptr || !buffer_size) return kPTPBadArgument;
  return noteTransfer(ptpBlockPtr, WriteBulkOutPTP_X(ptpBlockPtr->usbPtr, const_cast<void*>(buffer_ptr), buffer_size));
}

SInt16 ReadBulkInPTP(PTPDataBlock* ptpBlockPtr, void* buffer_ptr, SInt32* buffer_size) {
  if (!ptpBlockPtr || !buffer_ptr || !buffer_size) return kPTPBadArgument;
  return readOnce(ptpBlockPtr, buffer_ptr, buffer_size, false);
}

SInt16 ReadBulkIn_TranID_PTP(PTPDataBlock* ptpBlockPtr, void* buffer_ptr, SInt32* buffer_size, UInt32 tranID,
                             Boolean noWait) {
  if (!ptpBlockPtr || !buffer_ptr || !buffer_size) return kPTPBadArgument;
  const SInt32 requested = *buffer_size;
  for (;;) {
    *buffer_size = requested;
    SInt16 status = readOnce(ptpBlockPtr, buffer_ptr, buffer_size, noWait);
    recovered(ptpBlockPtr, status);
    if (*buffer_size >= SInt32(kPTPContainerHeaderBytes) &&
        headerOf(static_cast<const UInt8*>(buffer_ptr)).transactionID == tranID)
      return kPTPExchangeOK;
    if (status != kPTPExchangeOK || *buffer_size == 0) {
      *buffer_size = 0;
      return kPTPNoTransaction;
    }
  }
}

void ClearEndpointPTP(USBInfoBlock_X* usbPtr) {
  HeldInterface held(usbPtr);
  if (!held.intf()) return;
  const USBInfoBlock_X& pipes = held.record();
  ClearEndpointStall(usbPtr, pipes.bulkPipeIn);
  ClearEndpointStall(usbPtr, pipes.bulkPipeOut);
  ClearEndpointStall(usbPtr, pipes.interruptPipe);
}

SInt32 PTPExchangeFault(const PTPDataBlock* ptpBlockPtr) {
  if (!ptpBlockPtr) return 0;
  const SInt32 fault = ptpBlockPtr->exchangeFault;
  // A transfer that found no interface met a connection that the camera's
  // removal closed.
  if (fault == kPTPNoInterface || CameraLeftBus(fault)) return kIOReturnNoDevice;
  if (fault == kIOUSBTransactionTimeout || fault == kIOUSBPipeStalled) return fault;
  return 0;
}

SInt32 PTPFailureWithFault(const PTPDataBlock* ptpBlockPtr, SInt32 status) {
  if (status == 0) return 0;
  const SInt32 fault = PTPExchangeFault(ptpBlockPtr);
  return fault != 0 ? fault : status;
}

SInt16 ProcessSimpleCmd(PTPDataBlock* ptpBlockPtr) {
  PTPDataBlock* p = ptpBlockPtr;
  if (SInt16 usable = exchangeUsable(p); usable != kPTPExchangeOK) return usable;
  p->result = -1;
  beginExchange(p);
  const UInt32 tid = PTPCommandTransactionID(p);
  if (SInt16 status = writeCommand(p); status != kPTPExchangeOK) return failed(p, status, tid, false);
  if (SInt16 status = readResponse(p, tid); status != kPTPExchangeOK) return failed(p, status, tid, true);
  p->result = headerOf(p->rspBuf).code;
  p->transStatus = 0;
  return kPTPExchangeOK;
}

SInt16 ProcessGetDataCmd(PTPDataBlock* ptpBlockPtr, UInt8* dataBuf, UInt32* bufSize, UInt8** outBuf, Boolean noWait) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !bufSize || (!dataBuf && !outBuf) || (dataBuf && *bufSize == 0)) return kPTPBadArgument;
  if (SInt16 usable = exchangeUsable(p); usable != kPTPExchangeOK) return usable;
  p->result = -1;
  beginExchange(p);
  const UInt32 tid = PTPCommandTransactionID(p);
  const UInt32 packet = p->maxPacketSize;
  if (SInt16 status = writeCommand(p); status != kPTPExchangeOK) return failed(p, status, tid, false);

  SInt32 got = static_cast<SInt32>(packet);
  if (SInt16 status = ReadBulkIn_TranID_PTP(p, p->recDataBuf, &got, tid, noWait); status != kPTPExchangeOK)
    return failed(p, status, tid, true);
  const UInt32 firstBytes = static_cast<UInt32>(got);
  const ContainerHeader first = headerOf(p->recDataBuf);
  UInt32 received = 0;
  bool responseInHand = false;

  if (first.type == kPTPContainerData) {
    if (first.length < kPTPContainerHeaderBytes || firstBytes > first.length)
      return failed(p, kPTPTransportError, tid, true);
    const UInt32 payload = first.length - kPTPContainerHeaderBytes;
    received = firstBytes - kPTPContainerHeaderBytes;
    UInt8* dest;
    if (dataBuf) {
      if (payload > *bufSize) return failed(p, kPTPBadArgument, tid, true);
      std::memcpy(dataBuf, p->recDataBuf + kPTPContainerHeaderBytes, received);
      dest = dataBuf;
    } else {
      if (first.length > kPTPRecDataBufBytes) return failed(p, kPTPBadArgument, tid, true);
      dest = p->recDataBuf + kPTPContainerHeaderBytes;
      *outBuf = dest;
    }
    if (first.length > firstBytes) {
      // A first packet shorter than a whole one ended the transfer early.
      if (firstBytes < packet) return failed(p, kPTPTransportError, tid, true);
      SInt16 status = readDataRest(p, dest, first.length - firstBytes, &received);
      if (status != kPTPExchangeOK) return failed(p, status, tid, true);
    }
    if (first.length % packet == 0) {
      SInt16 status = readAfterWholePackets(p, tid, &responseInHand);
      if (status != kPTPExchangeOK) return failed(p, status, tid, true);
    }
  } else if (first.type == kPTPContainerResponse) {
    keepResponse(p, p->recDataBuf, firstBytes);
    responseInHand = true;
  }

  if (!responseInHand) {
    if (SInt16 status = readResponse(p, tid); status != kPTPExchangeOK) return failed(p, status, tid, true);
  }
  p->result = headerOf(p->rspBuf).code;
  *bufSize = received;
  p->transStatus = 0;
  return kPTPExchangeOK;
}

SInt16 ProcessPutDataCmd(PTPDataBlock* ptpBlockPtr, const UInt8* dataBuf, const UInt32* bufSize) {
  PTPDataBlock* p = ptpBlockPtr;
  if (!p || !dataBuf || !bufSize) return kPTPBadArgument;
  if (SInt16 usable = exchangeUsable(p); usable != kPTPExchangeOK) return usable;
  const UInt32 size = *bufSize;
  const UInt32 packet = p->maxPacketSize;
  if (size > UINT32_MAX - kPTPContainerHeaderBytes) return kPTPBadArgument;
  beginExchange(p);
  const UInt32 tid = PTPCommandTransactionID(p);
  const ContainerHeader command = headerOf(p->cmdBuf);
  if (SInt16 status = writeCommand(p); status != kPTPExchangeOK) return failed(p, status, tid, false);

  const UInt32 first = std::min(size + kPTPContainerHeaderBytes, packet);
  platform::LittleEndianWriter out(p->sendDataBuf, first);
  out.u32(size + kPTPContainerHeaderBytes);
  out.u16(kPTPContainerData);
  out.u16(command.code);
  out.u32(command.transactionID);
  out.bytes({dataBuf, first - kPTPContainerHeaderBytes});
  SInt32 count = static_cast<SInt32>(first);
  if (SInt16 status = WriteBulkOutPTP(p, p->sendDataBuf, &count); status != kPTPExchangeOK)
    return failed(p, status, tid, true);

  UInt32 sent = first - kPTPContainerHeaderBytes;
  UInt32 lastWrite = first;
  const UInt32 chunk = wholePackets(p->sendMaxSize, packet);
  while (sent < size) {
    lastWrite = std::min(size - sent, chunk);
    count = static_cast<SInt32>(lastWrite);
    if (SInt16 status = WriteBulkOutPTP(p, dataBuf + sent, &count); status != kPTPExchangeOK)
      return failed(p, status, tid, true);
    sent += lastWrite;
  }
  if (lastWrite % packet == 0) {
    count = 0;
    if (SInt16 status = WriteBulkOutPTP(p, p->sendDataBuf, &count); status != kPTPExchangeOK)
      return failed(p, status, tid, true);
  }
  if (SInt16 status = readResponse(p, tid); status != kPTPExchangeOK) return failed(p, status, tid, true);
  p->result = headerOf(p->rspBuf).code;
  p->transStatus = 0;
  return kPTPExchangeOK;
}

}  // namespace camlink
