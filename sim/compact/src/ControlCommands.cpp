// The control commands: the camera's settings, clock, battery, formatting
// and function information, each answered by one plain reply.
#include <optional>
#include <string>

#include "CommandTable.h"
#include "FunctionInfoRecord.h"
#include "WireStrings.h"

namespace sim::compact {
namespace {

using platform::LittleEndianReader;
using platform::LittleEndianWriter;

// Reserved fields that formatDisk and the develop-parameter commands skip. A develop reply is six
// words (index, valid and four levels) plus the reserved tail: 6 * 4 + 20 = 44 bytes.
constexpr std::size_t kFormatReservedBytes = 128;
constexpr std::size_t kDevelopReservedBytes = 20;
constexpr std::size_t kDevelopResultBytes = 6 * 4 + kDevelopReservedBytes;

std::uint32_t query(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  // Results in order: API version, firmware version, then model name and owner name in fixed-size
  // fields; together they fill kQueryResultBytes.
  results.u32(camera.model.remoteApiVersion);
  results.u32(camera.model.firmwareVersion);
  writeFixedString(results, camera.model.modelName, kModelNameFieldBytes);
  writeFixedString(results, camera.settings.ownerName, kOwnerNameFieldBytes);
  return kStatusOk;
}

std::uint32_t getCameraTime(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  // Three words: seconds since 1970, then the time zone and its info as signed values, which fills
  // the table's 3 * kWordBytes.
  results.u32(camera.settings.clock.secondsSince1970());
  results.i32(camera.settings.timeZone);
  results.i32(camera.settings.timeZoneInfo);
  return kStatusOk;
}

std::uint32_t setCameraTime(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t seconds = args.u32();
  std::int32_t timeZone = args.i32();
  std::int32_t timeZoneInfo = args.i32();
  // ok() is checked once after all three reads, so a short argument block fails the command and
  // leaves clock and zone unchanged.
  if (!args.ok()) return kStatusBadParameter;
  camera.settings.clock.set(seconds);
  camera.settings.timeZone = timeZone;
  camera.settings.timeZoneInfo = timeZoneInfo;
  return kStatusOk;
}

std::uint32_t setOwnerName(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  // A name that is too long or has no terminator gives nothing, and the stored name is kept.
  std::optional<std::string> name = readCString(args, kOwnerNameMaxChars);
  if (!name) return kStatusBadParameter;
  camera.settings.ownerName = std::move(*name);
  return kStatusOk;
}

std::uint32_t getFileNamePrefix(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  results.bytes(camera.settings.fileNamePrefix);
  return kStatusOk;
}

std::uint32_t setFileNamePrefix(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  // Read into a zeroed temporary and stored only if every byte arrived, so a short block leaves
  // the old prefix in place.
  decltype(camera.settings.fileNamePrefix) prefix{};
  args.bytes(prefix);
  if (!args.ok()) return kStatusBadParameter;
  camera.settings.fileNamePrefix = prefix;
  return kStatusOk;
}

std::uint32_t getBuzzer(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  results.u32(camera.settings.buzzer);
  return kStatusOk;
}

std::uint32_t setBuzzer(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t onOff = args.u32();
  // Only 0 and 1 are accepted; 2 gives kStatusBadParameter, as does a missing word.
  if (!args.ok() || onOff > 1) return kStatusBadParameter;
  camera.settings.buzzer = onOff;
  return kStatusOk;
}

// Also the keep-alive: a battery request whose refConst asks the camera to
// stay on.
std::uint32_t getBatteryStatus(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  // Counted before the reply is built; CompactCamera::keepAliveCount reports this count.
  if (command.refConst == kRefConstKeepAlive) ++camera.keepAliveCount;
  results.u32(camera.settings.batteryStatus);
  return kStatusOk;
}

// Arguments: eraseSelector, bootDisk, the volume label in a 32-byte field,
// 128 reserved bytes, then the drive name. Result: the progress in percent.
std::uint32_t formatDisk(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  args.u32();  // eraseSelector: the camera always erases everything
  args.u32();  // bootDisk
  // The label may hold one character fewer than its field.
  std::optional<std::string> label = readCString(args, kVolumeLabelFieldBytes - 1, kVolumeLabelFieldBytes);
  args.skip(kFormatReservedBytes);
  std::optional<std::string> drive = readCString(args, kPathMaxChars);
  // Both strings are checked only after every read, so either one failing rejects the command
  // before any card is looked up.
  if (!label || !drive) return kStatusBadParameter;
  MemoryCard* card = camera.findCard(*drive);
  if (!card) return kStatusCardNotAvailable;
  if (card->isWriteProtected()) return kStatusWriteProtected;
  // Formatting happens at once. replyDelay then holds the reply back by the model's
  // formatDuration, and the result reports the finished percentage.
  card->format(std::move(*label));
  camera.replyDelay = camera.model.formatDuration;
  results.u32(kFormatDoneProgressPercent);
  return kStatusOk;
}

// The development-parameter set of a 1-based index, or null.
DevelopParams* developSet(CameraState& camera, std::uint32_t index) {
  // Index 0, and any index past the last set, give null. With three sets, index 3 maps to
  // developParams[2].
  if (index < 1 || index > camera.settings.developParams.size()) return nullptr;
  return &camera.settings.developParams[index - 1];
}

std::uint32_t setDevelopParam(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t index = args.u32();
  DevelopParams params;
  params.valid = args.u32();
  params.enhance = args.i32();
  params.noiseLevel = args.i32();
  params.colorLevel = args.i32();
  params.contrast = args.i32();
  args.skip(kDevelopReservedBytes);
  DevelopParams* set = developSet(camera, index);
  // Checked only after the whole block is read, so a short block and an out-of-range index both
  // give kStatusBadParameter before any fault is taken.
  if (!args.ok() || !set) return kStatusBadParameter;
  // valid 0 means remove, and a queued develop fault of the matching kind is taken first. A
  // refusal returns its status with the set unchanged. A removal resets the set to defaults
  // instead of storing the values sent.
  DevelopParamCommand kind = params.valid == 0 ? DevelopParamCommand::remove : DevelopParamCommand::write;
  if (auto refusal = camera.developFaults.take(kind)) return *refusal;
  *set = params.valid == 0 ? DevelopParams{} : params;
  return kStatusOk;
}

std::uint32_t getDevelopParam(CameraState& camera, const CommandMessage& command, LittleEndianWriter& results) {
  LittleEndianReader args(command.arguments);
  std::uint32_t index = args.u32();
  const DevelopParams* set = developSet(camera, index);
  if (!args.ok() || !set) return kStatusBadParameter;
  // A read fault is taken only for a valid index; a refused read leaves the results zero.
  if (auto refusal = camera.developFaults.take(DevelopParamCommand::read)) return *refusal;
  // Six words are written; the reserved 20 bytes of kDevelopResultBytes stay zero.
  results.u32(index);
  results.u32(set->valid);
  results.i32(set->enhance);
  results.i32(set->noiseLevel);
  results.i32(set->colorLevel);
  results.i32(set->contrast);
  return kStatusOk;
}

std::uint32_t setUiLock(CameraState& camera, const CommandMessage& command, LittleEndianWriter&) {
  LittleEndianReader args(command.arguments);
  std::uint32_t lockType = args.u32();
  if (!args.ok()) return kStatusBadParameter;
  // Any lock type is stored as sent; resetUiLock empties the optional again.
  camera.settings.uiLock = lockType;
  return kStatusOk;
}

std::uint32_t resetUiLock(CameraState& camera, const CommandMessage&, LittleEndianWriter&) {
  camera.settings.uiLock.reset();
  return kStatusOk;
}

std::uint32_t getBodyId(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  results.u32(camera.model.bodyId);
  return kStatusOk;
}

std::uint32_t getFunctionInfo(CameraState& camera, const CommandMessage&, LittleEndianWriter& results) {
  // Fills the kFunctionInfoBytes of results that the table reserves for this command from the
  // model.
  writeFunctionInfo(camera.model, results);
  return kStatusOk;
}

std::uint32_t exitPlayback(CameraState& camera, const CommandMessage&, LittleEndianWriter&) {
  camera.settings.inPlaybackMode = false;
  return kStatusOk;
}

constexpr std::size_t kQueryResultBytes = 4 + 4 + kModelNameFieldBytes + kOwnerNameFieldBytes;
constexpr std::size_t kWordBytes = 4;

// Each entry gives the message ID, the frame category, the version bits the model must announce,
// the result bytes after errCode, and the handler. Format, the develop parameters, body ID and
// function info need capability bits; the rest need none.
constexpr CommandEntry kControlCommands[] = {
    {kMessageQuery, kCategoryCommand, 0, kQueryResultBytes, query},
    {kMessageGetCameraTime, kCategoryCommand, 0, 3 * kWordBytes, getCameraTime},
    {kMessageSetCameraTime, kCategoryCommand, 0, 0, setCameraTime},
    {kMessageSetOwnerName, kCategoryCommand, 0, 0, setOwnerName},
    {kMessageGetFileNamePrefix, kCategoryCommand, 0, kFileNamePrefixBytes, getFileNamePrefix},
    {kMessageSetFileNamePrefix, kCategoryCommand, 0, 0, setFileNamePrefix},
    {kMessageGetBuzzer, kCategoryCommand, 0, kWordBytes, getBuzzer},
    {kMessageSetBuzzer, kCategoryCommand, 0, 0, setBuzzer},
    {kMessageGetBatteryStatus, kCategoryCommand, 0, kWordBytes, getBatteryStatus},
    {kMessageFormatDisk, kCategoryCommand, kVersionCanFormat, kWordBytes, formatDisk},
    {kMessageSetDevelopParam, kCategoryCommand, kVersionHasDevelopParams, 0, setDevelopParam},
    {kMessageGetDevelopParam, kCategoryCommand, kVersionHasDevelopParams, kDevelopResultBytes, getDevelopParam},
    {kMessageSetUiLock, kCategoryCommand, 0, 0, setUiLock},
    {kMessageResetUiLock, kCategoryCommand, 0, 0, resetUiLock},
    {kMessageGetBodyId, kCategoryCommand, kVersionHasBodyId, kWordBytes, getBodyId},
    {kMessageGetFunctionInfo, kCategoryCommand, kVersionHasFunctionInfo, kFunctionInfoBytes, getFunctionInfo},
    {kMessageExitPlayback, kCategoryCommand, 0, 0, exitPlayback},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the program's life.
std::span<const CommandEntry> controlCommands() { return kControlCommands; }

}  // namespace sim::compact
