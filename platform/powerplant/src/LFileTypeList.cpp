/*
 * Keeps file types in a vector and builds from them the variable-length NavTypeList record that
 * Navigation Services reads. The record sits in a byte buffer, and a pointer to it serves as the
 * handle. Every constructor and assignment rebuilds the record, so a copy never points into
 * another object's buffer.
 */
#include "LFileTypeList.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

LFileTypeList::LFileTypeList(OSType fileType) : mTypes{fileType} { Build(); }

LFileTypeList::LFileTypeList(SInt16 count, const OSType* fileTypes) {
  if (fileTypes != nullptr && count > 0) mTypes.assign(fileTypes, fileTypes + count);
  Build();
}

LFileTypeList::LFileTypeList(const LFileTypeList& other) : mTypes(other.mTypes) { Build(); }

LFileTypeList& LFileTypeList::operator=(const LFileTypeList& other) {
  if (this != &other) {
    mTypes = other.mTypes;
    Build();
  }
  return *this;
}

NavTypeListHandle LFileTypeList::TypeListHandle() const {
  // An empty list gives a null handle, not a pointer to an empty record.
  return mNavPointer == nullptr ? nullptr : const_cast<NavTypeListHandle>(&mNavPointer);
}

// The record ends in a one-element array: the buffer (allocated with the
// alignment of any type) holds the header and every type after it.
void LFileTypeList::Build() {
  mNavList.clear();
  mNavPointer = nullptr;
  if (mTypes.empty()) return;
  // For 3 types, the size is the offset of osType plus 12 bytes.
  std::size_t bytes = offsetof(NavTypeList, osType) + mTypes.size() * sizeof(OSType);
  // At least the full struct size is allocated, zero-filled, so the header is always complete.
  mNavList.assign(std::max(bytes, sizeof(NavTypeList)), 0);
  auto* list = reinterpret_cast<NavTypeList*>(mNavList.data());
  list->osTypeCount = NumberOfTypes();
  std::memcpy(mNavList.data() + offsetof(NavTypeList, osType), mTypes.data(), mTypes.size() * sizeof(OSType));
  mNavPointer = list;
}
