// Delivery of camera events to the host's notification procedure.
#include <cstdint>

#include "usb/CompactTransport.h"

namespace camlink {

std::atomic<qllNotificationCB_X*> gNotifyProc{nullptr};
std::atomic<UInt32> gNotifyRefcon{0};

void QLUSBSetNotifyCB(qllNotificationCB_X* proc, UInt32 refCon) {
  gNotifyRefcon.store(refCon);
  gNotifyProc.store(proc);
}

void NBKIT_QLUSBSetUnregisterNotifyCB(qllNotificationCB_X* proc, UInt32 /*refCon*/) {
  qllNotificationCB_X* registered = proc;
  gNotifyProc.compare_exchange_strong(registered, nullptr);
}

SInt32 QLUSBCallNotification(UInt32 id, void* eventData, UInt32 dataSize) {
  qllNotificationCB_X* proc = gNotifyProc.load();
  if (!proc) return 0;
  NotificationParam_X param{id, eventData, dataSize, gNotifyRefcon.load()};
  return SInt32(reinterpret_cast<std::intptr_t>(InvokeThreadEntryUPP(&param, proc)));
}

}  // namespace camlink
