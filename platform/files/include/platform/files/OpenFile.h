// One open access path to a data fork: a file descriptor and its mark.
//
// Calls on one path are serialised by its own mutex; the descriptor closes
// when the last holder lets go (the table and any call in progress share it),
// so closing a reference number never pulls a descriptor from under a read.
// Positions are 32-bit as the File Manager's calls are: a file never grows
// past kMaxFilePosition through this path.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>

#include "MacTypes.h"

namespace platform::files {

constexpr off_t kMaxFilePosition = INT32_MAX;

class OpenFile {
 public:
  OpenFile(int fd, bool canRead, bool canWrite);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Reads up to count bytes at the mark into buffer; count becomes the bytes
  // read; eofErr when the end came first.
  OSErr read(SInt32& count, void* buffer);
  // Writes count bytes at the mark; count becomes the bytes written.
  OSErr write(SInt32& count, const void* buffer);
  OSErr setPosition(SInt16 posMode, SInt32 offset);
  OSErr position(SInt32& mark);
  OSErr endOfFile(SInt32& length);
  OSErr setEndOfFile(SInt32 length);
  // Waits until the file's data is on the disk (fsync).
  OSErr flushToDisk();

 private:
  // The file's length; mutex_ held.
  OSErr currentLength(off_t& length) const;

  std::mutex mutex_;
  const int fd_;
  const bool canRead_;
  const bool canWrite_;
  off_t mark_ = 0;
};

}  // namespace platform::files
