#include "setui/common/PersonalFunctionFile.h"

#include <algorithm>
#include <string>

#include "platform/ByteOrder.h"
#include "platform/PascalString.h"

namespace setui {

namespace {

// Closes the file on every path.
class OpenFork {
 public:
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

bool WriteAll(SInt16 refNum, std::span<const UInt8> bytes) {
  SInt32 count = static_cast<SInt32>(bytes.size());
  return FSWrite(refNum, &count, bytes.data()) == noErr && count == static_cast<SInt32>(bytes.size());
}

// A temporary is named "~", the first kTemporaryStemBytes bytes of the
// file's name, "." and a number: no longer than an old-style name, and
// never ending in the file's own extension.
constexpr std::size_t kTemporaryStemBytes = 24;
constexpr int kTemporaryNumbers = 999;

FSSpec TemporaryNamed(const FSSpec& file, int number) {
  std::string name = "~";
  name.append(reinterpret_cast<const char*>(file.name + 1), std::min<std::size_t>(file.name[0], kTemporaryStemBytes));
  name += "." + std::to_string(number);
  FSSpec temporary = file;
  platform::setPascal(temporary.name, name);
  return temporary;
}

// Makes a new, empty temporary file beside `file`, of no type or creator so
// that no file dialog takes it for a settings file: noErr with
// *temporary naming it. The creation is exclusive: a name already taken (a
// person's file, or a temporary a save that never ended left) is passed
// over, never opened or deleted.
OSErr CreateTemporaryBeside(const FSSpec& file, FSSpec* temporary) {
  for (int number = 1; number <= kTemporaryNumbers; ++number) {
    *temporary = TemporaryNamed(file, number);
    const OSErr created = FSpCreate(temporary, 0, 0, 0);
    if (created != dupFNErr) return created;
  }
  return dupFNErr;
}

// How the temporary took the place of the file.
enum class Replaced { kNot, kRenamed, kExchanged };

// The temporary, written in full, takes the place of `file`, which gets
// `fileType` and `creator` unless both are 0: a new file takes the
// temporary's name; an existing one swaps contents with it, and its old
// contents stay with the temporary. kNot leaves `file` as it was.
Replaced ReplaceWithTemporary(const FSSpec& temporary, const FSSpec& file, OSType fileType, OSType creator) {
  FInfo info{};
  info.fdType = fileType;
  info.fdCreator = creator;
  const bool typed = fileType != 0 || creator != 0;
  if (typed && FSpSetFInfo(&temporary, &info) != noErr) return Replaced::kNot;
  const OSErr renamed = FSpRename(&temporary, file.name);
  if (renamed == noErr) return Replaced::kRenamed;
  // Swapped files keep their names' types: the file is given its type after.
  if (renamed != dupFNErr || FSpExchangeFiles(&temporary, &file) != noErr) return Replaced::kNot;
  if (!typed || FSpSetFInfo(&file, &info) == noErr) return Replaced::kExchanged;
  FSpExchangeFiles(&temporary, &file);  // the old contents back
  return Replaced::kNot;
}

}  // namespace

UInt32 ReadPFnFile(const FSSpec& file, PFnFileHeader header, PFnValueWidths widths, PFnFileBlock* out) {
  OpenFork fork(file, fsRdPerm);
  SInt32 length = 0;
  if (!fork.IsOpen() || GetEOF(fork.RefNum(), &length) != noErr || length < 0) return kPFnFileIOFailed;
  const std::size_t size = static_cast<std::size_t>(length);
  if (size < kPFnFileHeaderBytes || size > kPFnFileMaxBytes) return kPFnFileInvalid;
  std::vector<UInt8> bytes(size);
  SInt32 count = length;
  FSRead(fork.RefNum(), &count, bytes.data());
  if (count != length) return kPFnFileIOFailed;
  platform::BigEndianReader reader(bytes.data(), bytes.size());
  if (reader.u32() != header.word1 || reader.u32() != header.word2) return kPFnFileInvalid;
  std::span<const UInt8> stored = std::span<const UInt8>(bytes).subspan(kPFnFileHeaderBytes);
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
  FSSpec temporary{};
  if (CreateTemporaryBeside(file, &temporary) != noErr) return kPFnFileIOFailed;
  bool written = false;
  {
    OpenFork fork(temporary, fsWrPerm);
    written = fork.IsOpen() && WriteAll(fork.RefNum(), bytes);
  }
  const Replaced replaced = written ? ReplaceWithTemporary(temporary, file, fileType, creator) : Replaced::kNot;
  // Unless it became the file, the temporary is this write's own to remove,
  // holding nothing of use or the file's old contents. A renamed one's name
  // is free again, and may be someone else's by now.
  if (replaced != Replaced::kRenamed) FSpDelete(&temporary);
  return replaced == Replaced::kNot ? kPFnFileIOFailed : kPFnFileOK;
}

UInt32 ReadFileHead(const FSSpec& file, std::size_t maxBytes, std::vector<UInt8>* out) {
  OpenFork fork(file, fsRdPerm);
  SInt32 length = 0;
  if (!fork.IsOpen() || GetEOF(fork.RefNum(), &length) != noErr || length < 0) return kPFnFileIOFailed;
  std::vector<UInt8> bytes(std::min(static_cast<std::size_t>(length), maxBytes));
  SInt32 count = static_cast<SInt32>(bytes.size());
  FSRead(fork.RefNum(), &count, bytes.data());
  if (count != static_cast<SInt32>(bytes.size())) return kPFnFileIOFailed;
  *out = std::move(bytes);
  return kPFnFileOK;
}

bool IsWritableFile(const FSSpec& file) { return OpenFork(file, fsWrPerm).IsOpen(); }

}  // namespace setui
