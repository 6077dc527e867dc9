/*
 * Keeps the list of USB device services in step with bus events and answers plane and matching
 * queries from that list. Listening to the bus starts lazily, on the first public call, through
 * listenOnce under its own mutex. The device list and the notifications sit under mutex_. An
 * arrival builds a device with its interfaces and reports them to first-match notifications. A
 * departure terminates the interfaces, then the device, and reports them to terminated
 * notifications.
 */
#include "Registry.h"

#include <algorithm>

namespace platform::usb {

namespace {

constexpr const char* kRootClassName = "IORegistryEntry";
constexpr const char* kRootName = "Root";

// A device and its interfaces, parent first.
void appendWithInterfaces(std::vector<std::shared_ptr<RegistryEntry>>& out,
                          const std::shared_ptr<DeviceService>& device) {
  out.push_back(device);
  out.insert(out.end(), device->interfaces().begin(), device->interfaces().end());
}

}  // namespace

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

Registry::Registry() : root_(std::make_shared<RegistryEntry>(kRootClassName, kRootName, Properties{})) {}

void Registry::listenOnce() {
  std::lock_guard lock(listenMutex_);
  // Set before listen() so that later callers return at once. Only listenMutex_ is held here,
  // never mutex_.
  if (listening_) return;
  listening_ = true;
  activeBus().listen(this);
}

std::shared_ptr<RegistryEntry> Registry::root() {
  listenOnce();
  return root_;
}

std::vector<std::shared_ptr<RegistryEntry>> Registry::servicesLocked() const {
  std::vector<std::shared_ptr<RegistryEntry>> services;
  for (const auto& device : devices_) appendWithInterfaces(services, device);
  return services;
}

std::vector<std::shared_ptr<IOObject>> Registry::planeEntries(const std::shared_ptr<RegistryEntry>& entry,
                                                              bool recursive) {
  listenOnce();
  std::vector<std::shared_ptr<IOObject>> entries;
  // From the root the children are the devices in arrival order, each followed by its interfaces
  // when recursive. Two devices A (interfaces a0, a1) and B give [A, B], or [A, a0, a1, B]
  // recursively.
  if (entry == root_) {
    std::lock_guard lock(mutex_);
    for (const auto& device : devices_) {
      entries.push_back(device);
      if (recursive) entries.insert(entries.end(), device->interfaces().begin(), device->interfaces().end());
    }
  } else if (auto device = std::dynamic_pointer_cast<DeviceService>(entry)) {
    // A device's children are its interfaces whatever `recursive` says, and any other entry yields
    // an empty list. No lock is taken because the interface list is fixed once make() returns.
    entries.assign(device->interfaces().begin(), device->interfaces().end());
  }
  return entries;
}

std::vector<std::shared_ptr<IOObject>> Registry::matchingServices(const MatchingCriteria& criteria) {
  listenOnce();
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<IOObject>> matches;
  for (const auto& service : servicesLocked())
    if (criteria.matches(*service)) matches.push_back(service);
  return matches;
}

void Registry::addNotification(const std::shared_ptr<MatchingNotification>& notification) {
  listenOnce();
  std::lock_guard lock(mutex_);
  // Existing services are reported while mutex_ is held, before the notification is stored, so
  // each service reaches it once: either here or from a later arrival.
  if (notification->kind() == NotificationKind::firstMatch)
    for (const auto& service : servicesLocked())
      if (notification->wants(*service)) notification->report(service);
  // Released notifications are pruned only here; reportLocked merely skips them.
  std::erase_if(notifications_, [](const auto& weak) { return weak.expired(); });
  notifications_.push_back(notification);
}

void Registry::reportLocked(NotificationKind kind, const std::vector<std::shared_ptr<RegistryEntry>>& services) {
  for (const auto& weak : notifications_) {
    std::shared_ptr<MatchingNotification> notification = weak.lock();
    if (!notification || notification->kind() != kind) continue;
    for (const auto& service : services)
      if (notification->wants(*service)) notification->report(service);
  }
}

void Registry::deviceArrived(const DeviceInfo& info) {
  // Built before taking mutex_, since only the list update and the reports need the lock.
  std::shared_ptr<DeviceService> device = DeviceService::make(info);
  std::vector<std::shared_ptr<RegistryEntry>> services;
  appendWithInterfaces(services, device);
  std::lock_guard lock(mutex_);
  devices_.push_back(device);
  reportLocked(NotificationKind::firstMatch, services);
}

void Registry::deviceLeft(DeviceId id) {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(devices_.begin(), devices_.end(), [id](const auto& d) { return d->info().id == id; });
  if (found == devices_.end()) return;
  std::shared_ptr<DeviceService> device = *found;
  devices_.erase(found);
  // Interfaces go before their device.
  std::vector<std::shared_ptr<RegistryEntry>> services(device->interfaces().begin(), device->interfaces().end());
  services.push_back(device);
  // Entries are marked terminated before the reports, so a notification already sees them
  // terminated.
  for (const auto& service : services) service->terminate();
  reportLocked(NotificationKind::terminated, services);
}

void Registry::reset() {
  {
    std::lock_guard lock(listenMutex_);
    if (listening_) activeBus().listen(nullptr);
    listening_ = false;
  }
  std::lock_guard lock(mutex_);
  devices_.clear();
  notifications_.clear();
}

}  // namespace platform::usb
