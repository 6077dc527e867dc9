// The connected-camera list's view of the IOKit registry: which entries of
// the USB plane are the maker's cameras, their list names and locations.
// Property values come from the devices and are checked before use.
#include <algorithm>
#include <cstring>

#include "CoreFoundation/CFNumber.h"
#include "CoreFoundation/CFString.h"
#include "TextUtils.h"
#include "tools/CameraCatalogue.h"
#include "tools/CameraCatalogueData.h"
#include "usb/CameraType.h"
#include "usb/DeviceList.h"
#include "usb/DevicePlugIn.h"

namespace camlink {

namespace {

// GetDeviceProperty's return for a null service.
constexpr kern_return_t kNoService = 1;
constexpr UInt8 kAddressMark = '@';
// The bus is the top byte of locationID, for example 0x1A200000 >> 24 = 0x1A.
constexpr UInt32 kLocationBusShift = 24;
// The bus goes in the high byte of locatAddr and the USB address in the low byte: bus 0x1A with
// address 5 gives 0x1A05.
constexpr UInt32 kBusByteShift = 8;
constexpr UInt32 kAddressMask = 0xFF;

// The registry entries of the USB plane, parents before children; released
// when it goes.
class RegistryWalk {
 public:
  // If any step fails the iterator stays 0, which callers test before walking. Whatever was
  // obtained is still released by the destructor.
  RegistryWalk() {
    if (IOMasterPort(bootstrap_port, &masterPort_) != KERN_SUCCESS || masterPort_ == MACH_PORT_NULL) return;
    root_ = IORegistryGetRootEntry(masterPort_);
    if (IORegistryEntryCreateIterator(root_, kIOUSBPlane, kIORegistryIterateRecursively, &iterator_) != KERN_SUCCESS)
      iterator_ = 0;
  }
  ~RegistryWalk() {
    if (iterator_) IOObjectRelease(iterator_);
    if (root_) IOObjectRelease(root_);
    // The master port is a send right of this task and is deallocated, not released as an IOKit
    // object.
    if (masterPort_ != MACH_PORT_NULL) mach_port_deallocate(mach_task_self(), masterPort_);
  }
  RegistryWalk(const RegistryWalk&) = delete;
  RegistryWalk& operator=(const RegistryWalk&) = delete;

  // 0 when the walk could not be started.
  io_iterator_t iterator() const { return iterator_; }

 private:
  mach_port_t masterPort_ = MACH_PORT_NULL;
  io_registry_entry_t root_ = 0;
  io_iterator_t iterator_ = 0;
};

// A device interface that is released when it goes.
class DeviceHandle {
 public:
  explicit DeviceHandle(IOUSBDeviceInterface** dev) : dev_(dev) {}
  ~DeviceHandle() {
    if (dev_) (*dev_)->Release(dev_);
  }
  DeviceHandle(const DeviceHandle&) = delete;
  DeviceHandle& operator=(const DeviceHandle&) = delete;

  explicit operator bool() const { return dev_ != nullptr; }
  // 0 when the device cannot tell.
  UInt16 vendor() const {
    UInt16 vendor = 0;
    (*dev_)->GetDeviceVendor(dev_, &vendor);
    return vendor;
  }
  SInt16 product() const {
    UInt16 product = 0;
    (*dev_)->GetDeviceProduct(dev_, &product);
    // Product IDs are kept signed, so 0x8000 and above come out negative, matching the SInt16 IDs
    // compared elsewhere.
    return static_cast<SInt16>(product);
  }

