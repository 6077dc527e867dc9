/*
 * Keeps the connected-camera list in a CoreFoundation array whose retain callback copies each
 * appended entry into memory from the array's allocator and whose release callback frees that
 * copy. CreateDeviceArray frees any earlier list before making an empty one, SetDeviceInfo fills
 * it, SortDeviceArray orders it by name, and the accessors read entries by clamped index. Each
 * accessor except SortDeviceName returns early when no list exists.
 */
#include "usb/DeviceList.h"

#include <algorithm>
#include <cstring>

#include "tools/LibraryRuntime.h"

namespace camlink {

CFMutableArrayRef gDevArray = nullptr;

namespace {

// Caps the reported count so it fits the SInt16 that GetDeviceArrayCount returns.
constexpr CFIndex kMaxDeviceCount = 0x7FFF;

// The list keeps its own copy of each entry, allocated from its allocator.
const void* DeviceArrayRetainCallBack(CFAllocatorRef allocator, const void* value) {
  auto source = static_cast<const MyDeviceTable*>(value);
  auto entry = static_cast<MyDeviceTable*>(AllocateMemoryByCFAllocator(allocator, sizeof(MyDeviceTable)));
  // A failed allocation yields NULL, which AppendDeviceArray detects and removes.
  if (!entry || !source) return entry;
  // The copied length never exceeds the Str31 capacity, so a length byte of 40 copies only 31
  // characters.
  entry->name[0] = std::min(source->name[0], kMaxDeviceNameChars);
  std::memcpy(entry->name + 1, source->name + 1, entry->name[0]);
  entry->productID = source->productID;
  entry->locatAddr = source->locatAddr;
  return entry;
}

void DeviceArrayReleaseCallBack(CFAllocatorRef allocator, const void* value) {
  DeallocateMemoryByCFAllocator(allocator, const_cast<void*>(value));
}

// Entries are not CoreFoundation objects: they are neither described nor compared.
const CFArrayCallBacks kDeviceArrayCallBacks = {0, DeviceArrayRetainCallBack, DeviceArrayReleaseCallBack, nullptr,
                                                nullptr};

const MyDeviceTable* entryAt(CFArrayRef array, CFIndex index) {
  return static_cast<const MyDeviceTable*>(CFArrayGetValueAtIndex(array, index));
}

// The entry at index clamped to the list; NULL for an empty list.
const MyDeviceTable* clampedEntry(SInt16 index) {
  CFIndex count = CFArrayGetCount(gDevArray);
  if (count == 0) return nullptr;
  // With 4 entries, index -3 reads entry 0 and index 9 reads entry 3.
  return entryAt(gDevArray, std::clamp<CFIndex>(index, 0, count - 1));
}

// True when name a sorts after name b: bytewise over the shorter length, then
// the shorter first.
bool sortsAfter(ConstStringPtr a, ConstStringPtr b) {
  UInt8 shorter = std::min(a[0], b[0]);
  for (UInt8 i = 1; i <= shorter; ++i)
    if (a[i] != b[i]) return a[i] > b[i];
  // Example: "ab" against "abc" matches over 2 bytes, then 2 > 3 is false, so "ab" sorts first.
  return a[0] > b[0];
}

}  // namespace

CFMutableArrayRef CreateDeviceArray(CFAllocatorRef allocator) {
  ReleaseDeviceArray();
  // Releasing first frees the previous list and its entry copies before gDevArray is overwritten.
  gDevArray = CFArrayCreateMutable(allocator, 0, &kDeviceArrayCallBacks);
  return gDevArray;
}

void ReleaseDeviceArray() {
  if (gDevArray) CFRelease(gDevArray);
  gDevArray = nullptr;
}

void SetDeviceArrayDeviceInfo() {
  if (gDevArray) SetDeviceInfo();
}

void AppendDeviceArray(const MyDeviceTable* entry) {
  if (!gDevArray || !entry) return;
  CFArrayAppendValue(gDevArray, entry);
  CFIndex last = CFArrayGetCount(gDevArray) - 1;
  // A NULL value means the retain callback could not allocate, so that slot is dropped and the
  // list keeps only real entries.
  if (!CFArrayGetValueAtIndex(gDevArray, last)) CFArrayRemoveValueAtIndex(gDevArray, last);
}

void AllRemoveDeviceArray() {
  if (gDevArray) CFArrayRemoveAllValues(gDevArray);
}

SInt16 GetDeviceArrayCount() {
  if (!gDevArray) return 0;
  return static_cast<SInt16>(std::min(CFArrayGetCount(gDevArray), kMaxDeviceCount));
}

void GetDeviceArrayName(StringPtr name, SInt16 index) {
  if (!gDevArray || !name) return;
  if (const MyDeviceTable* entry = clampedEntry(index)) std::memcpy(name, entry->name, entry->name[0] + 1u);
}

void GetDeviceArrayID(SInt16* productID, SInt16* locatAddr, SInt16 index) {
  if (!gDevArray) return;
  const MyDeviceTable* entry = clampedEntry(index);
  if (productID) *productID = entry ? entry->productID : 0;
  if (locatAddr) *locatAddr = entry ? entry->locatAddr : 0;
}

void SortDeviceArray() {
  if (!gDevArray) return;
  // Bubble sort: each pass carries the greatest remaining name up to index i; swaps happen only
  // when strictly greater, so equal names keep their order.
  for (CFIndex i = CFArrayGetCount(gDevArray) - 1; i >= 1; --i)
    for (CFIndex j = 0; j < i; ++j) SortDeviceName(gDevArray, j, j + 1);
}

void SortDeviceName(CFMutableArrayRef array, CFIndex idx1, CFIndex idx2) {
  const MyDeviceTable* first = entryAt(array, idx1);
  const MyDeviceTable* second = entryAt(array, idx2);
  if (first && second && sortsAfter(first->name, second->name)) CFArrayExchangeValuesAtIndices(array, idx1, idx2);
}

}  // namespace camlink
