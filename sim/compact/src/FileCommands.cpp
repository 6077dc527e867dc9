// The file commands with a plain reply: sizes, folders, deletion,
// attributes and times, drive space, file handles and the upload; and the
// table of all file commands.
#include <algorithm>
#include <limits>
#include <string>

#include "CardPaths.h"
#include "CommandTable.h"
#include "FileStreams.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {
namespace {

using platform::LittleEndianReader;
using platform::LittleEndianWriter;

constexpr std::size_t kWordBytes = 4;
constexpr std::uint32_t kUploadWriteAt = 0;   // mode 0: the block goes to its offset
constexpr std::uint32_t kUploadContinue = 1;  // mode 1: after the block before, when there was one
constexpr std::int32_t kSeekFromStart = 0;
constexpr std::int32_t kSeekFromCurrent = 1;
constexpr std::int32_t kSeekFromEnd = 2;
constexpr std::uint32_t kKilobyteShift = 10;

// The files of a list the host wants to change, all checked before any is
// changed: every card present and writable, every file there.
std::uint32_t findFilesToChange(CameraState& camera, const std::vector<std::string>& paths,
                                std::vector<CardFile*>& files) {
  for (const std::string& path : paths) {
    CardPath where;
    if (std::uint32_t status = resolveWritable(camera, path, where)) return status;
    CardFile* file = where.card->findFile(where.path);
    if (!file) return kStatusFileNotFound;
    files.push_back(file);
  }
  return kStatusOk;
}

std::uint32_t getFileSize(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  const CardFile* file = nullptr;
  if (std::uint32_t status = readFileArgument(camera, args, &file)) return status;
  results.u32(saturated32(file->size()));
  return kStatusOk;
}

// Runs `change` on the card of a folder path the host wants to change.
template <class Change>
std::uint32_t changeFolder(CameraState& camera, const CommandMessage& command, Change change) {
  LittleEndianReader args(command.arguments);
  std::optional<std::string> path = readPath(args);
  if (!path) return kStatusBadParameter;
  CardPath where;
  if (std::uint32_t status = resolveWritable(camera, *path, where)) return status;
  return cardStatus(change(*where.card, where.path));
}

std::uint32_t createDirectory(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  return changeFolder(camera, command, [](MemoryCard& card, std::string_view path) { return card.createFolder(path); });
}

std::uint32_t removeDirectory(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  return changeFolder(camera, command, [](MemoryCard& card, std::string_view path) { return card.removeFolder(path); });
}

// A list of files; all or none are deleted. Read-only files are refused.
std::uint32_t deleteFiles(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::optional<std::vector<std::string>> paths = readPathList(args);
  if (!paths) return kStatusBadParameter;
  std::vector<CardFile*> files;
  if (std::uint32_t status = findFilesToChange(camera, *paths, files)) return status;
  for (const CardFile* file : files)
    if (file->attributes & kAttributeReadOnly) return kStatusWriteProtected;
  for (const std::string& path : *paths) {
    CardPath where = resolvePath(camera, path);
    where.card->removeFile(where.path);  // a path named twice is gone already
  }
  return kStatusOk;
}

// A word, then a list of files; the word is given to all of them.
template <class Set>
std::uint32_t setOnFiles(CameraState& camera, const CommandMessage& command, Set set) {
  LittleEndianReader args(command.arguments);
  std::uint32_t value = args.u32();
  std::optional<std::vector<std::string>> paths = readPathList(args);
  if (!paths) return kStatusBadParameter;
  std::vector<CardFile*> files;
  if (std::uint32_t status = findFilesToChange(camera, *paths, files)) return status;
  for (CardFile* file : files) set(*file, value);
  return kStatusOk;
}

// Attributes are a 16-bit word without the folder bit.
std::uint32_t setFileAttributes(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t attributes = args.u32();
  if (attributes > std::numeric_limits<std::uint16_t>::max() || (attributes & kAttributeDirectory))
    return kStatusBadParameter;
  return setOnFiles(camera, command,
                    [](CardFile& file, std::uint32_t value) { file.attributes = std::uint16_t(value); });
}

std::uint32_t setFileTimes(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  return setOnFiles(camera, command, [](CardFile& file, std::uint32_t value) { file.timeStamp = value; });
}

// Capacity and free space in bytes, or in kilobytes for a model whose
// function map says so; 32-bit values saturate.
std::uint32_t getDriveFreeSpace(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  std::optional<std::string> drive = readPath(args);
  if (!drive) return kStatusBadParameter;
  const MemoryCard* card = camera.findCard(*drive);
  if (!card) return kStatusCardNotAvailable;
  bool kilobytes = hasFunction(camera.model, kFunctionDriveSizesInKilobytes) &&
                   hasFunction(camera.model, kFunctionDriveSpace, kFlagSizesInKilobytes);
  unsigned shift = kilobytes ? kKilobyteShift : 0;
  results.u32(saturated32(card->capacityBytes() >> shift));
  results.u32(saturated32(card->freeBytes() >> shift));
  return kStatusOk;
}

std::uint32_t openFile(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  const CardFile* file = nullptr;
  if (std::uint32_t status = readFileArgument(camera, args, &file)) return status;
  FileCommandState& files = camera.files;
  if (files.openFiles.size() >= FileCommandState::kMaxOpenFiles) return kStatusBusy;
  do {
    ++files.lastHandle;
  } while (files.lastHandle == 0 || files.openFiles.count(files.lastHandle));
  files.openFiles[files.lastHandle] = {file->bytes() ? file->bytes() : std::make_shared<const std::vector<std::uint8_t>>(),
                                       0};
  results.u32(files.lastHandle);
  return kStatusOk;
}

std::uint32_t closeFile(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t handle = args.u32();
  if (!args.ok() || camera.files.openFiles.erase(handle) == 0) return kStatusBadParameter;
  return kStatusOk;
}

// fileHandle, offset, from (0 start, 1 current position, 2 end; the offset is
// a signed displacement from the last two). The position stays within the
// file.
std::uint32_t seekFile(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t handle = args.u32();
  std::uint32_t offset = args.u32();
  std::int32_t from = args.i32();
  auto open = camera.files.openFiles.find(handle);
  if (!args.ok() || open == camera.files.openFiles.end()) return kStatusBadParameter;
  OpenFile& file = open->second;
  std::int64_t size = std::int64_t(file.data->size());
  std::int64_t position = 0;
  switch (from) {
    case kSeekFromStart:
      position = offset;
      break;
    case kSeekFromCurrent:
      position = std::int64_t(file.position) + std::int32_t(offset);
      break;
    case kSeekFromEnd:
      position = size + std::int32_t(offset);
      break;
    default:
      return kStatusBadParameter;
  }
  if (position < 0 || position > size) return kStatusBadParameter;
  file.position = std::uint64_t(position);
  return kStatusOk;
}

// mode, offset, length, path, then `length` bytes of data. Mode 0 writes at
// the offset; mode 1 continues the file the block before wrote (the offset
// then does not count), or else writes at the offset too. A block at offset
// 0 that continues nothing starts the file anew. Results: the position after
// the block and the bytes written.
std::uint32_t putFile(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  std::uint32_t mode = args.u32();
  std::uint32_t offset = args.u32();
  std::uint32_t length = args.u32();
  std::optional<std::string> path = readPath(args);
  if (!path || args.remaining() != length || (mode != kUploadWriteAt && mode != kUploadContinue))
    return kStatusBadParameter;
  std::span<const std::uint8_t> data = args.view(length);

  FileCommandState& files = camera.files;
  bool continuing = mode == kUploadContinue && files.upload && sameName(files.upload->path, *path);
  std::uint64_t position = continuing ? files.upload->next : offset;
  files.upload.reset();
  CardPath where;
  if (std::uint32_t status = resolveWritable(camera, *path, where)) return status;
  const CardFile* existing = where.card->findFile(where.path);
  if (existing && (existing->attributes & kAttributeReadOnly)) return kStatusWriteProtected;
  if (!continuing && position == 0) {
    CardResult created = where.card->createFile(where.path, camera.settings.clock.secondsSince1970());
    if (created != CardResult::ok) return cardStatus(created);
  }
  if (std::uint32_t status = cardStatus(where.card->writeFile(where.path, position, data))) return status;
  files.upload = UploadInProgress{*path, position + length};
  results.u32(saturated32(position + length));
  results.u32(length);
  return kStatusOk;
}

constexpr CommandEntry kFileCommands[] = {
    {kMessageGetFile, kCategoryDataIn, 0, 0, nullptr, getFile},
    {kMessagePutFile, kCategoryDataOut, 0, 2 * kWordBytes, putFile},
    {kMessageGetFileSize, kCategoryCommand, 0, kWordBytes, getFileSize},
    {kMessageCreateDirectory, kCategoryCommand, 0, 0, createDirectory},
    {kMessageRemoveDirectory, kCategoryCommand, 0, 0, removeDirectory},
    {kMessageGetDriveFreeSpace, kCategoryCommand, 0, 2 * kWordBytes, getDriveFreeSpace},
    {kMessageGetDriveNames, kCategoryDataIn, 0, 0, nullptr, getDriveNames},
    {kMessageListDirectory, kCategoryDataIn, 0, 0, nullptr, listDirectory},
    {kMessageDeleteFiles, kCategoryCommand, 0, 0, deleteFiles},
    {kMessageSetFileAttributes, kCategoryCommand, 0, 0, setFileAttributes},
    {kMessageSetFileTimes, kCategoryCommand, 0, 0, setFileTimes},
    {kMessageOpenFile, kCategoryCommand, 0, kWordBytes, openFile},
    {kMessageCloseFile, kCategoryCommand, 0, 0, closeFile},
    {kMessageSeekFile, kCategoryCommand, 0, 0, seekFile},
    {kMessageReadFile, kCategoryDataIn, 0, 0, nullptr, readFile},
};

}  // namespace

std::span<const CommandEntry> fileCommands() { return kFileCommands; }

}  // namespace sim::compact
