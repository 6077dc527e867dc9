// The host's side of camlink's streams: an object per stream whose virtual
// functions answer the seven stream procedures. A stream's record carries
// the object's slot in a small table as its 32-bit context value, since a
// pointer does not fit it. One host thread; a stream lives for one call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "QllInterface.h"

namespace sim::host {

using camlink::qlError;

class StreamEnd {
 public:
  StreamEnd();
  virtual ~StreamEnd();
  StreamEnd(const StreamEnd&) = delete;
  StreamEnd& operator=(const StreamEnd&) = delete;

  // The record to hand to a qll function; every procedure is set.
  qllStream record(UInt16 progressReport = 0);

  virtual qlError open(UInt16 mode);
  virtual qlError close();
  // *size: in the bytes wanted or offered, out the bytes delivered or taken.
  virtual qlError read(void* buffer, UInt32* size);
  virtual qlError write(const void* buffer, UInt32* size);
  virtual qlError seek(UInt16 from, SInt32 offset);
  virtual UInt32 tell(qlError* error);
  // Non-zero asks to cancel.
  virtual qlError progress(UInt16 percent);

 private:
  UInt32 slot_;
};

// Bytes in memory: what the library writes is appended; what it reads comes
// from `data` at the position.
class MemoryStream : public StreamEnd {
 public:
  std::vector<UInt8> data;
  std::size_t position = 0;

  qlError open(UInt16 mode) override;
  qlError read(void* buffer, UInt32* size) override;
  qlError write(const void* buffer, UInt32* size) override;
  qlError seek(UInt16 from, SInt32 offset) override;
  UInt32 tell(qlError* error) override;
};

// A progress bar on a terminal while a transfer runs; nothing elsewhere. Its
// label, a file's name, is shown as ShownText shows names.
class ProgressBar {
 public:
  ProgressBar(std::FILE* terminal, const std::string& label);
  void show(UInt16 percent);
  void finish();

 private:
  std::FILE* terminal_;
  std::string label_;
  int shown_ = -1;
};

// A file on this computer, open as `fd` (not owned): written into
// (downloads) or read from (uploads), every write checked, with a progress
// bar. A Ctrl-C during the transfer is answered to the progress call with a
// cancel.
class FileStream : public StreamEnd {
 public:
  FileStream(int fd, ProgressBar* bar);

  qlError open(UInt16 mode) override;
  qlError close() override;
  qlError read(void* buffer, UInt32* size) override;
  qlError write(const void* buffer, UInt32* size) override;
  qlError seek(UInt16 from, SInt32 offset) override;
  UInt32 tell(qlError* error) override;
  qlError progress(UInt16 percent) override;

  // The system's error of the first read or write that failed, else 0.
  int error() const { return error_; }
  bool cancelled() const { return cancelled_; }
  // The bytes reads delivered since the stream was last opened: what the
  // library took of an upload.
  std::uint64_t bytesRead() const { return bytesRead_; }

 private:
  qlError failed();

  int fd_;
  bool waits_;  // not a regular file: a write may wait for its reader
  ProgressBar* bar_;
  int error_ = 0;
  bool cancelled_ = false;
  std::uint64_t bytesRead_ = 0;
};

// Standard output, written where it stands, as `cat` writes it: never
// truncated and never moved, so a `>>` log keeps what it holds and two runs
// into one file follow each other. It cannot seek.
class StandardOutputStream : public FileStream {
 public:
  explicit StandardOutputStream(int fd) : FileStream(fd, nullptr) {}

  qlError open(UInt16 mode) override;
  qlError seek(UInt16 from, SInt32 offset) override;
  UInt32 tell(qlError* error) override;
};

// Status a host's procedure reports for a failed file operation.
constexpr qlError kHostIOError = qlError(-36);
constexpr qlError kHostEndOfFile = qlError(-39);
// What the progress procedure answers to cancel.
constexpr qlError kHostCancel = qlError(-128);

}  // namespace sim::host
