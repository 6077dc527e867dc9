/*
 * Reads and writes personal-function files: two big-endian header words, then an item block stored
 * big-endian and held in host order in memory, its layout found by walking the items. OpenFork
 * opens a data fork for one scope and closes it on every return. The other helpers read the first
 * bytes of a file, save a whole file and test whether a file opens for writing. Each answers
 * kPFnFileOK, kPFnFileIOFailed or, for content that fails a check, kPFnFileInvalid.
 */
#include "setui/common/PersonalFunctionFile.h"

#include <algorithm>

#include "platform/ByteOrder.h"
#include "platform/files/WholeFileSave.h"

namespace setui {

namespace {

// Closes the file on every path.
class OpenFork {
 public:
  // The open's error is kept: the destructor closes only a fork that opened, and IsOpen answers
  // from that error.
  OpenFork(const FSSpec& file, SInt8 permission) { mError = FSpOpenDF(&file, permission, &mRefNum); }
  ~OpenFork() {
    if (mError == noErr) FSClose(mRefNum);
  }
  OpenFork(const OpenFork&) = delete;
  OpenFork& operator=(const OpenFork&) = delete;
  bool IsOpen() const { return mError == noErr; }
  SInt16 RefNum() const { return mRefNum; }

 private:
  SInt16 mRefNum = 0;
  OSErr mError = noErr;
};

}  // namespace

UInt32 ReadPFnFile(const FSSpec& file, PFnFileHeader header, PFnValueWidths widths, PFnFileBlock* out) {
  OpenFork fork(file, fsRdPerm);
  SInt32 length = 0;
  if (!fork.IsOpen() || GetEOF(fork.RefNum(), &length) != noErr || length < 0) return kPFnFileIOFailed;
  const std::size_t size = static_cast<std::size_t>(length);
  // A file shorter than the header or longer than kPFnFileMaxBytes is rejected before any buffer
  // is sized from it.
  if (size < kPFnFileHeaderBytes || size > kPFnFileMaxBytes) return kPFnFileInvalid;
  std::vector<UInt8> bytes(size);
  SInt32 count = length;
  FSRead(fork.RefNum(), &count, bytes.data());
  if (count != length) return kPFnFileIOFailed;
  platform::BigEndianReader reader(bytes.data(), bytes.size());
  // Both words must match the caller's header, read in order; the first mismatch stops the check.
  if (reader.u32() != header.word1 || reader.u32() != header.word2) return kPFnFileInvalid;
  std::span<const UInt8> stored = std::span<const UInt8>(bytes).subspan(kPFnFileHeaderBytes);
  // The stored items are walked in big-endian order to find the layout; a block that does not walk
  // is invalid.
  std::optional<PFnLayout> layout = WalkPFnItems(stored, std::endian::big);
  if (!layout) return kPFnFileInvalid;
  PFnFileBlock read{std::vector<UInt8>(stored.size()), *layout};
  ConvertPFnBlockOrder(stored, read.block, read.layout, PFnOrder::kBigEndianToHost, widths);
  *out = std::move(read);
  return kPFnFileOK;
}

UInt32 WritePFnFile(const FSSpec& file, PFnFileHeader header, PFnValueWidths widths, std::span<const UInt8> block,
                    const PFnLayout& layout, OSType fileType, OSType creator) {
  std::vector<UInt8> bytes(kPFnFileHeaderBytes + block.size());
  platform::BigEndianWriter writer(bytes.data(), bytes.size());
  writer.u32(header.word1);
  writer.u32(header.word2);
  ConvertPFnBlockOrder(block, std::span<UInt8>(bytes).subspan(kPFnFileHeaderBytes), layout, PFnOrder::kHostToBigEndian,
                       widths);
  return WriteWholeFile(file, bytes, fileType, creator);
}

UInt32 WriteWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator) {
  return platform::files::saveWholeFile(file, bytes, fileType, creator) == noErr ? kPFnFileOK : kPFnFileIOFailed;
}

UInt32 ReadFileHead(const FSSpec& file, std::size_t maxBytes, std::vector<UInt8>* out) {
  OpenFork fork(file, fsRdPerm);
  SInt32 length = 0;
  if (!fork.IsOpen() || GetEOF(fork.RefNum(), &length) != noErr || length < 0) return kPFnFileIOFailed;
  // At most maxBytes are read: a 10-byte file with maxBytes 16 gives 10 bytes, a 100-byte file
  // gives 16.
  std::vector<UInt8> bytes(std::min(static_cast<std::size_t>(length), maxBytes));
  SInt32 count = static_cast<SInt32>(bytes.size());
  FSRead(fork.RefNum(), &count, bytes.data());
  if (count != static_cast<SInt32>(bytes.size())) return kPFnFileIOFailed;
  *out = std::move(bytes);
  return kPFnFileOK;
}

// The temporary fork is opened with write permission and closed again at the end of the statement.
bool IsWritableFile(const FSSpec& file) { return OpenFork(file, fsWrPerm).IsOpen(); }

}  // namespace setui
