// The registry, matching and notification functions of the IOKit-shaped API.
#include "IOKit/IOKitLib.h"

#include <algorithm>
#include <cstring>

#include "CFText.h"
#include "IOKit/usb/USB.h"
#include "ListIterator.h"
#include "MasterPort.h"
#include "MatchingNotification.h"
#include "NotificationPort.h"
#include "ObjectTable.h"
#include "PropertyObjects.h"
#include "Registry.h"

using platform::usb::ObjectTable;
using platform::usb::Registry;
using platform::usb::RegistryEntry;

namespace {

// Callers treat a null result, meaning the number does not name a registry entry, as a bad
// argument.
std::shared_ptr<RegistryEntry> entryNamed(io_object_t name) {
  return ObjectTable::instance().findAs<RegistryEntry>(name);
}

// Wraps the objects in a ListIterator and registers it. The returned number is what the caller
// passes to IOIteratorNext and later releases.
io_iterator_t exportList(std::vector<std::shared_ptr<platform::usb::IOObject>> objects) {
  return ObjectTable::instance().add(std::make_shared<platform::usb::ListIterator>(std::move(objects)));
}

// Takes the one reference to `matching` that the caller hands over.
std::optional<platform::usb::MatchingCriteria> consumeMatching(CFDictionaryRef matching) {
  // The dictionary is parsed first and then released, so the caller's reference is consumed
  // whether or not parsing succeeds.
  auto criteria = platform::usb::MatchingCriteria::from(matching);
  if (matching) CFRelease(matching);
  return criteria;
}

}  // namespace

// Task and master port are fixed names, not allocated ports.
mach_port_t mach_task_self() { return platform::usb::kTaskPortName; }

kern_return_t mach_port_deallocate(mach_port_t, mach_port_t name) {
  // Only the master port name is accepted: releasing the name IOMasterPort gave out succeeds, and
  // any other name is invalid.
  return name == platform::usb::kMasterPortName ? KERN_SUCCESS : KERN_INVALID_NAME;
}

kern_return_t IOMasterPort(mach_port_t, mach_port_t* masterPort) {
  if (!masterPort) return kIOReturnBadArgument;
  *masterPort = platform::usb::kMasterPortName;
  return kIOReturnSuccess;
}

CFMutableDictionaryRef IOServiceMatching(const char* name) {
  if (!name) return nullptr;
  // The caller owns the returned dictionary. The dictionary retains the key and value, which is
  // why both are released below.
  CFMutableDictionaryRef matching =
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFStringRef key = platform::usb::createString(kIOProviderClassKey);
  CFStringRef value = platform::usb::createString(name);
  CFDictionarySetValue(matching, key, value);
  CFRelease(value);
  CFRelease(key);
  return matching;
}

kern_return_t IOServiceGetMatchingServices(mach_port_t, CFDictionaryRef matching, io_iterator_t* existing) {
  // Consuming comes before the argument checks, so even a call with a null `existing` releases the
  // dictionary.
  auto criteria = consumeMatching(matching);
  if (!criteria || !existing) return kIOReturnBadArgument;
  *existing = exportList(Registry::instance().matchingServices(*criteria));
  return kIOReturnSuccess;
}

IONotificationPortRef IONotificationPortCreate(mach_port_t) { return new IONotificationPort; }

void IONotificationPortDestroy(IONotificationPortRef notify) {
  if (!notify) return;
  // Notification requests keep their own reference to this mailbox, so it is closed before the
  // port itself is deleted.
  notify->mailbox->close();
  delete notify;
}

CFRunLoopSourceRef IONotificationPortGetRunLoopSource(IONotificationPortRef notify) {
  return notify ? notify->mailbox->source() : nullptr;
}

