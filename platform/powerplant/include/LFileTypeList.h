// The Finder file types an open dialog lists. An empty list stands for
// every type: the dialog then filters nothing by type.
#pragma once

#include <vector>

#include "Navigation.h"

class LFileTypeList {
 public:
  // Every type.
  LFileTypeList() = default;
  explicit LFileTypeList(OSType fileType);
  LFileTypeList(SInt16 count, const OSType* fileTypes);
  LFileTypeList(const LFileTypeList& other);
  LFileTypeList& operator=(const LFileTypeList& other);

  // 0 for every type.
  SInt16 NumberOfTypes() const { return SInt16(mTypes.size()); }
  const OSType* TypeListPtr() const { return mTypes.empty() ? nullptr : mTypes.data(); }
  // The list as the dialogs take it; NULL for every type. Valid while the
  // list lives and is not assigned to.
  NavTypeListHandle TypeListHandle() const;

 private:
  void Build();

  std::vector<OSType> mTypes;
  // A NavTypeList with room for every type, and the pointer the handle
  // points at.
  std::vector<UInt8> mNavList;
  NavTypeListPtr mNavPointer = nullptr;
};
