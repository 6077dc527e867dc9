/*
 * Adapts the library's stream procedures, which carry only a context number, to StreamEnd objects.
 * Each StreamEnd takes a slot in a process-wide table for its lifetime, and record() builds the
 * qllStream whose context is that slot + 1 and whose procedures look the object up. The object
 * must therefore outlive every call the library makes on that record. The base class refuses
 * everything but open, close and progress. MemoryStream holds the bytes in a vector, and
 * FileStream works on a descriptor, stopping on a stopping signal and driving an optional
 * ProgressBar.
 */
#include "HostStreams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "HostInterrupt.h"
#include "ShownText.h"

namespace sim::host {
namespace {

using camlink::CloseParam_X;
using camlink::OpenParam_X;
using camlink::ProgParam_X;
using camlink::ReadParam_X;
using camlink::SeekParam_X;
using camlink::TellParam_X;
using camlink::WriteParam_X;

// The live streams by slot; the context value is slot + 1.
std::vector<StreamEnd*>& streams() {
  static std::vector<StreamEnd*> table;
  return table;
}

StreamEnd* streamOf(UInt32 contextH) {
  auto& table = streams();
  // A context of 0 or past the table gives null, which the procedures answer with kHostIOError.
  return contextH >= 1 && contextH <= table.size() ? table[contextH - 1] : nullptr;
}

template <class Param, class Call>
void* answer(void* param, Call&& call) {
  auto* block = static_cast<Param*>(param);
  StreamEnd* stream = streamOf(block->contextH);
  qlError status = stream != nullptr ? call(*stream, *block) : kHostIOError;
  // The status is written only when the library gave a place for it.
  if (block->pErr) *block->pErr = status;
  return nullptr;
}

void* openProc(void* p) {
  return answer<OpenParam_X>(p, [](StreamEnd& s, OpenParam_X& b) { return s.open(b.mode); });
}
void* closeProc(void* p) {
  return answer<CloseParam_X>(p, [](StreamEnd& s, CloseParam_X&) { return s.close(); });
}
void* readProc(void* p) {
  return answer<ReadParam_X>(p, [](StreamEnd& s, ReadParam_X& b) { return s.read(b.pBuf, b.pBufSize); });
}
void* writeProc(void* p) {
  return answer<WriteParam_X>(p, [](StreamEnd& s, WriteParam_X& b) { return s.write(b.pBuf, b.pBufSize); });
}
void* seekProc(void* p) {
  return answer<SeekParam_X>(p, [](StreamEnd& s, SeekParam_X& b) { return s.seek(b.from, b.offset); });
}
void* tellProc(void* p) {
  auto* block = static_cast<TellParam_X*>(p);
  StreamEnd* stream = streamOf(block->contextH);
  qlError status = kHostIOError;
  UInt32 position = stream != nullptr ? stream->tell(&status) : 0;
  if (block->pErr) *block->pErr = status;
  // tell answers the position as the procedure's pointer result and its status through pErr.
  return reinterpret_cast<void*>(std::uintptr_t(position));
}
void* progressProc(void* p) {
  auto* block = static_cast<ProgParam_X*>(p);
  StreamEnd* stream = streamOf(block->contextH);
  // A progress call with no live stream answers 0, so the transfer goes on.
  qlError answer = stream != nullptr ? stream->progress(block->percent) : 0;
  if (block->error) *block->error = answer;
  return nullptr;
}

}  // namespace

StreamEnd::StreamEnd() {
  auto& table = streams();
  // The first free slot is reused: with slots [A, null], a new stream takes slot 1 and its context
  // is 2.
  auto free = std::find(table.begin(), table.end(), nullptr);
  if (free == table.end()) free = table.insert(table.end(), nullptr);
  *free = this;
  slot_ = UInt32(free - table.begin());
}

// Clearing the slot makes a late call find null instead of a destroyed object.
StreamEnd::~StreamEnd() { streams()[slot_] = nullptr; }

qllStream StreamEnd::record(UInt16 progressReport) {
  return qllStream{slot_ + 1, 0,         0,        progressReport, openProc,    closeProc,
                   readProc,  writeProc, seekProc, tellProc,       progressProc};
}

qlError StreamEnd::open(UInt16) { return 0; }
qlError StreamEnd::close() { return 0; }
// By default a read ends at once with no bytes, and write, seek and tell fail; subclasses override
// what they support.
qlError StreamEnd::read(void*, UInt32* size) {
  *size = 0;
  return kHostEndOfFile;
}
qlError StreamEnd::write(const void*, UInt32* size) {
  *size = 0;
  return kHostIOError;
}
qlError StreamEnd::seek(UInt16, SInt32) { return kHostIOError; }
UInt32 StreamEnd::tell(qlError* error) {
  *error = kHostIOError;
  return 0;
}
qlError StreamEnd::progress(UInt16) { return 0; }

qlError MemoryStream::open(UInt16) {
  position = 0;
  return 0;
}

qlError MemoryStream::read(void* buffer, UInt32* size) {
  // With 10 bytes at position 6 and 8 asked for, 4 are copied, position becomes 10, and the read
  // answers end of file with a size of 4.
  std::size_t left = position < data.size() ? data.size() - position : 0;
  *size = UInt32(std::min<std::size_t>(*size, left));
  std::memcpy(buffer, data.data() + position, *size);
  position += *size;
  return position >= data.size() ? kHostEndOfFile : 0;
}

qlError MemoryStream::write(const void* buffer, UInt32* size) {
  const auto* bytes = static_cast<const UInt8*>(buffer);
  // A write always appends, whatever the position.
  data.insert(data.end(), bytes, bytes + *size);
  return 0;
}

qlError MemoryStream::seek(UInt16 from, SInt32 offset) {
  // Any origin but the end counts from the start: from the end of 10 bytes, an offset of -3 gives
  // 7. A target outside 0 to the size is refused.
  SInt64 base = from == camlink::kStreamSeekFromEnd ? SInt64(data.size()) : 0;
  SInt64 target = base + offset;
  if (target < 0 || target > SInt64(data.size())) return kHostIOError;
  position = std::size_t(target);
  return 0;
}

UInt32 MemoryStream::tell(qlError* error) {
  *error = 0;
  return UInt32(position);
}

ProgressBar::ProgressBar(std::FILE* terminal, const std::string& label)
    : terminal_(terminal), label_(shownText(label)) {}

void ProgressBar::show(UInt16 percent) {
  // Without a terminal nothing is drawn, and a percent equal to the last one shown is not redrawn.
  if (terminal_ == nullptr || int(percent) == shown_) return;
  constexpr int kWidth = 30;
  // Percent is clamped to 100: 50 fills 15 of the 30 cells.
  int filled = std::min<int>(percent, 100) * kWidth / 100;
  std::fprintf(terminal_, "\r%s [%s%s] %3u%%", label_.c_str(), std::string(std::size_t(filled), '#').c_str(),
               std::string(std::size_t(kWidth - filled), ' ').c_str(), unsigned(std::min<int>(percent, 100)));
  std::fflush(terminal_);
  shown_ = percent;
}

void ProgressBar::finish() {
  // A newline is written only when a bar was drawn, and the reset lets the next show draw again.
  if (terminal_ != nullptr && shown_ >= 0) std::fputc('\n', terminal_);
  shown_ = -1;
}

FileStream::FileStream(int fd, ProgressBar* bar) : fd_(fd), bar_(bar) {
  struct stat info {};
  // A pipe, FIFO or terminal makes writes wait for room; a failed fstat leaves them plain.
  waits_ = ::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
}

qlError FileStream::failed() {
  // Only the first errno is kept, so later failures do not hide the cause.
  if (error_ == 0) error_ = errno;
  return kHostIOError;
}

qlError FileStream::open(UInt16 mode) {
  // The library may open the stream anew: a download starts again from nothing.
  if (mode == camlink::kStreamOpenWrite && ::ftruncate(fd_, 0) != 0 && errno != EINVAL) return failed();
  bytesRead_ = 0;
  // ESPIPE is accepted: a pipe cannot be rewound and is read or written from where it stands.
  return ::lseek(fd_, 0, SEEK_SET) >= 0 || errno == ESPIPE ? 0 : failed();
}

qlError FileStream::close() {
  if (bar_ != nullptr) bar_->finish();
  // A failure met on any earlier call is reported again at close.
  return error_ != 0 ? kHostIOError : 0;
}

qlError FileStream::read(void* buffer, UInt32* size) {
  UInt32 done = 0;
  // A short count from the system is retried until the buffer is full or the file ends; EINTR
  // retries.
  while (done < *size) {
    ssize_t got = ::read(fd_, static_cast<UInt8*>(buffer) + done, *size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *size = done;
      return failed();
    }
    if (got == 0) break;
    done += UInt32(got);
  }
  // Fewer bytes than asked means the file ended.
  bool atEnd = done < *size;
  *size = done;
  bytesRead_ += done;
  return atEnd ? kHostEndOfFile : 0;
}

qlError FileStream::write(const void* buffer, UInt32* size) {
  UInt32 done = 0;
  while (done < *size) {
    // A Ctrl-C ends a write that waits (a FIFO or a pipe whose reader is
    // slow): the wait watches for it, and once there is room a write of
    // PIPE_BUF bytes does not wait.
    UInt32 most = *size - done;
    if (waits_) {
      if (!waitUntilWritable(fd_)) {
        *size = done;
        errno = EINTR;
        return failed();
      }
      most = std::min<UInt32>(most, PIPE_BUF);
    }
    ssize_t put = ::write(fd_, static_cast<const UInt8*>(buffer) + done, most);
    // EINTR retries only when no stopping signal came; otherwise the write fails with the bytes
    // done so far.
    if (put < 0 && errno == EINTR && !interrupted()) continue;
    if (put < 0) {
      *size = done;
      return failed();
    }
    done += UInt32(put);
  }
  return 0;
}

qlError FileStream::seek(UInt16 from, SInt32 offset) {
  return ::lseek(fd_, offset, from == camlink::kStreamSeekFromEnd ? SEEK_END : SEEK_SET) >= 0 ? 0 : failed();
}

UInt32 FileStream::tell(qlError* error) {
  off_t position = ::lseek(fd_, 0, SEEK_CUR);
  *error = position >= 0 ? 0 : kHostIOError;
  return position >= 0 ? UInt32(position) : 0;
}

qlError StandardOutputStream::open(UInt16) { return 0; }
// Standard output is never truncated or rewound at open, and it refuses seek and tell as the base
// class does.
qlError StandardOutputStream::seek(UInt16 from, SInt32 offset) { return StreamEnd::seek(from, offset); }
UInt32 StandardOutputStream::tell(qlError* error) { return StreamEnd::tell(error); }

qlError FileStream::progress(UInt16 percent) {
  // The library says 100 once the data is all delivered: nothing is left
  // to cancel then.
  if (interrupted() && percent < 100) {
    // The library then sees the cancel status and stops the transfer; a signal at 100 percent
    // cancels nothing, and the bar shows 100.
    cancelled_ = true;
    return kHostCancel;
  }
  if (bar_ != nullptr) bar_->show(percent);
  return 0;
}

}  // namespace sim::host
