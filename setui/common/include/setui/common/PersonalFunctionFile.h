// Personal-function files (extension pfd): two big-endian u32 header words,
// then the personal-function block with every integer big-endian. Each
// plug-in writes and accepts only its own header pair, so a file of one
// plug-in is refused by the others.
#pragma once

#include <span>
#include <vector>

#include "Files.h"
#include "MacTypes.h"
#include "setui/common/PersonalFunctionBlock.h"

namespace setui {

struct PFnFileHeader {
  UInt32 word1;
  UInt32 word2;
};
constexpr PFnFileHeader kPFnFileW12 = {3, 3};
constexpr PFnFileHeader kPFnFileR230 = {2, 2};
constexpr PFnFileHeader kPFnFileR220 = {1, 1};

constexpr std::size_t kPFnFileHeaderBytes = 8;
// Larger files are refused unread.
constexpr std::size_t kPFnFileMaxBytes = 1 << 20;
// Results of the file operations.
constexpr UInt32 kPFnFileOK = 0;
constexpr UInt32 kPFnFileInvalid = 96;    // short, another pair, items not within the file
constexpr UInt32 kPFnFileIOFailed = 100;  // not opened, or not read or written in full

// A file read: its block in host order and the layout of its 32 items.
struct PFnFileBlock {
  std::vector<UInt8> block;
  PFnLayout layout{};
};

// Reads the file, its values turned as `widths` says: kPFnFileOK with *out
// filled; kPFnFileIOFailed when it cannot be opened, measured or read in
// full; kPFnFileInvalid when it is shorter than the header, longer than
// kPFnFileMaxBytes, carries another header pair, or its 32 items do not lie
// wholly within it. *out changes only on success.
UInt32 ReadPFnFile(const FSSpec& file, PFnFileHeader header, PFnValueWidths widths, PFnFileBlock* out);

// Writes header and block (host order, its items laid out as `layout`, its
// values turned as `widths` says) as the whole file, as WriteWholeFile does.
UInt32 WritePFnFile(const FSSpec& file, PFnFileHeader header, PFnValueWidths widths, std::span<const UInt8> block,
                    const PFnLayout& layout, OSType fileType, OSType creator);

// The file's first `maxBytes` bytes, all of a shorter file: kPFnFileOK
// with *out filled, or kPFnFileIOFailed.
UInt32 ReadFileHead(const FSSpec& file, std::size_t maxBytes, std::vector<UInt8>* out);

// `bytes` as the whole file, which gets type and creator unless both are 0,
// saved through a temporary file beside it as platform::files::saveWholeFile
// does: kPFnFileOK, or kPFnFileIOFailed with the file as it was.
UInt32 WriteWholeFile(const FSSpec& file, std::span<const UInt8> bytes, OSType fileType, OSType creator);

// Whether the file can be opened for writing.
bool IsWritableFile(const FSSpec& file);

}  // namespace setui
