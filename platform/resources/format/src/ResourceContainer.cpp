/*
 * Packs a list of resources into one container file and unpacks it with bounds checks. The file is
 * a header (magic, version, reserved, count, and the offset and length of the names and data
 * areas), then one index entry per resource in type-then-ID order, then the Pascal-string name
 * area and the data area. The encoder sorts and throws on duplicate keys. The decoder requires a
 * strictly ascending index, so what it returns is in resourceKeyLess order and free of duplicates.
 * It reports a failure's reason through whyNot.
 */
#include "platform/resources/ResourceContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ByteOrder.h"
#include "platform/resources/BigEndianAppender.h"

namespace platform::resources {
namespace {

// Fields in file order; readHeader reads them as 4 + 2 + 2 + 5 × 4 = 28 bytes.
struct Header {
  UInt32 magic = 0;
  UInt16 version = 0;
  UInt16 reserved = 0;
  UInt32 count = 0;
  UInt32 namesOffset = 0;
  UInt32 namesLength = 0;
  UInt32 dataOffset = 0;
  UInt32 dataLength = 0;
};

// Fails decoding with a reason.
std::nullopt_t refuse(std::string* whyNot, const char* reason) {
  // whyNot may be null when the caller does not want the reason.
  if (whyNot) *whyNot = reason;
  return std::nullopt;
}

// The part [offset, offset + length) of `file`, or nullopt when it does not lie inside.
std::optional<std::span<const UInt8>> area(std::span<const UInt8> file, UInt32 offset, UInt32 length) {
  // Checking offset first keeps file.size() - offset from wrapping, and comparing length with the
  // remainder avoids an offset + length overflow; with size 100, offset 90 and length 20, 20 > 10
  // refuses the area.
  if (offset > file.size() || length > file.size() - offset) return std::nullopt;
  return file.subspan(offset, length);
}

Header readHeader(platform::BigEndianReader& reader) {
  Header h;
  h.magic = reader.u32();
  h.version = reader.u16();
  h.reserved = reader.u16();
  h.count = reader.u32();
  h.namesOffset = reader.u32();
  h.namesLength = reader.u32();
  h.dataOffset = reader.u32();
  h.dataLength = reader.u32();
  return h;
}

}  // namespace

// Orders by type, then ID; two resources neither of which is less than the other share a key.
bool resourceKeyLess(const Resource& a, const Resource& b) { return a.type != b.type ? a.type < b.type : a.id < b.id; }

std::vector<UInt8> encodeResourceFile(std::vector<Resource> resources) {
  // resources is a by-value copy, so sorting leaves the caller's vector untouched.
  std::sort(resources.begin(), resources.end(), resourceKeyLess);
  for (std::size_t i = 1; i < resources.size(); ++i) {
    // After sorting, two neighbours where the first is not strictly less have the same type and
    // ID.
    if (!resourceKeyLess(resources[i - 1], resources[i]))
      throw std::invalid_argument("a resource type and ID given twice");
  }

  BigEndianAppender names;
  BigEndianAppender data;
  BigEndianAppender index;
  for (const Resource& r : resources) {
    index.u32(r.type);
    // The ID is stored as its 16-bit pattern and read back with i16, so negative IDs round-trip.
    index.u16(UInt16(r.id));
    index.u16(0);
    if (r.name.empty()) {
      // An empty name gets the kNoNameOffset marker instead of an entry, and the decoder then
      // leaves the name empty.
      index.u32(kNoNameOffset);
    } else {
      // Name offsets are relative to the start of the name area.
      index.u32(UInt32(names.size()));
      names.pascalString(r.name);
    }
    // Data offsets are relative to the start of the data area; the decoder resolves them inside
    // that area.
    index.u32(UInt32(data.size()));
    index.u32(UInt32(r.data.size()));
    data.bytes(r.data);
    // Checking inside the loop throws as soon as the data area passes the limit, before later
    // resources are copied.
    if (data.size() > kMaxResourceFileBytes) throw std::invalid_argument("resource file too large");
  }

  // The header, index, names and data are laid out back to back; two resources give a 40-byte
  // index of 20-byte entries, so the names start 40 bytes after the header.
  std::size_t namesOffset = kResourceFileHeaderBytes + index.size();
  std::size_t dataOffset = namesOffset + names.size();
  if (dataOffset + data.size() > kMaxResourceFileBytes) throw std::invalid_argument("resource file too large");

  BigEndianAppender file;
  file.u32(kResourceFileMagic);
  file.u16(kResourceFileVersion);
  file.u16(0);
  file.u32(UInt32(resources.size()));
  file.u32(UInt32(namesOffset));
  file.u32(UInt32(names.size()));
  file.u32(UInt32(dataOffset));
  file.u32(UInt32(data.size()));
  file.bytes(index.data());
  file.bytes(names.data());
  file.bytes(data.data());
  return file.take();
}

std::optional<std::vector<Resource>> decodeResourceFile(std::span<const UInt8> bytes, std::string* whyNot) {
  // The size cap is checked before anything is read.
  if (bytes.size() > kMaxResourceFileBytes) return refuse(whyNot, "resource file too large");
  if (bytes.size() < kResourceFileHeaderBytes) return refuse(whyNot, "file shorter than its header");
  platform::BigEndianReader reader(bytes);
  Header header = readHeader(reader);
  if (header.magic != kResourceFileMagic) return refuse(whyNot, "not a resource file (bad magic)");
  if (header.version != kResourceFileVersion) return refuse(whyNot, "unknown resource file version");
  if (header.reserved != 0) return refuse(whyNot, "reserved header field not zero");
  // Comparing count with remaining / entry size cannot overflow the way count times entry size
  // could, and it bounds the allocation below.
  if (header.count > reader.remaining() / kResourceIndexEntryBytes)
    return refuse(whyNot, "index runs past the end of the file");
  auto names = area(bytes, header.namesOffset, header.namesLength);
  if (!names) return refuse(whyNot, "name area runs past the end of the file");
  auto data = area(bytes, header.dataOffset, header.dataLength);
  if (!data) return refuse(whyNot, "data area runs past the end of the file");

  std::vector<Resource> resources(header.count);
  for (std::size_t i = 0; i < resources.size(); ++i) {
    Resource& r = resources[i];
    // The count check above guarantees that every index field is there.
    r.type = reader.u32();
    r.id = reader.i16();
    UInt16 reserved = reader.u16();
    UInt32 nameOffset = reader.u32();
    UInt32 dataOffset = reader.u32();
    UInt32 dataLength = reader.u32();
    if (reserved != 0) return refuse(whyNot, "reserved index field not zero");
    // Strictly ascending order rejects both unsorted entries and duplicate keys.
    if (i > 0 && !resourceKeyLess(resources[i - 1], r))
      return refuse(whyNot, "index not in ascending order of type and ID");
    if (nameOffset != kNoNameOffset) {
      // An offset equal to the area size is refused too, because the length byte would lie outside
      // the area.
      if (nameOffset >= names->size()) return refuse(whyNot, "name offset outside the name area");
      platform::BigEndianReader nameReader(names->subspan(nameOffset));
      // The first byte is the name's length; if fewer bytes follow, the reader stops being ok.
      auto name = nameReader.view(nameReader.u8());
      if (!nameReader.ok()) return refuse(whyNot, "name runs past the end of the name area");
      r.name.assign(name.begin(), name.end());
    }
    // Resolved within the data area, not the whole file; a zero-length resource at the area's end
    // is accepted.
    auto content = area(*data, dataOffset, dataLength);
    if (!content) return refuse(whyNot, "resource data outside the data area");
    r.data.assign(content->begin(), content->end());
  }
  return resources;
}

}  // namespace platform::resources