kern_return_t IOServiceAddMatchingNotification(IONotificationPortRef notifyPort, const char* notificationType,
                                               CFDictionaryRef matching, IOServiceMatchingCallback callback,
                                               void* refCon, io_iterator_t* notification) {
  auto criteria = consumeMatching(matching);
  if (!notifyPort || !notificationType || !criteria || !notification) return kIOReturnBadArgument;
  platform::usb::NotificationKind kind;
  // Only first-match and terminated notifications are accepted. Any other type is unsupported,
  // with the dictionary already released.
  if (std::strcmp(notificationType, kIOFirstMatchNotification) == 0)
    kind = platform::usb::NotificationKind::firstMatch;
  else if (std::strcmp(notificationType, kIOTerminatedNotification) == 0)
    kind = platform::usb::NotificationKind::terminated;
  else
    return kIOReturnUnsupported;

  auto request = std::make_shared<platform::usb::MatchingNotification>(kind, std::move(*criteria), notifyPort->mailbox,
                                                                       callback, refCon);
  // The request is numbered before the registry receives it, so it already carries its own number
  // there.
  io_iterator_t name = ObjectTable::instance().add(request);
  request->setName(name);
  Registry::instance().addNotification(request);
  *notification = name;
  return kIOReturnSuccess;
}

io_object_t IOIteratorNext(io_iterator_t iterator) {
  auto found = ObjectTable::instance().findAs<platform::usb::Iterator>(iterator);
  // Every returned object gets a fresh number, which needs its own release. A number that names no
  // iterator yields 0.
  return found ? ObjectTable::instance().add(found->next()) : 0;
}

void IOIteratorReset(io_iterator_t iterator) {
  if (auto found = ObjectTable::instance().findAs<platform::usb::Iterator>(iterator)) found->reset();
}

kern_return_t IOObjectRelease(io_object_t object) {
  // Releasing 0 succeeds without touching the table.
  return object == 0 ? KERN_SUCCESS : ObjectTable::instance().release(object);
}

kern_return_t IOObjectRetain(io_object_t object) { return ObjectTable::instance().retain(object); }

io_registry_entry_t IORegistryGetRootEntry(mach_port_t) {
  // Each call registers the root again under a new number.
  return ObjectTable::instance().add(Registry::instance().root());
}

kern_return_t IORegistryEntryCreateIterator(io_registry_entry_t entry, const char* plane, IOOptionBits options,
                                            io_iterator_t* iterator) {
  std::shared_ptr<RegistryEntry> found = entryNamed(entry);
  if (!found || !plane || !iterator) return kIOReturnBadArgument;
  // Only the USB plane can be walked; other planes are unsupported rather than empty.
  if (std::strcmp(plane, kIOUSBPlane) != 0) return kIOReturnUnsupported;
  bool recursive = (options & kIORegistryIterateRecursively) != 0;
  *iterator = exportList(Registry::instance().planeEntries(found, recursive));
  return kIOReturnSuccess;
}

CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key, CFAllocatorRef allocator,
                                          IOOptionBits) {
  std::shared_ptr<RegistryEntry> found = entryNamed(entry);
  if (!found || !key) return nullptr;
  // The key is converted to UTF-8 for the lookup. A missing property gives NULL, and the caller
  // owns any object returned.
  const platform::usb::PropertyValue* value = found->property(platform::usb::stringFrom(key));
  return value ? platform::usb::createPropertyObject(*value, allocator) : nullptr;
}

kern_return_t IORegistryEntryCreateCFProperties(io_registry_entry_t entry, CFMutableDictionaryRef* properties,
                                                CFAllocatorRef allocator, IOOptionBits) {
  std::shared_ptr<RegistryEntry> found = entryNamed(entry);
  if (!found || !properties) return kIOReturnBadArgument;
  *properties = platform::usb::createPropertyDictionary(*found, allocator);
  return kIOReturnSuccess;
}

kern_return_t IORegistryEntryGetName(io_registry_entry_t entry, io_name_t name) {
  std::shared_ptr<RegistryEntry> found = entryNamed(entry);
  if (!found || !name) return kIOReturnBadArgument;
  // Copies at most one byte less than io_name_t and always terminates. With a 128-byte buffer, a
  // 200-character name keeps its first 127 characters.
  std::size_t length = std::min(found->name().size(), sizeof(io_name_t) - 1);
  std::memcpy(name, found->name().data(), length);
  name[length] = '\0';
  return kIOReturnSuccess;
}
