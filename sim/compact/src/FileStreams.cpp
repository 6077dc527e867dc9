/*
 * Builds the data streams for downloads, drive names, folder listings and handle reads. Each
 * handler parses its little-endian arguments, returns a status and fills `data` only once every
 * check has passed. Downloads and handle reads pair a view into a file's shared bytes with the
 * pointer that owns them, while listings and drive names build new byte vectors. Read positions
 * live in the open files of the camera's file state, which the open and seek commands set.
 */
#include "FileStreams.h"

#include <algorithm>
#include <limits>
#include <string>

#include "CardPaths.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

using platform::LittleEndianReader;

constexpr std::uint8_t kJpegMarkerStart = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;
// A segment is a marker byte, a type byte, then a two-byte big-endian length, so four bytes must
// be present before it can be read.
constexpr std::size_t kJpegSegmentHeadBytes = 4;  // marker and length

constexpr std::uint32_t kFileOrHeaderFile = 0;
constexpr std::uint32_t kFileOrHeaderHeader = 1;

// Appends one listing entry: a 10-byte head (attributes, size saturated to 32 bits, time stamp),
// then the name and a terminating zero; a 9-character name adds 10 + 9 + 1 = 20 bytes.
void appendEntry(std::vector<std::uint8_t>& data, std::uint16_t attributes, std::uint64_t size, std::uint32_t timeStamp,
                 const std::string& name) {
  std::uint8_t head[10];
  platform::LittleEndianWriter out(head);
  out.u16(attributes);
  out.u32(saturated32(size));
  out.u32(timeStamp);
  data.insert(data.end(), std::begin(head), std::end(head));
  data.insert(data.end(), name.begin(), name.end());
  data.push_back(0);
}

// At each level, folders come before files, and a subfolder's own contents follow its entry at
// once while levels remain. The prefix carries the path from the listed folder, so with levelsLeft
// 2 a file F in subfolder S is named S, separator, F. A levelsLeft of 1 lists only direct
// children.
void appendFolder(std::vector<std::uint8_t>& data, const CardFolder& folder, const std::string& prefix,
                  unsigned levelsLeft) {
  for (const CardFolder& sub : folder.folders) {
    appendEntry(data, kAttributeDirectory, 0, 0, prefix + sub.name);
    if (levelsLeft > 1) appendFolder(data, sub, prefix + sub.name + kPathSeparator, levelsLeft - 1);
  }
  for (const CardFile& file : folder.files)
    appendEntry(data, file.attributes, file.size(), file.timeStamp, prefix + file.name);
}

}  // namespace

// For example, a 5 GiB size of 5368709120 becomes 4294967295.
std::uint32_t saturated32(std::uint64_t value) {
  return std::uint32_t(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

std::span<const std::uint8_t> headerPart(std::span<const std::uint8_t> file) {
  // Anything not opening with the start-of-image marker pair, including files under two bytes, is
  // returned whole.
  if (file.size() < 2 || file[0] != kJpegMarkerStart || file[1] != kJpegStartOfImage) return file;
  std::size_t at = 2;
  // The walk stops on a byte that does not start a marker or when fewer than four bytes remain,
  // and the whole file is then returned.
  while (at + kJpegSegmentHeadBytes <= file.size() && file[at] == kJpegMarkerStart) {
    // The header part ends just before the start-of-scan marker, so it keeps every segment before
    // it.
    if (file[at + 1] == kJpegStartOfScan) return file.first(at);
    std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];  // big-endian, itself included
    // This skips the two marker bytes plus the length, which already counts the two length bytes;
    // a segment at 2 with length 16 puts the next one at 20.
    at += 2 + length;
  }
  return file;
}

std::uint32_t getFile(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data) {
  LittleEndianReader args(command.arguments);
  std::uint32_t fileOrHeader = args.u32();
  args.u32();  // length: advisory
  if (fileOrHeader != kFileOrHeaderFile && fileOrHeader != kFileOrHeaderHeader) return kStatusBadParameter;
  const CardFile* file = nullptr;
  if (std::uint32_t status = readFileArgument(camera, args, &file)) return status;
  // For a file made on demand, bytes() builds the contents here on first use.
  const std::shared_ptr<const std::vector<std::uint8_t>>& fileBytes = file->bytes();
  // A file without bytes gives an empty stream rather than an error.
  std::span<const std::uint8_t> bytes =
      fileBytes ? std::span<const std::uint8_t>(*fileBytes) : std::span<const std::uint8_t>();
  // The header is a prefix view of the same bytes, so the one owner keeps both alive.
  if (fileOrHeader == kFileOrHeaderHeader) bytes = headerPart(bytes);
  // The card's bytes themselves: bytes shared this way are never changed in place.
  data = platform::usb::InBytes(fileBytes, bytes);
  return kStatusOk;
}

std::uint32_t getDriveNames(CameraState& camera, const CommandMessage&, platform::usb::InBytes& data) {
  std::vector<std::uint8_t> names;
  auto list = [&names](std::string_view driveName) {
    std::string_view name = bareDriveName(driveName);
    names.insert(names.end(), name.begin(), name.end());
    names.push_back(0);
  };
  // When the model lists slot drives, those names are sent as they are, without looking at the
  // inserted cards.
  if (!camera.model.slotDrives.empty()) {
    for (const std::string& drive : camera.model.slotDrives) list(drive);
  } else {
    for (const MemoryCard& card : camera.cards) list(card.driveName());
  }
  data = std::move(names);
  return kStatusOk;
}

std::uint32_t listDirectory(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data) {
  LittleEndianReader args(command.arguments);
  std::uint8_t depth = args.u8();
  std::optional<std::string> path = readPath(args);
  args.u16();  // the two zero bytes that end the message
  if (!path || !args.ok()) return kStatusBadParameter;
  // The card is null when no card matches the path's drive.
  CardPath where = resolvePath(camera, *path);
  if (!where.card) return kStatusCardNotAvailable;
  const CardFolder* folder = where.card->findFolder(where.path);
  if (!folder) return kStatusFileNotFound;
  std::vector<std::uint8_t> entries;
  // A depth of 0 is treated like 1, which lists direct children only.
  appendFolder(entries, *folder, "", std::max<unsigned>(depth, 1));
  data = std::move(entries);
  return kStatusOk;
}

std::uint32_t readFile(CameraState& camera, const CommandMessage& command, platform::usb::InBytes& data) {
  LittleEndianReader args(command.arguments);
  std::uint32_t handle = args.u32();
  args.u32();  // lengthAtOnce: advisory
  std::uint32_t length = args.u32();
  if (!args.ok()) return kStatusBadParameter;
  auto open = camera.files.openFiles.find(handle);
  if (open == camera.files.openFiles.end()) return kStatusBadParameter;
  OpenFile& file = open->second;
  // A handle's data may be null, and it then counts as empty.
  std::uint64_t size = file.data ? file.data->size() : 0;
  // The result is the lesser of the request and what lies past the position, and the inner min
  // keeps a position past the end from wrapping. With size 100, position 90 and length 64, take is
  // 10.
  std::uint64_t take = std::min<std::uint64_t>(length, size - std::min(file.position, size));
  // The stream shares the handle's snapshot. When nothing remains, data is left as it came and the
  // status is still ok.
  if (take > 0) data = platform::usb::InBytes(file.data, std::span(*file.data).subspan(file.position, take));
  file.position += take;
  return kStatusOk;
}

}  // namespace sim::compact