 private:
  IOUSBDeviceInterface** dev_;
};

// True only when the key is present, holds a CFNumber and converts to SInt64 exactly.
bool numberProperty(CFDictionaryRef properties, CFStringRef key, SInt64* value) {
  CFTypeRef found = CFDictionaryGetValue(properties, key);
  if (!found || CFGetTypeID(found) != CFNumberGetTypeID()) return false;
  return CFNumberGetValue(static_cast<CFNumberRef>(found), kCFNumberSInt64Type, value);
}

// The product name, cut to a Str31; empty when there is none or it cannot be
// represented in the system encoding.
void productNameInto(StringPtr name, CFDictionaryRef properties) {
  // Emptied first, so every early return leaves an empty name.
  name[0] = 0;
  CFTypeRef found = CFDictionaryGetValue(properties, CFSTR("USB Product Name"));
  if (!found || CFGetTypeID(found) != CFStringGetTypeID()) return;
  Str255 text;
  if (!CFStringGetPascalString(static_cast<CFStringRef>(found), text, sizeof(text), CFStringGetSystemEncoding()))
    return;
  // Names longer than kMaxDeviceNameChars are cut to that many characters.
  name[0] = std::min(text[0], kMaxDeviceNameChars);
  std::memcpy(name + 1, text + 1, name[0]);
}

// Appends "@" and the address, cutting the name so that both fit whole.
void appendAddress(StringPtr name, SInt64 address) {
  Str255 digits;
  // The address is narrowed to 32 bits for NumToString.
  NumToString(static_cast<long>(static_cast<SInt32>(address)), digits);
  // The suffix is '@' plus the digits: address 12 gives "12" and suffixChars 3.
  UInt8 suffixChars = static_cast<UInt8>(1 + digits[0]);
  UInt8 length = std::min<UInt8>(name[0], kMaxDeviceNameChars - suffixChars);
  // The pre-increment puts '@' right after the kept name and counts it in length. With a name of 5
  // characters and address 12, '@' lands at index 6, the digits at 7 and 8, and name[0] becomes 8.
  name[++length] = kAddressMark;
  std::memcpy(name + length + 1, digits + 1, digits[0]);
  name[0] = static_cast<UInt8>(length + digits[0]);
}

}  // namespace

// A product is a camera when its type is PTP or it appears in the compact product list.
Boolean IsCameraProductID(SInt16 product) {
  return GetCameraType_X(product) == kCameraTypePTP || AvailableProductID(product, kCompactProductListID);
}

void ChangeModelName(SInt16 product, io_service_t usbDevice, StringPtr name, SInt16* locatAddr) {
  // With a null name nothing is written, not even locatAddr.
  if (!name) return;
  name[0] = 0;
  Str255 driverName;
  if (ChangeProductIDToDriverName(product, driverName) != 0) {
    // When the product has no driver name, name stays empty and only locatAddr is filled.
    if (locatAddr) GetDeviceProperty(nullptr, usbDevice, locatAddr);
    return;
  }
  // The driver name's first character tags its kind and is not shown.
  name[0] = driverName[0] > 1 ? std::min<UInt8>(driverName[0] - 1, kMaxDeviceNameChars) : 0;
  // Copying starts past the length byte and the tag character: a driver name of length 6 gives 5
  // characters.
  std::memcpy(name + 1, driverName + 2, name[0]);
  // A non-empty name gets only "@address" added. A driver name of length 1 or less leaves it
  // empty, so the registry's product name is used.
  GetDeviceProperty(name, usbDevice, locatAddr);
}

kern_return_t GetDeviceProperty(StringPtr name, io_service_t usbDevice, SInt16* locatAddr) {
  if (usbDevice == 0) return kNoService;
  CFMutableDictionaryRef properties = nullptr;
  kern_return_t status = IORegistryEntryCreateCFProperties(usbDevice, &properties, kCFAllocatorDefault, 0);
  if (status != KERN_SUCCESS) return status;
  if (!properties) return kIOReturnError;
  SInt64 address = 0;
  bool hasAddress = numberProperty(properties, CFSTR("USB Address"), &address);
  if (name) {
    // The incoming length is clamped so appendAddress's arithmetic stays within the name's
    // capacity.
    name[0] = std::min(name[0], kMaxDeviceNameChars);
    if (name[0] == 0) productNameInto(name, properties);
    if (hasAddress) appendAddress(name, address);
  }
  if (locatAddr) {
    SInt64 location = 0;
    // A missing locationID gives bus 0. A missing USB address leaves address 0 in the low byte.
    numberProperty(properties, CFSTR("locationID"), &location);
    UInt32 bus = static_cast<UInt32>(location) >> kLocationBusShift;
    *locatAddr = static_cast<SInt16>((bus << kBusByteShift) | (static_cast<UInt32>(address) & kAddressMask));
  }
  CFRelease(properties);
  return KERN_SUCCESS;
}

// The list is cleared only once the walk has started, so a walk that cannot start keeps the
// previous list.
void SetDeviceInfo() {
  RegistryWalk walk;
  if (!walk.iterator()) return;
  AllRemoveDeviceArray();
  while (io_registry_entry_t entry = IOIteratorNext(walk.iterator())) {
    IOCFPlugInInterface** plugIn = nullptr;
    // Entries that are not devices fail plug-in creation. The handle is then null and the entry is
    // skipped.
    DeviceHandle dev(createDevicePlugIn(entry, &plugIn) == kIOReturnSuccess ? queryDeviceInterface(plugIn) : nullptr);
    if (dev && dev.vendor() == kMakerVendorID && IsCameraProductID(dev.product())) {
      // Zero-initialised, so the name starts empty and locatAddr at 0 before ChangeModelName fills
      // them.
      MyDeviceTable table{};
      table.productID = dev.product();
      ChangeModelName(table.productID, entry, table.name, &table.locatAddr);
      AppendDeviceArray(&table);
    }
    // Each entry is released here; the handle releases its device interface at the end of the
    // iteration.
    IOObjectRelease(entry);
  }
}

Boolean JudgeConnectDevice(SInt16 selectProduct, StringPtr name, SInt16* locatAddr) {
  RegistryWalk walk;
  if (!walk.iterator()) return false;
  IOIteratorReset(walk.iterator());
  bool matched = false;
  while (!matched) {
    io_registry_entry_t entry = IOIteratorNext(walk.iterator());
    if (!entry) break;
    IOCFPlugInInterface** plugIn = nullptr;
    IOReturn made = createDevicePlugIn(entry, &plugIn);
    // Entries that are not devices (their interfaces) are passed over; a
    // device whose plug-in cannot be made ends the walk.
    if (made != kIOReturnSuccess) {
      IOObjectRelease(entry);
      if (made == kIOReturnUnsupported) continue;
      break;
    }
    // The handle releases the device interface at the end of each iteration, matched or not.
    DeviceHandle dev(queryDeviceInterface(plugIn));
    if (dev && dev.vendor() == kMakerVendorID) {
      SInt16 product = dev.product();
      if (product == selectProduct) {
        matched = true;
        if (locatAddr) {
          SInt16 location = 0;
          GetDeviceProperty(nullptr, entry, &location);
          // A caller location of 0 adopts the first matching device's location and writes it back.
          // Otherwise the device must be at that location: asked 0x1A05 but found at 0x1B03, the
          // walk goes on.
          if (*locatAddr == 0) *locatAddr = location;
          matched = location == *locatAddr;
        }
      }
      // Every other product of the maker also rewrites name, so on no match it holds the last such
      // device walked. On a match it holds the matched one.
      if (name && (matched || product != selectProduct)) ChangeModelName(product, entry, name, nullptr);
    }
    IOObjectRelease(entry);
  }
  return matched;
}

}  // namespace camlink
