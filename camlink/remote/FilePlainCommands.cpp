// The file commands with a plain reply: size, attributes, times, folders,
// deletion, drive space and the file-handle commands; and the checks of the
// host's paths.
#include <cstring>

#include "remote/ControlCommands.h"
#include "remote/FileCommands.h"

namespace camlink {
namespace {

constexpr UInt32 kResultWordBytes = sizeof(UInt32);

// `words` u32 arguments, then a path or a path list of `bytes` bytes.
SInt32 PathCommand(MyCommandPtr cmd, UInt32 messageID, std::initializer_list<UInt32> words, const char* path,
                   UInt32 bytes, UInt32 readBytes, UInt32 resultBytes, QLUSBReply* reply) {
  cmd->errCode = 0;
  if (bytes == 0) return kQLUSBBadRequest;
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  for (UInt32 word : words) args.u32(word);
  args.bytes(std::span(reinterpret_cast<const UInt8*>(path), bytes));
  return RunCommandExchange(cmd, messageID, 0, args, readBytes, resultBytes, reply);
}

// A command whose one argument is a path and whose reply is the status.
SInt32 FolderCommand(MyCommandPtr cmd, UInt32 messageID) {
  const char* path = Param<const char>(cmd);
  QLUSBReply reply;
  return PathCommand(cmd, messageID, {}, path, PathBytes(path), kReadStatusOnly, 0, &reply);
}

// A word, then a path list; the reply is the status.
SInt32 ListCommand(MyCommandPtr cmd, UInt32 messageID, const char* list, UInt32 word) {
  QLUSBReply reply;
  return PathCommand(cmd, messageID, {word}, list, PathListBytes(list), kReadStatusOnly, 0, &reply);
}

// A path, and one result word, stored whatever the camera's status.
template <class Word>
SInt32 PathWordCommand(MyCommandPtr cmd, UInt32 messageID, const char* path, Word* result) {
  static_assert(sizeof(Word) == kResultWordBytes);
  cmd->errCode = 0;
  if (!result) return kQLUSBBadRequest;
  QLUSBReply reply;
  SInt32 status = PathCommand(cmd, messageID, {}, path, PathBytes(path), kReadOneWord, kResultWordBytes, &reply);
  if (status == 0) *result = Word(ResultWord(reply, 0));
  return status;
}

// Commands on a file handle: `words` u32 arguments; the reply is the status.
SInt32 HandleCommand(MyCommandPtr cmd, UInt32 messageID, std::initializer_list<UInt32> words) {
  platform::LittleEndianWriter args = QLUSBCommandArgs();
  for (UInt32 word : words) args.u32(word);
  QLUSBReply reply;
  return RunCommandExchange(cmd, messageID, 0, args, kReadStatusOnly, 0, &reply);
}

}  // namespace

UInt32 ResultWord(const QLUSBReply& reply, UInt32 index) {
  platform::LittleEndianReader results(reply.results);
  results.skip(index * kResultWordBytes);
  return results.u32();
}

UInt32 PathBytes(const char* path) {
  if (!path) return 0;
  size_t length = strnlen(path, kMaxPathBytes);
  return length > kMaxPathChars ? 0 : UInt32(length + 1);
}

UInt32 PathListBytes(const char* list) {
  if (!list) return 0;
  for (UInt32 n = 0; n + 1 < kMaxPathBytes; ++n) {
    if (list[n] == 0 && list[n + 1] == 0) return n + 2;
  }
  return 0;
}

SInt32 QLUSBGetFileSize(MyCommandPtr cmd_Ptr) {
  MyGetFileSizeParam* p = Param<MyGetFileSizeParam>(cmd_Ptr);
  return PathWordCommand(cmd_Ptr, kMsgGetFileSize, p->fileName, p->outSize);
}

SInt32 QLUSBSetFileAttributes(MyCommandPtr cmd_Ptr) {
  MySetFileAttrbtParam* p = Param<MySetFileAttrbtParam>(cmd_Ptr);
  return ListCommand(cmd_Ptr, kMsgSetFileAttributes, p->fileName, p->attributes);
}

SInt32 QLUSBSetFileTimes(MyCommandPtr cmd_Ptr) {
  MySetFileTimesParam* p = Param<MySetFileTimesParam>(cmd_Ptr);
  return ListCommand(cmd_Ptr, kMsgSetFileTimes, p->fileName, p->dateTime);
}

SInt32 QLUSBCreateDirectory(MyCommandPtr cmd_Ptr) { return FolderCommand(cmd_Ptr, kMsgCreateDirectory); }

SInt32 QLUSBRemoveDirectory(MyCommandPtr cmd_Ptr) { return FolderCommand(cmd_Ptr, kMsgRemoveDirectory); }

SInt32 QLUSBDeleteFiles(MyCommandPtr cmd_Ptr) {
  const char* list = Param<const char>(cmd_Ptr);
  QLUSBReply reply;
  return PathCommand(cmd_Ptr, kMsgDeleteFiles, {}, list, PathListBytes(list), kReadStatusOnly, 0, &reply);
}

SInt32 QLUSBGetDriveFreeSpace(MyCommandPtr cmd_Ptr) {
  MyGetDriverFrSpcParam* p = Param<MyGetDriverFrSpcParam>(cmd_Ptr);
  cmd_Ptr->errCode = 0;
  if (!p->ttl || !p->free) return kQLUSBBadRequest;
  QLUSBReply reply;
  SInt32 status = PathCommand(cmd_Ptr, kMsgGetDriveFreeSpace, {}, p->drvName, PathBytes(p->drvName), kReadTwoWords,
                              2 * kResultWordBytes, &reply);
  if (status != 0) return status;
  bool answered = cmd_Ptr->errCode == 0;
  *p->ttl = answered ? ResultWord(reply, 0) : 0;
  *p->free = answered ? ResultWord(reply, 1) : 0;
  return 0;
}

SInt32 QLUSBOpenFile(MyCommandPtr cmd_Ptr) {
  MyOpenFileParam* p = Param<MyOpenFileParam>(cmd_Ptr);
  return PathWordCommand(cmd_Ptr, kMsgOpenFile, p->fullpathFilename, p->fileHandle);
}

SInt32 QLUSBCloseFile(MyCommandPtr cmd_Ptr) { return HandleCommand(cmd_Ptr, kMsgCloseFile, {*Param<UInt32>(cmd_Ptr)}); }

SInt32 QLUSBSeekFile(MyCommandPtr cmd_Ptr) {
  MySeekFileParam* p = Param<MySeekFileParam>(cmd_Ptr);
  return HandleCommand(cmd_Ptr, kMsgSeekFile, {p->fileHandle, p->offset, p->from});
}

}  // namespace camlink
