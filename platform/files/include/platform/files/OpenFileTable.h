// The table of open access paths by file reference number: small positive
// integers, the lowest free one given out first.
//
// Thread-safe; one instance per process.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "MacTypes.h"
#include "platform/files/OpenFile.h"

namespace platform::files {

class OpenFileTable {
 public:
  static constexpr std::size_t kMaxOpenFiles = 1024;

  static OpenFileTable& instance();

  // Enters an open path; tmfoErr when kMaxOpenFiles are open.
  OSErr add(std::shared_ptr<OpenFile> file, SInt16& refNum);
  // The path of a reference number; null when none is open under it.
  std::shared_ptr<OpenFile> find(SInt16 refNum) const;
  // Takes a path out of the table; null when none is open under refNum.
  std::shared_ptr<OpenFile> remove(SInt16 refNum);
  // Closes every path.
  void clear();
  // Paths open now.
  std::size_t openCount() const;

 private:
  OpenFileTable() = default;

  mutable std::mutex mutex_;
  // Slot i holds reference number i + 1.
  std::vector<std::shared_ptr<OpenFile>> slots_;
};

}  // namespace platform::files
