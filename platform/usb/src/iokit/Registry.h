// The registry of USB services, kept in step with the bus: it listens to the
// active bus, makes a device service (and its interface services) for each
// arrival, terminates them on departure, and reports both to the matching
// notifications.
//
// Threads: bus events arrive on the plugging thread; callers read from any
// thread. One mutex guards the device list and the notifications; the bus is
// never called with it held.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "DeviceService.h"
#include "InterfaceService.h"
#include "MatchingNotification.h"
#include "RegistryEntry.h"
#include "platform/usb/Bus.h"

namespace platform::usb {

class Registry final : public BusListener {
 public:
  static Registry& instance();

  // The root of the "IOUSB" plane.
  std::shared_ptr<RegistryEntry> root();
  // Children of `entry` in the "IOUSB" plane; with `recursive`, all its
  // descendants, each parent before its children.
  std::vector<std::shared_ptr<IOObject>> planeEntries(const std::shared_ptr<RegistryEntry>& entry, bool recursive);
  // Every service that matches, devices each followed by their interfaces.
  std::vector<std::shared_ptr<IOObject>> matchingServices(const MatchingCriteria& criteria);
  // Registers `notification`; a first-match one is given the services that
  // match already.
  void addNotification(const std::shared_ptr<MatchingNotification>& notification);

  // Stops listening and forgets every service and notification.
  void reset();

  void deviceArrived(const DeviceInfo& device) override;
  void deviceLeft(DeviceId id) override;

 private:
  Registry();
  void listenOnce();
  // Holding mutex_: every service in plane order.
  std::vector<std::shared_ptr<RegistryEntry>> servicesLocked() const;
  void reportLocked(NotificationKind kind, const std::vector<std::shared_ptr<RegistryEntry>>& services);

  std::mutex listenMutex_;  // taken without mutex_, around the bus's listen()
  bool listening_ = false;  // guarded by listenMutex_

  mutable std::mutex mutex_;
  const std::shared_ptr<RegistryEntry> root_;
  std::vector<std::shared_ptr<DeviceService>> devices_;             // in arrival order
  std::vector<std::weak_ptr<MatchingNotification>> notifications_;  // dropped when released
};

}  // namespace platform::usb
