// The resource file container: the on-disk form of a set of resources, shared
// by the Resource Manager (which decodes it) and the resource compiler (which
// encodes it).
//
// Layout, every multi-byte field big-endian, no padding anywhere:
//
//   header, 28 bytes
//     0  u32  magic 'CLRF'
//     4  u16  format version, 1
//     6  u16  reserved, 0
//     8  u32  resource count N
//    12  u32  offset of the name area from the start of the file
//    16  u32  length of the name area
//    20  u32  offset of the data area from the start of the file
//    24  u32  length of the data area
//   index, N entries of 20 bytes, from offset 28, sorted by type then ID
//     0  u32  resource type
//     4  s16  resource ID
//     6  u16  reserved, 0
//     8  u32  offset of the name within the name area, or 0xFFFFFFFF for none
//    12  u32  offset of the data within the data area
//    16  u32  length of the data in bytes
//   name area: Pascal strings (a length byte, then the characters)
//   data area: the resources' bytes
//
// A decoder trusts nothing: every offset and length is checked against the
// area it points into, the index must be strictly ascending (so no type and
// ID occur twice), and a file is at most kMaxResourceFileBytes long.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MacTypes.h"

namespace platform::resources {

constexpr FourCharCode kResourceFileMagic = FOUR_CHAR_CODE("CLRF");
constexpr UInt16 kResourceFileVersion = 1;
constexpr std::size_t kResourceFileHeaderBytes = 28;
constexpr std::size_t kResourceIndexEntryBytes = 20;
constexpr UInt32 kNoNameOffset = 0xFFFFFFFF;
// The size limit of a classic resource fork, kept so that a file from outside
// cannot make the Resource Manager read gigabytes into memory.
constexpr std::size_t kMaxResourceFileBytes = 16 * 1024 * 1024;

struct Resource {
  ResType type = 0;
  SInt16 id = 0;
  std::string name;  // MacRoman bytes, at most 255; empty for none
  std::vector<UInt8> data;
};

// Orders resources by type, then ID: the order of the index.
bool resourceKeyLess(const Resource& a, const Resource& b);

// The container for `resources`, in index order whatever their order here.
// Throws std::invalid_argument for a type and ID given twice, a name longer
// than 255 bytes, or a result larger than kMaxResourceFileBytes.
std::vector<UInt8> encodeResourceFile(std::vector<Resource> resources);

// The resources of a container, in index order, or nullopt when the bytes are
// not a well-formed container; `whyNot` (optional) then says what is wrong.
std::optional<std::vector<Resource>> decodeResourceFile(std::span<const UInt8> bytes, std::string* whyNot = nullptr);

}  // namespace platform::resources
