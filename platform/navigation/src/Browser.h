// The folder a file dialog shows: its items as the catalogue lists them,
// narrowed by the object filter and the type list, and the folders above it.
#pragma once

#include <string>
#include <vector>

#include "Navigation.h"

namespace platform::navigation {

struct Entry {
  std::string name;  // MacRoman
  bool isFolder = false;
  SInt32 dirID = 0;  // folders: their own ID
  FInfo finderInfo{};
};

struct Filters {
  NavObjectFilterUPP objectFilter = nullptr;
  NavTypeListHandle typeList = nullptr;
  void* callBackUD = nullptr;
};

class Browser {
 public:
  // At the folder, whose items are read once it is entered.
  Browser(SInt16 vRefNum, SInt32 dirID, Filters filters);

  SInt16 volume() const { return vRefNum_; }
  SInt32 folder() const { return dirID_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // The folders from this one up to the root: ID and name, this one first.
  std::vector<std::pair<SInt32, std::string>> ancestors() const;

  // Shows a folder, this one too: its items read (again).
  void enter(SInt32 dirID);
  // The spec of an item of this folder.
  FSSpec specOf(const std::string& name) const;
  // The entry with that name, or -1.
  int indexOf(const std::string& name) const;

 private:
  void read();
  bool shows(const Entry& entry) const;

  SInt16 vRefNum_;
  SInt32 dirID_;
  Filters filters_;
  std::vector<Entry> entries_;
};

}  // namespace platform::navigation
