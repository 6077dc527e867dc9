// The transport's buffers, time-outs and flags, and the frame header codec.
#include <algorithm>

#include "CoreFoundation/CFAllocator.h"
#include "MacErrors.h"
#include "platform/Clock.h"
#include "tools/LibraryRuntime.h"
#include "usb/CompactTransport.h"
#include "usb/CompactTransportStream.h"

namespace camlink {

std::atomic<UInt8*> gBlukInBuf{nullptr};
std::atomic<UInt8*> gBlukOutBuf{nullptr};
std::atomic<UInt8*> gInterraptBuf{nullptr};
std::atomic<UInt32> gBlukTimout{kStartBlukTimoutTicks};
std::atomic<UInt32> gCntrolTimout{kStartCntrolTimoutSeconds};
std::atomic<Boolean> gAllwaysConnect{false};
std::atomic<bool> gBulkInNeedsReset{false};

namespace {

constexpr UInt32 kMillisecondsPerSecond = 1000;

// Allocates the buffer (zero-filled) unless it exists; false when the
// allocation failed.
bool Allocate(std::atomic<UInt8*>& buffer, UInt32 bytes) {
  // Only an absent buffer is allocated, so calling InitUSBCommunication again keeps the buffers
  // that exist and only retries the ones still NULL.
  if (!buffer.load()) {
    buffer.store(static_cast<UInt8*>(AllocateMemoryByCFAllocator(kCFAllocatorMalloc, SInt32(bytes))));
  }
  return buffer.load() != nullptr;
}

void Deallocate(std::atomic<UInt8*>& buffer) {
  // The pointer is swapped to NULL before the block is freed, so a second call finds nothing and
  // frees nothing.
  if (UInt8* block = buffer.exchange(nullptr)) DeallocateMemoryByCFAllocator(kCFAllocatorMalloc, block);
}

}  // namespace

SInt16 InitUSBCommunication() {
  QLUSBSetNotifyCB(nullptr, 0);
  gBlukTimout.store(kStartBlukTimoutTicks);
  gCntrolTimout.store(kStartCntrolTimoutSeconds);
  gBulkInNeedsReset.store(false);
  gBulkInCanCancel.store(false);
  EndDataIn();
  bool allocated = Allocate(gBlukInBuf, kBlukInBufBytes);
  // Allocate runs before the &&, so every buffer is tried even after an earlier failure; any one
  // failure still makes the result memFullErr.
  allocated = Allocate(gBlukOutBuf, kBlukOutBufBytes) && allocated;
  allocated = Allocate(gInterraptBuf, kInterraptBufBytes) && allocated;
  if (!allocated) return memFullErr;
  return noErr;
}

void FreeUSBCommunication() {
  Deallocate(gBlukInBuf);
  Deallocate(gBlukOutBuf);
  Deallocate(gInterraptBuf);
}

UInt8* GetUSBReadBuf() { return gBlukInBuf.load(); }
UInt8* GetUSBWriteBuf() { return gBlukOutBuf.load(); }
UInt8* GetUSBInterraptBuf() { return gInterraptBuf.load(); }

void SetBlukTimout(UInt32 ticks) { gBlukTimout.store(ticks); }
void SetCntrolTimout(UInt32 seconds) { gCntrolTimout.store(seconds); }
void SetAllwaysConnect(Boolean on) { gAllwaysConnect.store(on); }
Boolean GetAllwaysConnect() { return gAllwaysConnect.load(); }

UInt32 BulkNoDataTimeoutMs() {
  // The division truncates to whole seconds before scaling: at 60 ticks per second, 119 ticks give
  // 1000 ms, and fewer than 60 give 0, which the minimum replaces.
  UInt32 ms = UInt32(gBlukTimout.load() / platform::clock::kTicksPerSecond) * kMillisecondsPerSecond;
  return ms == 0 ? kMinBulkNoDataTimeoutMs : ms;
}

UInt32 ControlNoDataTimeoutMs() {
  // Widened to 64 bits so large second counts cannot wrap; anything above UINT32_MAX ms is clamped
  // to it.
  UInt64 ms = UInt64(gCntrolTimout.load()) * kMillisecondsPerSecond;
  return UInt32(std::min<UInt64>(ms, UINT32_MAX));
}

// Field by field in declaration order, 4+2+4+4+2+48 = 64 bytes, so the wire layout does not depend
// on host byte order or struct padding.
void EncodeQLUSBHeader(const QLUSB_HEADER& header, platform::LittleEndianWriter& out) {
  out.u32(header.TotalLength);
  out.u16(header.Category);
  out.u32(header.Parameter);
  out.u32(header.LReserve);
  out.u16(header.WReserve);
  out.bytes(header.BReserve);
}

QLUSB_HEADER DecodeQLUSBHeader(platform::LittleEndianReader& in) {
  // The fields are read in the same order EncodeQLUSBHeader writes them.
  QLUSB_HEADER header{};
  header.TotalLength = in.u32();
  header.Category = in.u16();
  header.Parameter = in.u32();
  header.LReserve = in.u32();
  header.WReserve = in.u16();
  in.bytes(header.BReserve);
  return header;
}

}  // namespace camlink
