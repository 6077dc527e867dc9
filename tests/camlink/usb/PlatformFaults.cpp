// Definitions of platform calls in the test executable: they take precedence
// over the shared platform library's, which they reach with dlsym(RTLD_NEXT).
#include "PlatformFaults.h"

#include "IOKit/usb/IOUSBLib.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace camlink::usbtest {

namespace {

// Guards every piece of fault state below. Each wrapper takes it once to test for a fault and
// again to record a result, but never across the platform call itself.
std::mutex gFaultMutex;
// Only one kind of call is armed at a time; none means every call goes on to the platform.
FaultyCall gArmed = FaultyCall::none;
// The status that the armed call returns in place of the platform's result.
OSStatus gArmedStatus = noErr;
// The number of matching calls still to pass through before the armed one fails. For example, a
// skip of 2 lets two calls through and fails the third.
int gSkip = 0;
MadeObjects gMade;

// True (and disarmed) when `call` is to fail now.
bool takeFault(FaultyCall call, OSStatus* status) {
  std::lock_guard lock(gFaultMutex);
  // Calls of other kinds neither fail nor use up gSkip.
  if (gArmed != call) return false;
  if (gSkip > 0) {
    --gSkip;
    return false;
  }
  // Disarming here makes each arming fail exactly one call; later calls of the same kind reach the
  // platform again.
  gArmed = FaultyCall::none;
  *status = gArmedStatus;
  return true;
}

// The platform's definition of a function whose mangled name is `symbol`.
template <class Function>
Function platformFunction(const char* symbol) {
  // With RTLD_NEXT the lookup skips this executable and finds the next definition in load order,
  // which is the shared library's. Each wrapper keeps the result in a function-local static, so
  // the lookup runs once per function.
  auto found = reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
  // Aborting stops the test run instead of calling through a null pointer.
  if (!found) std::abort();  // the platform's signature changed: update the symbol
  return found;
}

}  // namespace

// Replaces any earlier arming, including a skip count that has not run out yet.
void failNextCall(FaultyCall call, OSStatus status, int skip) {
  std::lock_guard lock(gFaultMutex);
  gArmed = call;
  gArmedStatus = status;
  gSkip = skip;
}

// Returns a copy taken under the lock, so a wrapper recording at the same moment cannot tear it.
MadeObjects madeObjects() {
  std::lock_guard lock(gFaultMutex);
  return gMade;
}

// gSkip and gArmedStatus are left as they are; they matter only once failNextCall writes both
// again.
void resetPlatformFaults() {
  std::lock_guard lock(gFaultMutex);
  gArmed = FaultyCall::none;
  gMade = {};
}

}  // namespace camlink::usbtest

using camlink::usbtest::FaultyCall;

OSStatus MPCreateQueue(MPQueueID* queue) {
  static auto real =
      camlink::usbtest::platformFunction<OSStatus (*)(MPQueueID*)>("_Z13MPCreateQueuePP15OpaqueMPQueueID");
  OSStatus status = noErr;
  // An injected failure returns before the platform call, so *queue is not written and nothing is
  // recorded.
  if (camlink::usbtest::takeFault(FaultyCall::createQueue, &status)) return status;
  status = real(queue);
  std::lock_guard lock(camlink::usbtest::gFaultMutex);
  // Only successful creations are recorded, and each one overwrites the last. After two queues are
  // made, lastQueue holds the second.
  if (status == noErr) camlink::usbtest::gMade.lastQueue = *queue;
  return status;
}

OSStatus MPCreateSemaphore(MPSemaphoreCount maximumValue, MPSemaphoreCount initialValue, MPSemaphoreID* semaphore) {
  static auto real =
      camlink::usbtest::platformFunction<OSStatus (*)(MPSemaphoreCount, MPSemaphoreCount, MPSemaphoreID*)>(
          "_Z17MPCreateSemaphorejjPP19OpaqueMPSemaphoreID");
  OSStatus status = noErr;
  if (camlink::usbtest::takeFault(FaultyCall::createSemaphore, &status)) return status;
  status = real(maximumValue, initialValue, semaphore);
  std::lock_guard lock(camlink::usbtest::gFaultMutex);
  // Same rule as for queues: the most recent successful semaphore only.
  if (status == noErr) camlink::usbtest::gMade.lastSemaphore = *semaphore;
  return status;
}

OSStatus MPCreateTask(TaskProc entryPoint, void* parameter, ByteCount stackSize, MPQueueID notifyQueue,
                      void* terminationParameter1, void* terminationParameter2, MPTaskOptions options, MPTaskID* task) {
  using Real = OSStatus (*)(TaskProc, void*, ByteCount, MPQueueID, void*, void*, MPTaskOptions, MPTaskID*);
  static auto real =
      camlink::usbtest::platformFunction<Real>("_Z12MPCreateTaskPFiPvES_jP15OpaqueMPQueueIDS_S_jPP14OpaqueMPTaskID");
  OSStatus status = noErr;
  // Task creations can be made to fail but are not recorded in gMade.
  if (camlink::usbtest::takeFault(FaultyCall::createTask, &status)) return status;
  return real(entryPoint, parameter, stackSize, notifyQueue, terminationParameter1, terminationParameter2, options,
              task);
}

kern_return_t IOServiceAddMatchingNotification(IONotificationPortRef notifyPort, const char* notificationType,
                                               CFDictionaryRef matching, IOServiceMatchingCallback callback,
                                               void* refCon, io_iterator_t* notification) {
  using Real = kern_return_t (*)(IONotificationPortRef, const char*, CFDictionaryRef, IOServiceMatchingCallback, void*,
                                 io_iterator_t*);
  static auto real = camlink::usbtest::platformFunction<Real>(
      "_Z32IOServiceAddMatchingNotificationP18IONotificationPortPKcPKN8platform2cf10DictionaryEPFvPvjES8_Pj");
  OSStatus status = noErr;
  if (camlink::usbtest::takeFault(FaultyCall::addMatchingNotification, &status)) {
    // The request consumes the matching dictionary whether it succeeds or not.
    CFRelease(matching);
    return status;
  }
  return real(notifyPort, notificationType, matching, callback, refCon, notification);
}

kern_return_t IOCreatePlugInInterfaceForService(io_service_t service, CFUUIDRef pluginType, CFUUIDRef interfaceType,
                                                IOCFPlugInInterface*** theInterface, SInt32* theScore) {
  using Real = kern_return_t (*)(io_service_t, CFUUIDRef, CFUUIDRef, IOCFPlugInInterface***, SInt32*);
  static auto real = camlink::usbtest::platformFunction<Real>(
      "_Z33IOCreatePlugInInterfaceForServicejPK11CFUUIDBytesS1_PPP25IOCFPlugInInterfaceStructPi");
  OSStatus status = noErr;
  // The UUID bytes are compared with the device user-client type. A null pluginType is never a
  // device client.
  bool deviceClient = pluginType && std::memcmp(pluginType, kIOUSBDeviceUserClientTypeID, sizeof(CFUUIDBytes)) == 0;
  // Because of the && order, takeFault runs only for device-client requests, so other plug-in
  // types neither fail nor count against the skip.
  if (deviceClient && camlink::usbtest::takeFault(FaultyCall::createDevicePlugIn, &status)) {
    // The caller gets a null interface along with the failure status.
    if (theInterface) *theInterface = nullptr;
    return status;
  }
  return real(service, pluginType, interfaceType, theInterface, theScore);
}
