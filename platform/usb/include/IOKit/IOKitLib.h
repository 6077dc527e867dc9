// The IOKit-shaped API: the registry of USB services, matching, notifications
// of arrival and departure delivered on a run loop, and object references.
//
// Objects (services, iterators, notifications) are named by numbers. Every
// function that hands one out gives the caller a reference to drop with
// IOObjectRelease. Services are the USB devices on the bus ("IOUSBDevice") and
// their interfaces ("IOUSBInterface"); in the "IOUSB" plane the devices are
// children of the root entry and the interfaces children of their device.
// A service that has left the bus stays valid while referenced, but everything
// that needs the device answers kIOReturnNoDevice.
//
// Any thread may call these functions.
#pragma once

#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFRunLoop.h"
#include "CoreFoundation/CFString.h"
#include "IOKit/IOReturn.h"
#include "mach/mach.h"

typedef mach_port_t io_object_t;
typedef io_object_t io_iterator_t;
typedef io_object_t io_service_t;
typedef io_object_t io_registry_entry_t;
typedef char io_name_t[128];
typedef UInt32 IOOptionBits;
typedef int boolean_t;

typedef struct IONotificationPort* IONotificationPortRef;

// Called on the run loop of the notification port with the notification's
// iterator, which yields the services that arrived or left. The callback must
// walk the iterator to its end: only then is the next callback armed.
typedef void (*IOServiceMatchingCallback)(void* refcon, io_iterator_t iterator);

// Completion of an asynchronous transfer; arg0 is the byte count moved.
typedef void (*IOAsyncCallback1)(void* refcon, IOReturn result, void* arg0);

constexpr mach_port_t kIOMasterPortDefault = MACH_PORT_NULL;

inline constexpr const char* kIOFirstMatchNotification = "IOServiceFirstMatch";
inline constexpr const char* kIOTerminatedNotification = "IOServiceTerminate";
inline constexpr const char* kIOProviderClassKey = "IOProviderClass";
constexpr IOOptionBits kIORegistryIterateRecursively = 0x00000001;

// The master port (always the same number; any first argument).
kern_return_t IOMasterPort(mach_port_t bootstrapPort, mach_port_t* masterPort);

// A new matching dictionary whose IOProviderClass is `name`; the caller owns
// it and may add keys ("idVendor", "idProduct", ...) that a service's
// properties must equal. NULL for a NULL name.
CFMutableDictionaryRef IOServiceMatching(const char* name);

// The services matching now. Consumes one reference to `matching`.
kern_return_t IOServiceGetMatchingServices(mach_port_t masterPort, CFDictionaryRef matching, io_iterator_t* existing);

IONotificationPortRef IONotificationPortCreate(mach_port_t masterPort);
// Ends the port: its notifications are never delivered again.
void IONotificationPortDestroy(IONotificationPortRef notify);
// The port's source, owned by the port: add it to the run loop that is to
// receive the port's callbacks.
CFRunLoopSourceRef IONotificationPortGetRunLoopSource(IONotificationPortRef notify);

// Asks for callbacks when services matching `matching` arrive
// (kIOFirstMatchNotification) or leave (kIOTerminatedNotification). Consumes
// one reference to `matching`. The iterator returned holds, for first match,
// the services matching already; walk it to arm the notification. Releasing
// the iterator ends the notification.
kern_return_t IOServiceAddMatchingNotification(IONotificationPortRef notifyPort, const char* notificationType,
                                               CFDictionaryRef matching, IOServiceMatchingCallback callback,
                                               void* refCon, io_iterator_t* notification);

// The next object of the iterator (a new reference), or 0 at the end.
io_object_t IOIteratorNext(io_iterator_t iterator);
// Starts the walk again from the first object.
void IOIteratorReset(io_iterator_t iterator);

kern_return_t IOObjectRelease(io_object_t object);
kern_return_t IOObjectRetain(io_object_t object);

io_registry_entry_t IORegistryGetRootEntry(mach_port_t masterPort);
// Iterates the children of `entry` in `plane` ("IOUSB"), or with
// kIORegistryIterateRecursively all its descendants, parents before children.
kern_return_t IORegistryEntryCreateIterator(io_registry_entry_t entry, const char* plane, IOOptionBits options,
                                            io_iterator_t* iterator);
// A new copy of one property (CFNumber or CFString), or NULL.
CFTypeRef IORegistryEntryCreateCFProperty(io_registry_entry_t entry, CFStringRef key, CFAllocatorRef allocator,
                                          IOOptionBits options);
// A new dictionary of all properties.
kern_return_t IORegistryEntryCreateCFProperties(io_registry_entry_t entry, CFMutableDictionaryRef* properties,
                                                CFAllocatorRef allocator, IOOptionBits options);
kern_return_t IORegistryEntryGetName(io_registry_entry_t entry, io_name_t name);
