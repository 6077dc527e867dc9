/*
 * Carries out each driver table slot for the emulated world. Every function first builds a
 * SlotCall with the table field's name and its arguments. Then it either answers a status queued
 * for that call or checks the camera object through `openCamera`, and works on the target Camera
 * or on the driver's DriverState. Reads are two-step: a request stages bytes in `state.pending`
 * through startTransfer and reports their length, then readData drains them. Callbacks into host
 * code (progress, notification, the settings plug-in) run with the world unlocked and relocked
 * afterwards, so that code may call slots itself. fwcamdrv works on `state.current` instead of an
 * object it was handed.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CardRules.h"
#include "CoreFoundation/CoreFoundation.h"
#include "PluginTable.h"
#include "ProgressRecords.h"
#include "WorldState.h"
#include "sim/ReflexDriverOps.h"
#include "sim/ReflexOlderRecords.h"
#include "sim/ReflexSettingRecords.h"
#include "sim/ReflexWhiteBalance.h"

namespace sim::reflex::ops {
namespace {

// The owner name's field: the smallest buffer a caller gives it. A name
// that fills it comes without a terminator.
constexpr std::size_t kOwnerNameBytes = 32;

// "A:\DCIM\X.JPG" -> the volume "A:" and the path below it.
std::pair<Volume*, std::string> locate(Camera& camera, const char* path) {
  // A NULL path finds no volume, so callers answer kDrvNotFound for it rather than failing.
  if (!path) return {nullptr, {}};
  std::string text(path);
  // Only the first backslash separates the volume. "A:" alone gives the volume with an empty path,
  // which is its root.
  const std::size_t split = text.find('\\');
  const std::string volume = text.substr(0, split);
  const std::string rest = split == std::string::npos ? std::string() : text.substr(split + 1);
  for (Volume& candidate : camera.volumes) {
    if (candidate.name == volume) return {&candidate, rest};
  }
  return {nullptr, {}};
}

// A card size of the volume (kilobytes) in the unit the camera reports;
// bytes beyond what 32 bits hold are reported as the most they hold.
UInt32 reportedSpace(const Camera& camera, UInt32 kilobytes) {
  // The camera's function information decides the unit. Bytes saturate: 4194304 KB is exactly 2^32
  // bytes and is reported as 0xFFFFFFFF, while 64000 KB is reported as 65536000.
  if (reportsSpaceInKilobytes(camera.functionInfo)) return kilobytes;
  return UInt32(std::min<UInt64>(UInt64{kilobytes} * kSpaceUnitBytes, 0xFFFFFFFFu));
}

// A new transfer replaces any one under way, and the caller learns its full length at once. An
// empty transfer still stays under way until readData is called with a length of 0.
void startTransfer(DriverState& state, std::vector<UInt8> data, UInt32* length) {
  *length = static_cast<UInt32>(data.size());
  state.pending = std::move(data);
  state.offset = 0;
  state.transferring = true;
}

// Host byte order, as the listing format promises.
void putU32(std::vector<UInt8>& out, UInt32 value) {
  const UInt8* bytes = reinterpret_cast<const UInt8*>(&value);
  out.insert(out.end(), bytes, bytes + 4);
}

// A folder listing: per entry a u8 (1 folder, 0 file), a u32 size in host
// order and the zero-terminated name; folders down to `depth` levels.
std::vector<UInt8> listFolder(const Volume& volume, const std::string& folder, UInt8 depth) {
  std::vector<UInt8> out;
  const std::string prefix = folder.empty() ? std::string() : folder + "\\";
  // A depth of 0 is read as 1, which lists only direct children. With depth 2 for "DCIM", both
  // "DCIM\100REFLX" and "DCIM\100REFLX\IMG.JPG" are listed, but nothing one level deeper.
  auto below = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return false;
    const auto levels = std::count(path.begin() + static_cast<long>(prefix.size()), path.end(), '\\');
    return levels < std::max<int>(depth, 1);
  };
  auto add = [&](bool isFolder, UInt32 size, const std::string& path) {
    out.push_back(isFolder ? 1 : 0);
    putU32(out, size);
    // Names are given relative to the listed folder, with its prefix removed.
    out.insert(out.end(), path.begin() + static_cast<long>(prefix.size()), path.end());
    out.push_back(0);
  };
  // All folders come before all files, and files follow the map's sorted order of paths.
  for (const std::string& path : volume.folders) {
    if (below(path)) add(true, 0, path);
  }
  for (const auto& [path, bytes] : volume.files) {
    if (below(path)) add(false, static_cast<UInt32>(bytes.size()), path);
  }
  return out;
}

// The progress callback runs with the world unlocked so it may call other slots, and the world is
// relocked before the caller touches state again. Each step is passed with the caller's context.
void reportProgress(SlotCall& call, dslProgressCB progress, UInt32 contextH, std::initializer_list<UInt32> steps) {
  if (!progress) return;
  call.unlock();
  for (UInt32 step : steps) {
    FormatProgParam_X param{step, contextH};
    progress(&param);
  }
  call.relock();
}

}  // namespace

dsERRORCODE initialCommunicate(Driver d) {
  SlotCall call(d, "initialCommunicate", nullptr);
  // A status queued by failNext for this call is answered instead of doing the work.
  if (call.injected()) return call.injected();
  call.state.initialised = true;
  return 0;
}

dsERRORCODE terminateCommunication(Driver d) {
  SlotCall call(d, "terminateCommunication", nullptr);
  if (call.injected()) return call.injected();
  call.state.initialised = false;
  call.state.callback = nullptr;
  // The fwcamdrv camera opened by openPort is forgotten along with the callback.
  call.state.current = nullptr;
  return 0;
}

dsERRORCODE getPluggedDeviceList(Driver d, UInt32* pNumOfDevice, dsPORTDescrip* deviceList) {
  // The room the caller offers (*pNumOfDevice on entry) is recorded, or 0 when the pointer is
  // NULL.
  SlotCall call(d, "getPluggedDeviceList", nullptr, pNumOfDevice ? *pNumOfDevice : 0, deviceList);
  if (call.injected()) return call.injected();
  if (!call.state.initialised) return kDrvNotInitialised;
  if (!pNumOfDevice) return kDrvBadArgument;
  UInt32 plugged = 0;
  for (const Camera& camera : call.state.cameras) plugged += camera.plugged ? 1 : 0;
  // With no list, this is only the count query. It does not consume the overstate knob, which is
  // saved for the listing that fills entries.
  if (!deviceList) {
    *pNumOfDevice = plugged;
    return 0;
  }
  UInt32 written = 0;
  for (const Camera& camera : call.state.cameras) {
    // At most the offered number of plugged cameras are written. Unplugged ones are skipped and
    // take no slot.
    if (!camera.plugged || written == *pNumOfDevice) continue;
    std::memcpy(&deviceList[written++], &camera.port, sizeof camera.port);
  }
  *pNumOfDevice = written + std::exchange(call.state.overstate, 0);
  return 0;
}

dsERRORCODE openPort(Driver d, dsCamObj* newObj, const dsPORTDescrip* portData) {
  // Recorded under the table field name "dslrOpenPort". initialCommunicate is not required.
  SlotCall call(d, "dslrOpenPort", nullptr, newObj, portData);
  if (call.injected()) return call.injected();
  // fwcamdrv gives no place for an object; every other driver must.
  if (!portData || (d != Driver::kFireWire && !newObj)) return kDrvBadArgument;
  for (std::size_t i = 0; i < call.state.cameras.size(); ++i) {
    const Camera& camera = call.state.cameras[i];
    // The whole descriptor must match byte for byte, and an unplugged camera never matches.
    if (!camera.plugged || std::memcmp(&camera.port, portData, sizeof camera.port) != 0) continue;
    // Each open adds a new object, even for a camera that is already open.
    OpenCamera& open = call.state.objects.emplace_back(OpenCamera{i, false});
    if (newObj) {
      *newObj = &open;
    } else {
      call.state.current = &open;
    }
    return 0;
  }
  return kDrvNotFound;
}

dsERRORCODE closePort(Driver d, dsCamObj obj) {
  SlotCall call(d, "dslrClosePort", obj);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  // For fwcamdrv the object argument is ignored and the current open camera is closed. The object
  // is marked closed rather than removed from `state.objects`.
  OpenCamera* open = d == Driver::kFireWire ? call.state.current : static_cast<OpenCamera*>(obj);
  open->closed = true;
  if (d == Driver::kFireWire) call.state.current = nullptr;
  return 0;
}

dsERRORCODE openCameraComm(Driver d, dsCamObj obj, UInt32 debugFlag, dslNotificationCB cb, UInt32 contextH) {
  SlotCall call(d, "openCameraComm", obj, debugFlag, reinterpret_cast<void*>(cb), contextH);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  // The callback and its context replace any that were registered before.
  call.state.callback = cb;
  call.state.contextH = contextH;
  return 0;
}

dsERRORCODE closeCameraComm(Driver d, dsCamObj obj) {
  SlotCall call(d, "closeCameraComm", obj);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  call.state.callback = nullptr;
  // Any transfer under way ends, so a later readData answers kDrvNoTransfer.
  call.state.transferring = false;
  return 0;
}

dsERRORCODE getOpenCameraPort(Driver d, dsCamObj obj, tPORT_DESCRIPTOR* port) {
  SlotCall call(d, "getOpenCameraPort", obj, port);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!port) return kDrvBadArgument;
  *port = &camera->port;
  return 0;
}

dsERRORCODE getCameraPort(Driver d, dsCamObj obj, UInt32 selector, UInt32 hWndParent, UInt32 modelID,
                          tPORT_DESCRIPTOR* port) {
  SlotCall call(d, "getCameraPort", obj, selector, hWndParent, modelID, port);
  // Only a queued status can refuse this call; no open camera is needed.
  if (call.injected()) return call.injected();
  if (!port) return kDrvBadArgument;
  for (Camera& camera : call.state.cameras) {
    // The first plugged camera of the model is chosen; the selector and window arguments have no
    // effect.
    if (camera.plugged && camera.model.ModelID == modelID) {
      *port = &camera.port;
      return 0;
    }
  }
  return kDrvNotFound;
}

dsERRORCODE getModelDescrip(Driver d, dsCamObj obj, dsMODEL_DESCRIPTOR* desc) {
  SlotCall call(d, "getModelDescrip", obj, desc);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!desc) return kDrvBadArgument;
  // All 36 bytes: a smaller buffer shows under the sanitizers.
  std::memcpy(desc, &camera->model, sizeof camera->model);
  return 0;
}

dsERRORCODE getVols(Driver d, dsCamObj obj, dsVOLUME_DATA* data, UInt16* count) {
  // The number of entries offered is recorded, or 0 when the pointer is NULL.
  SlotCall call(d, "getVols", obj, data, count ? *count : 0);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // The library gives room for two entries, the settings plug-ins for one
  // to three.
  if (!data || !count || *count == 0) return kDrvBadArgument;
  UInt8* out = reinterpret_cast<UInt8*>(data);
  // Entries follow the head that holds the count. Each entry is u16 hardware type and u16
  // removable, then u32 total and u32 free space in the reported unit, then the zero-terminated
  // name at kDsVolumeEntryFixedBytes.
  std::size_t at = kDsVolumeDataHeadBytes;
  UInt32 written = 0;
  // The ignoreNextVolumeRoom knob is consumed here whether or not it was set.
  const bool ignoreRoom = std::exchange(call.state.ignoreVolumeRoom, false);
  for (const Volume& volume : camera->volumes) {
    // Example: three volumes with room for two give two entries and a count of 2. With the knob
    // set, all three are written past the offered room.
    if (written == *count && !ignoreRoom) break;
    const UInt16 head16[2] = {volume.hwType, volume.removable};
    const UInt32 head32[2] = {reportedSpace(*camera, volume.totalSpace), reportedSpace(*camera, volume.freeSpace)};
    std::memcpy(out + at, head16, sizeof head16);
    std::memcpy(out + at + 4, head32, sizeof head32);
    std::memcpy(out + at + kDsVolumeEntryFixedBytes, volume.name.c_str(), volume.name.size() + 1);
    at += dsVolumeEntryBytes(volume.name.size());
    ++written;
  }
  // The count goes into the data head as well, so a camera that answers no count in *count still
  // fills the head.
  std::memcpy(out, &written, 4);
  *count = camera->answersNoVolumeCount ? 0 : static_cast<UInt16>(written);
  return 0;
}

dsERRORCODE getDirs(Driver d, dsCamObj obj, const dsDIR_SUBTREE* subtree, UInt32* length) {
  // Recorded under the field name "getDir".
  SlotCall call(d, "getDir", obj, subtree, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!subtree || !length) return kDrvBadArgument;
  // The volume path is read at its fixed offset inside the subtree record, and the record's depth
  // field is passed on.
  const char* path = reinterpret_cast<const char*>(subtree) + kDsDirSubtreePathOffset;
  auto [volume, folder] = locate(*camera, path);
  if (!volume) return kDrvNotFound;
  // A path that names no folder, or names a file, is refused; the volume root always lists.
  if (!folder.empty() && std::find(volume->folders.begin(), volume->folders.end(), folder) == volume->folders.end()) {
    return kDrvNotFound;
  }
  startTransfer(call.state, listFolder(*volume, folder, subtree->byDepth), length);
  return 0;
}

dsERRORCODE getFile(Driver d, dsCamObj obj, const char* path, UInt32* length) {
  SlotCall call(d, "getFile", obj, path, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  // locate accepts a NULL path, so the NULL length is checked first and answered with
  // kDrvBadArgument.
  if (!length) return kDrvBadArgument;
  if (!volume || !volume->files.count(file)) return kDrvNotFound;
  startTransfer(call.state, volume->files[file], length);
  return 0;
}

dsERRORCODE getParsingHeader(Driver d, dsCamObj obj, const char* path, UInt32* length) {
  SlotCall call(d, "getParsingHeader", obj, path, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  if (!length) return kDrvBadArgument;
  if (!volume || !volume->files.count(file)) return kDrvNotFound;
  const std::vector<UInt8>& bytes = volume->files[file];
  // Only the first 1024 bytes at most are staged: a 300-byte file gives 300, and a 5000-byte file
  // gives 1024.
  startTransfer(call.state, std::vector<UInt8>(bytes.begin(), bytes.begin() + std::min<long>(1024, bytes.size())),
                length);
  return 0;
}

dsERRORCODE readData(Driver d, dsCamObj obj, void* buffer, UInt32 length) {
  // Recorded under the field name "dslrReadData".
  SlotCall call(d, "dslrReadData", obj, buffer, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  DriverState& state = call.state;
  if (!state.transferring) return kDrvNoTransfer;
  // A NULL buffer also answers kDrvReadTooLong. Example: a 3000-byte transfer read in blocks of
  // 1024, 1024 and 952 ends exactly at the last block, and any longer block is refused.
  if (!buffer || length > state.pending.size() - state.offset) return kDrvReadTooLong;
  std::memcpy(buffer, state.pending.data() + state.offset, length);
  state.offset += length;
  // The transfer ends only once every byte has been read; after that, reads answer kDrvNoTransfer.
  if (state.offset == state.pending.size()) state.transferring = false;
  return 0;
}

dsERRORCODE resetTransfer(Driver d, dsCamObj obj, UInt32 type) {
  SlotCall call(d, "dslrResetTransfer", obj, type);
  // Only a queued status refuses this call; no open camera is needed.
  if (call.injected()) return call.injected();
  call.state.transferring = false;
  call.state.pending.clear();
  return 0;
}

dsERRORCODE deleteFiles(Driver d, dsCamObj obj, const char* path) {
  SlotCall call(d, "deleteFiles", obj, path);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  // A path that names a folder is answered with kDrvIsFolder by deleteFile.
  return volume ? deleteFile(*volume, file) : kDrvNotFound;
}

dsERRORCODE deleteVolPictures(Driver d, dsCamObj obj, const char* volName, dslProgressCB progress, UInt32 contextH) {
  SlotCall call(d, "deleteVolPictures", obj, volName, reinterpret_cast<void*>(progress), contextH);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, rest] = locate(*camera, volName);
  if (!volume) return kDrvNotFound;
  // Every file goes, but the folders stay. Progress is then reported at 50 and 100 with the
  // caller's context.
  volume->files.clear();
  reportProgress(call, progress, contextH, {50, 100});
  return 0;
}

dsERRORCODE formatVol(Driver d, dsCamObj obj, const char* volName, dslProgressCB progress) {
  SlotCall call(d, "formatVol", obj, volName, reinterpret_cast<void*>(progress));
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // Only the volume part of the name matters; anything after the first backslash is ignored.
  auto [volume, rest] = locate(*camera, volName);
  if (!volume) return kDrvNotFound;
  volume->files.clear();
  volume->folders.clear();
  volume->freeSpace = volume->totalSpace;
  // A format reports with context 0: the slot is given none.
  reportProgress(call, progress, 0, {25, 50, 75, 100});
  return 0;
}

dsERRORCODE createDir(Driver d, dsCamObj obj, const char* path) {
  SlotCall call(d, "createDir", obj, path);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, folder] = locate(*camera, path);
  // makeFolder does all the checks; a missing volume is kDrvNotFound.
  return volume ? makeFolder(*volume, folder) : kDrvNotFound;
}

dsERRORCODE removeDir(Driver d, dsCamObj obj, const char* path) {
  SlotCall call(d, "removeDir", obj, path);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, folder] = locate(*camera, path);
  return volume ? removeFolder(*volume, folder) : kDrvNotFound;
}

dsERRORCODE putFile(Driver d, dsCamObj obj, const char* path, UInt32 length, UInt32 offset, const void* data) {
  SlotCall call(d, "putFile", obj, path, length, offset, data);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  // The argument order differs between the two: putFile takes length before offset, while
  // writeFileBlock takes offset, data, length.
  return volume ? writeFileBlock(*volume, file, offset, data, length) : kDrvNotFound;
}

dsERRORCODE setFileAttribs(Driver d, dsCamObj obj, const char* path, UInt32 attribs) {
  SlotCall call(d, "setFileAttribs", obj, path, attribs);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  // Only the file's existence is checked; the attributes are not stored.
  return volume && volume->files.count(file) ? 0 : kDrvNotFound;
}

dsERRORCODE setFileTimes(Driver d, dsCamObj obj, const char* path, UInt32 fileTime) {
  SlotCall call(d, "setFileTimes", obj, path, fileTime);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  auto [volume, file] = locate(*camera, path);
  // Only the file's existence is checked; the time is not stored.
  return volume && volume->files.count(file) ? 0 : kDrvNotFound;
}

dsERRORCODE showSettingsUI(Driver d, dsCamObj obj, UInt32 connH, UInt32 hWndParent, void* table) {
  // The table pointer is not recorded.
  SlotCall call(d, "showSettingsUI", obj, connH, hWndParent);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // The plug-in identifier and hidden slots are copied while the world is locked, because the
  // plug-in runs unlocked and may call slots that change state.
  const std::string identifier = camera->pluginIdentifier;
  const std::set<std::string> hidden = call.state.hiddenSlots;
  call.unlock();
  CFStringRef name = CFStringCreateWithCString(nullptr, identifier.c_str(), kCFStringEncodingASCII);
  // A missing identifier, bundle or entry point all answer kDrvNoPlugin.
  CFBundleRef plugin = name ? CFBundleGetBundleWithIdentifier(name) : nullptr;
  if (name) CFRelease(name);
  void* entry = plugin ? CFBundleGetFunctionPointerForName(plugin, CFSTR("DoCameraSettingUI")) : nullptr;
  dsERRORCODE status = kDrvNoPlugin;
  if (entry && d == Driver::kFireWire) {
    // fwcamdrv's plug-in gets only a copy of the extended table. Other drivers' plug-ins get a
    // copy of the base table plus the camera object. In both copies the hidden slots are NULL.
    dsEXPBASEAPI_FUNCTBL copy = pluginTable(*static_cast<const dsEXPBASEAPI_FUNCTBL*>(table), hidden);
    status = reinterpret_cast<DoCameraSettingUIExpProc>(entry)(&copy);
  } else if (entry) {
    dsbaseAPI copy = pluginTable(*static_cast<const dsbaseAPI*>(table), hidden);
    status = reinterpret_cast<DoCameraSettingUIBaseProc>(entry)(&copy, obj);
  }
  call.relock();
  // The plug-in's own answer is returned unchanged.
  return status;
}

dsERRORCODE readSetting(Driver d, dsCamObj obj, UInt32 tag, void* data) {
  SlotCall call(d, "readSetting", obj, tag, data);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!data) return kDrvBadArgument;
  auto putWord = [&](UInt32 value) { std::memcpy(data, &value, 4); };
  switch (tag) {
    case kSettingTagOwnerName:
      // The terminator is included only when it fits: a 40-character name in a 32-byte field gives
      // 32 bytes with no zero, while a 10-character name gives 11 bytes.
      std::memcpy(data, camera->owner.c_str(), std::min(camera->owner.size() + 1, camera->ownerFieldBytes));
      return 0;
    case kSettingTagDateTime:
      putWord(camera->clock);
      return 0;
    case kSettingTagFirmwareVersion: {
      // The version is cut to leave room for a zero, and the padded field is always written at
      // full size.
      char text[kDsFirmwareVersionBytes] = {};
      std::memcpy(text, camera->firmware.data(), std::min(camera->firmware.size(), sizeof text - 1));
      std::memcpy(data, text, sizeof text);
      return 0;
    }
    case kSettingTagBatteryStatus:
      putWord(camera->battery);
      return 0;
    case kSettingTagRemoteAPIVersion:
      putWord(camera->remoteAPIVersion);
      return 0;
    case kSettingTagBodyID:
      // A camera without a body number refuses this tag; kDrvNoBodyID has the same value as
      // kDrvNotSupported.
      if (camera->bodyID == 0) return kDrvNoBodyID;
      putWord(camera->bodyID);
      return 0;
    case kSettingTagDriverFunctionInfo:
      // All 832 bytes: a smaller buffer shows under the sanitizers.
      std::memcpy(data, camera->functionInfo, sizeof camera->functionInfo);
      return 0;
    default:
      return kDrvNotSupported;
  }
}

dsERRORCODE writeSetting(Driver d, dsCamObj obj, UInt32 tag, const void* data) {
  SlotCall call(d, "writeSetting", obj, tag, data);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!data) return kDrvBadArgument;
  switch (tag) {
    case kSettingTagOwnerName: {
      const char* text = static_cast<const char*>(data);
      // The name must end within 32 bytes, which allows at most 31 characters. strnlen never reads
      // past 32.
      const std::size_t length = strnlen(text, kOwnerNameBytes);
      if (length == kOwnerNameBytes) return kDrvBadArgument;
      camera->owner.assign(text, length);
      return 0;
    }
    case kSettingTagDateTime:
      // Only the owner name and the clock can be written; every other tag is kDrvNotSupported.
      std::memcpy(&camera->clock, data, 4);
      return 0;
    default:
      return kDrvNotSupported;
  }
}

dsERRORCODE setNotificationCB(Driver d, dsCamObj obj, dslNotificationCB cb, UInt32 contextH) {
  SlotCall call(d, "setNotificationCB", obj, reinterpret_cast<void*>(cb), contextH);
  // Unlike openCameraComm, no open camera is needed.
  if (call.injected()) return call.injected();
  call.state.callback = cb;
  call.state.contextH = contextH;
  return 0;
}

dsERRORCODE releaseControlEx(Driver d, dsCamObj obj, UInt32 code, UInt32 sizeOfParam, void* param, UInt32 sizeOfRet,
                             void* ret) {
  SlotCall call(d, "releaseControlEx", obj, code, sizeOfParam, param, sizeOfRet, ret);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // The code is echoed into the first 4 bytes of the answer before the code is checked, so even a
  // refused call fills them.
  if (ret && sizeOfRet >= 4) std::memcpy(ret, &code, 4);
  switch (code) {
    case kReleaseStart:
      camera->releaseActive = true;
      return 0;
    case kReleaseEnd:
      camera->releaseActive = false;
      return 0;
    case kReleaseShutter: {
      // The shutter works only between kReleaseStart and kReleaseEnd.
      if (!camera->releaseActive) return kDrvBadArgument;
      // The image is 90000 bytes of the repeating pattern 0, 1, ..., 250. It replaces the previous
      // one and stays until the next shot.
      camera->releasedImage.assign(90000, 0);
      for (std::size_t i = 0; i < camera->releasedImage.size(); ++i) {
        camera->releasedImage[i] = static_cast<UInt8>(i % 251);
      }
      // The release event reaches the callback before the call returns.
      dslNotificationCB callback = call.state.callback;
      // Every shot is announced with sequence number 1.
      UInt32 sequence = 1;
      // The callback was copied under the lock; it then runs unlocked so the host can fetch the
      // image from within it.
      call.unlock();
      if (callback) callback(kEventReleased, &sequence, sizeof sequence);
      call.relock();
      return 0;
    }
    default:
      return kDrvBadArgument;
  }
}

dsERRORCODE releaseControlGetReleasedData(Driver d, dsCamObj obj, UInt32 kind, UInt32 sequence, UInt32* length) {
  // Recorded under the field name "releaseControlGetReleaseData". The kind and sequence are
  // ignored, and the last image is staged again on every call.
  SlotCall call(d, "releaseControlGetReleaseData", obj, kind, sequence, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!length) return kDrvBadArgument;
  if (camera->releasedImage.empty()) return kDrvNotFound;
  startTransfer(call.state, camera->releasedImage, length);
  return 0;
}

dsERRORCODE releaseControlGetViewFinderData(Driver d, dsCamObj obj, UInt32* length) {
  SlotCall call(d, "releaseControlGetViewFinderData", obj, length);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!length) return kDrvBadArgument;
  // An empty frame stages a zero-length transfer instead of being refused.
  startTransfer(call.state, camera->viewFinderFrame, length);
  return 0;
}

dsERRORCODE exchange(Driver d, dsCamObj obj, const char* op, const void* send, UInt32 sendSize, void* ret,
                     UInt32 retSize) {
  SlotCall call(d, op, obj, send, sendSize, ret, retSize);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  if ((sendSize && !send) || (retSize && !ret)) return kDrvBadArgument;
  // The reply holds the leading bytes of what was sent: 10 bytes sent with room for 4 returns the
  // first 4. Any room beyond what was sent is left untouched.
  if (retSize) std::memcpy(ret, send, std::min(sendSize, retSize));
  return 0;
}

dsERRORCODE messageTx(Driver d, dsCamObj obj, const void* send, UInt32 sendSize, UInt32* retSize) {
  SlotCall call(d, "dslrMessageTx", obj, send, sendSize, retSize);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  if (!retSize) return kDrvBadArgument;
  *retSize = sendSize;
  return 0;
}

dsERRORCODE getRemoteAPIVersion(Driver d, dsCamObj obj, UInt32* version) {
  SlotCall call(d, "getRemoteAPIVersion", obj, version);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!version) return kDrvBadArgument;
  *version = camera->remoteAPIVersion;
  return 0;
}

dsERRORCODE sizedRecord(Driver d, dsCamObj obj, const char* op, UInt32 size, void* record) {
  SlotCall call(d, op, obj, size, record);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!record || size == 0) return kDrvBadArgument;
  const std::string name(op);
  // Any slot name that does not begin with "set" is treated as a read. The family is the name
  // without its first three characters: "getGammaLookupTable" gives "GammaLookupTable".
  const bool write = name.compare(0, 3, "set") == 0;
  const std::string family = name.substr(3);
  // checkSizedRecord's refusal applies to reads as well as writes.
  if (dsERRORCODE refused = checkSizedRecord(family, size, record)) return refused;
  const auto key = std::make_pair(family, recordSelector(family, size, record));
  if (family == "WhiteBalanceParameters" && !isWhiteBalanceRegister(key.second)) return kDrvBadArgument;
  auto stored = camera->records.find(key);
  if (write) {
    // A write stores the whole record under its own selector and may replace one of a different
    // size.
    storeRecord(*camera, family, record, size);
    return 0;
  }
  if (stored == camera->records.end()) {
    // Nothing stored yet: the record comes back empty, its selector kept.
    const std::size_t keep = key.second != 0 ? 4 : 0;
    std::memset(static_cast<UInt8*>(record) + keep, 0, size - keep);
    return 0;
  }
  // A record stored with another size cannot be read at this size.
  if (stored->second.size() != size) return kDrvBadArgument;
  std::memcpy(record, stored->second.data(), size);
  return 0;
}

dsERRORCODE uiLock(Driver d, dsCamObj obj, const char* op, UInt32 lockType) {
  SlotCall call(d, op, obj, lockType);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // "setUILock" stores the lock type; any other name releases it to 0.
  camera->uiLock = std::strcmp(op, "setUILock") == 0 ? lockType : 0;
  return 0;
}

dsERRORCODE createDCFDir(Driver d, dsCamObj obj, const char* name, char* out) {
  SlotCall call(d, "createDCFDir", obj, name, out);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // Refused unless a volume exists, the name has at most 5 characters, and the next number is at
  // most 999. A refusal leaves the number unused.
  if (!name || !out || camera->volumes.empty() || strnlen(name, 6) > 5 || camera->nextDCFNumber > 999) {
    return kDrvBadArgument;
  }
  char folder[sizeof(dsDCFDIR_NAME_STR)] = {};
  // The number takes three digits and the name is padded with spaces to five. Example: number 100
  // with "REF" gives "100REF  ", which the next line makes "100REF__".
  std::snprintf(folder, sizeof folder, "%03u%-5.5s", static_cast<unsigned>(camera->nextDCFNumber++), name);
  std::replace(folder, folder + 8, ' ', '_');
  // The folder is added on the first volume under "DCIM\". Whether DCIM exists, or whether the
  // name is already taken, is not checked.
  camera->volumes.front().folders.push_back(std::string("DCIM\\") + folder);
  // All 9 bytes: a smaller buffer shows under the sanitizers.
  std::memcpy(out, folder, sizeof folder);
  return 0;
}

dsERRORCODE setDirectWhiteBalance(Driver d, dsCamObj obj, UInt32 kelvin) {
  SlotCall call(d, "setDirectWhiteBalanceSetting", obj, kelvin);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // Any value is accepted and returned unchanged by getDirectWhiteBalance.
  camera->kelvin = kelvin;
  return 0;
}

dsERRORCODE getDirectWhiteBalance(Driver d, dsCamObj obj, UInt32* kelvin) {
  SlotCall call(d, "getDirectWhiteBalanceSetting", obj, kelvin);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!kelvin) return kDrvBadArgument;
  *kelvin = camera->kelvin;
  return 0;
}

dsERRORCODE cameraIdle(Driver d, dsCamObj obj, UInt32 type) {
  SlotCall call(d, "cameraIdle", obj, type);
  // Only the object is checked; nothing changes.
  return call.openCamera(obj);
}

dsERRORCODE shutDownCloseCameraComm(Driver d, dsCamObj obj, UInt32 connH) {
  SlotCall call(d, "shutDownCloseCameraComm", obj, connH);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  // Only the callback is dropped; the camera stays open.
  call.state.callback = nullptr;
  return 0;
}

dsERRORCODE getPersonalFunctionExSize(Driver d, dsCamObj obj, UInt32* size) {
  SlotCall call(d, "getPersonalFunctionExSize", obj, size);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  if (!size) return kDrvBadArgument;
  *size = static_cast<UInt32>(camera->personalFunctions.size());
  return 0;
}

dsERRORCODE personalFunctionEx(Driver d, dsCamObj obj, const char* op, UInt32 size, void* block) {
  SlotCall call(d, op, obj, size, block);
  if (dsERRORCODE refused = call.openCamera(obj)) return refused;
  Camera* camera = call.target;
  // The size must match the block exactly. A name equal to "setPersonalFunctionEx" writes the
  // block; any other name reads it.
  if (!block || size != camera->personalFunctions.size()) return kDrvBadArgument;
  if (std::strcmp(op, "setPersonalFunctionEx") == 0) {
    std::memcpy(camera->personalFunctions.data(), block, size);
  } else {
    std::memcpy(block, camera->personalFunctions.data(), size);
  }
  return 0;
}

dsERRORCODE unfixed(Driver d, dsCamObj obj, const char* op) {
  SlotCall call(d, op, obj);
  // The queued status, or 0; no open camera is needed.
  return call.injected();
}

}  // namespace sim::reflex::ops
