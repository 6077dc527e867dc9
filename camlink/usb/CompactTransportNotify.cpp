// Delivery of camera events to the host's notification procedure. The
// procedure and its reference value are one registration: a driver thread
// raising an event while the host replaces the registration sees either the
// old pair or the new one, never a mix.
#include <cstdint>
#include <mutex>

#include "usb/CompactTransport.h"

namespace camlink {
namespace {

std::mutex gRegistrationLock;
NotifyRegistration gRegistration{nullptr, 0};

}  // namespace

NotifyRegistration GetNotifyRegistration() {
  std::lock_guard<std::mutex> hold(gRegistrationLock);
  return gRegistration;
}

void QLUSBSetNotifyCB(qllNotificationCB_X* proc, UInt32 refCon) {
  std::lock_guard<std::mutex> hold(gRegistrationLock);
  gRegistration = {proc, refCon};
}

void NBKIT_QLUSBSetUnregisterNotifyCB(qllNotificationCB_X* proc, UInt32 /*refCon*/) {
  std::lock_guard<std::mutex> hold(gRegistrationLock);
  if (gRegistration.proc == proc) gRegistration.proc = nullptr;
}

SInt32 QLUSBCallNotification(UInt32 id, void* eventData, UInt32 dataSize) {
  // The procedure runs outside the lock: it may replace the registration.
  NotifyRegistration registration = GetNotifyRegistration();
  if (!registration.proc) return 0;
  NotificationParam_X param{id, eventData, dataSize, registration.refCon};
  return SInt32(reinterpret_cast<std::intptr_t>(InvokeThreadEntryUPP(&param, registration.proc)));
}

}  // namespace camlink
