// Changing objects: uploads (SendObjectInfo with SendObject or the vendor's
// SendPartialObject), deletion, protection, the archive flag and the time.
#include <algorithm>

#include "DataSets.h"
#include "Operations.h"
#include "Wire.h"

namespace sim::ptp {
namespace {

// A parent of 0xFFFFFFFF from the host means the storage's top level. The store holds the top
// level as parent 0.
constexpr std::uint32_t kTopLevel = 0xFFFFFFFF;
// The longest path the card's file system holds, in the host's form, drive
// and backslashes included ("A:\DCIM\100VOREL\IMG_0001.JPG").
constexpr std::size_t kMostObjectPathChars = 255;

// What the host announces of an object.
struct Announcement {
  std::uint16_t format = 0;
  // This is the announced byte count. An upload is complete once at least this many bytes have
  // arrived.
  std::uint32_t size = 0;
  std::uint16_t associationType = 0;
  std::string name;
  std::string captureDate;
};

// Reads the ObjectInfo dataset in field order and keeps only the format, size, association type,
// file name and capture date. It returns nullopt when the reader fails or no name is read. A date
// that reads as nullopt becomes empty.
std::optional<Announcement> readObjectInfo(std::span<const std::uint8_t> data) {
  platform::LittleEndianReader reader(data);
  Announcement a;
  reader.u32();  // storage: the command's parameter decides
  a.format = reader.u16();
  reader.u16();  // protection
  a.size = reader.u32();
  // These 30 bytes are the thumbnail format (u16) and seven u32 fields, from the thumbnail's
  // compressed size through the parent object.
  reader.skip(2 + 4 * 7);  // thumbnail and image fields, parent
  a.associationType = reader.u16();
  reader.skip(8);  // association description, sequence number
  std::optional<std::string> name = readPtpString(reader);
  std::optional<std::string> date = readPtpString(reader);
  if (!reader.ok() || !name) return std::nullopt;
  a.name = *name;
  a.captureDate = date ? *date : std::string();
  return a;
}

// These are the formats that the camera files itself when the host leaves the choice of storage to
// it.
bool cameraPlacesFormat(std::uint16_t format) {
  return format == kFormatExifJpeg || format == kFormatAvi || format == kFormatRaw || format == kFormatFirmware;
}

Answer sendObjectInfo(OperationContext& c) {
  CameraState& s = c.state;
  std::optional<Announcement> a = readObjectInfo(c.dataOut);
  if (!a || a->name.empty()) return Answer::failed(kRspInvalidParameter);
  std::uint32_t storageId = c.command.param(0);
  std::uint32_t parent = c.command.param(1);
  const StorageSpec* storage = nullptr;
  // Storage 0 leaves the placement to the camera. The camera's own formats go to the first
  // writable storage and, except firmware, into its image folder. Other formats go to the top
  // level of the first storage.
  if (storageId == 0) {
    storage = cameraPlacesFormat(a->format) ? firstWritableStorage(s.store)
                                            : (s.store.storages().empty() ? nullptr : &s.store.storages()[0]);
    if (!storage) return Answer::failed(kRspStoreReadOnly);
    parent = cameraPlacesFormat(a->format) && a->format != kFormatFirmware ? imageFolder(s.store, storage->id) : 0;
  } else {
    storage = s.store.storage(storageId);
    if (!storage) return Answer::failed(kRspInvalidStorageId);
    if (parent == kTopLevel) parent = 0;
  }
  if (storageRefusesChange(*storage, false)) return Answer::failed(kRspStoreReadOnly);
  if (parent != 0) {
    const ObjectRecord* folder = s.store.find(parent);
    if (!folder || !folder->isFolder() || folder->storageId != storage->id) {
      return Answer::failed(kRspInvalidParentObject);
    }
  }
  std::string folderPath = parent != 0 ? s.store.hostPath(parent) : storage->label + ":";
  // The full host path is the folder, a backslash and the name. "A:" with a 252-character name
  // makes 255 and passes, while 253 characters fail.
  if (folderPath.size() + 1 + a->name.size() > kMostObjectPathChars) return Answer::failed(kRspInvalidParameter);
  if (s.store.freeBytes(storage->id) < a->size) return Answer::failed(kRspStoreFull);
  if (s.store.childNamed(storage->id, parent, a->name)) return Answer::failed(kRspGeneralError);
  ObjectRecord record;
  record.storageId = storage->id;
  record.parent = parent;
  record.name = a->name;
  record.format = a->format;
  // Folders keep an association type of at least 1 even when the host sends 0. Other objects have
  // none.
  record.associationType = a->format == kFormatAssociation ? std::max<std::uint16_t>(a->associationType, 1) : 0;
  record.archive = a->format != kFormatAssociation;
  // A capture date that secondsOfDate turns into 0 is replaced by the camera's current clock.
  record.captureDate = secondsOfDate(a->captureDate) != 0 ? a->captureDate : dateOfSeconds(s.currentClock());
  // An object announced before whose data never came whole is not kept.
  abandonUpload(s);
  // The record exists before any data arrives. Every check above runs first, so a refused
  // announcement leaves an earlier pending upload untouched.
  std::uint32_t handle = s.store.addObject(std::move(record));
  s.upload = PendingUpload{handle, a->size, {}};
  // The response gives the storage, parent and handle actually chosen. These differ from the
  // command's parameters when storage 0 was sent.
  return Answer{kRspOk, {storage->id, parent, handle}, std::nullopt};
}

// Publishes the bytes an upload collected as the object's data; data
// shorter than announced is Incomplete Transfer, and the object ends as an
// abandoned upload does.
Answer finishUpload(CameraState& s) {
  if (s.upload.data.size() < s.upload.size) {
    abandonUpload(s);
    return Answer::failed(kRspIncompleteTransfer);
  }
  // The object may have been removed in the meantime. In that case the pending upload is only
  // cleared.
  if (ObjectRecord* object = s.store.find(s.upload.handle)) {
    object->data = std::make_shared<const Bytes>(std::move(s.upload.data));
  }
  s.upload = PendingUpload{};
  return {};
}

Answer sendObject(OperationContext& c) {
  CameraState& s = c.state;
  // Handle 0 means no announcement is pending. A handle whose object is gone also counts as none.
  if (s.upload.handle == 0 || !s.store.find(s.upload.handle)) return Answer::failed(kRspNoValidObjectInfo);
  // The whole data phase replaces any pieces collected before.
  s.upload.data.assign(c.dataOut.begin(), c.dataOut.end());
  return finishUpload(s);
}

// (offset, size, option): one piece of the announced object; option 0 (the
// whole object) and 3 (the last piece) complete it.
Answer sendPartialObject(OperationContext& c) {
  CameraState& s = c.state;
  if (s.upload.handle == 0 || !s.store.find(s.upload.handle)) return Answer::failed(kRspNoValidObjectInfo);
  // Offset is widened to 64 bits so offset + size cannot wrap. With 1000 bytes announced, offset
  // 900 and size 100 pass, but offset 950 fails.
  std::uint64_t offset = c.command.param(0);
  std::uint32_t option = c.command.param(2);
  if (c.dataOut.size() != c.command.param(1) || offset + c.dataOut.size() > s.upload.size || option > 3) {
    return Answer::failed(kRspInvalidParameter);
  }
  Bytes& data = s.upload.data;
  // Pieces may arrive in any order. Growing the buffer zero-fills any gap, and a later piece can
  // overwrite it.
  if (data.size() < offset + c.dataOut.size()) data.resize(std::size_t(offset + c.dataOut.size()));
  std::copy(c.dataOut.begin(), c.dataOut.end(), data.begin() + std::ptrdiff_t(offset));
  // Options 1 and 2 only store the piece and leave the upload pending.
  return option == 0 || option == 3 ? finishUpload(s) : Answer{};
}

// The object a command names, and whether its storage lets it change.
std::optional<std::uint16_t> refusal(CameraState& s, std::uint32_t handle, bool deleting) {
  const ObjectRecord* object = s.store.find(handle);
  if (!object) return kRspInvalidObjectHandle;
  const StorageSpec* storage = s.store.storage(object->storageId);
  // A storage record that cannot be found does not block the change.
  if (storage && storageRefusesChange(*storage, deleting)) return kRspStoreReadOnly;
  return std::nullopt;
}

Answer deleteObject(OperationContext& c) {
  std::uint32_t handle = c.command.param(0);
  if (auto code = refusal(c.state, handle, true)) return Answer::failed(*code);
  // find cannot return null here, because refusal has already rejected unknown handles. The same
  // holds in the setters below.
  if (c.state.store.find(handle)->readOnly) return Answer::failed(kRspObjectWriteProtected);
  c.state.store.remove(handle);
  return {};
}

Answer setObjectProtection(OperationContext& c) {
  std::uint32_t handle = c.command.param(0);
  if (auto code = refusal(c.state, handle, false)) return Answer::failed(*code);
  std::uint32_t protection = c.command.param(1);
  // Only 0 (none) and 1 (read-only) are accepted.
  if (protection > 1) return Answer::failed(kRspInvalidParameter);
  c.state.store.find(handle)->readOnly = protection == 1;
  return {};
}

Answer setObjectArchive(OperationContext& c) {
  std::uint32_t handle = c.command.param(0);
  if (auto code = refusal(c.state, handle, false)) return Answer::failed(*code);
  // Any nonzero value sets the flag.
  c.state.store.find(handle)->archive = c.command.param(1) != 0;
  return {};
}

// (handle, local seconds, 0).
Answer setObjectTime(OperationContext& c) {
  std::uint32_t handle = c.command.param(0);
  if (auto code = refusal(c.state, handle, false)) return Answer::failed(*code);
  c.state.store.find(handle)->captureDate = dateOfSeconds(c.command.param(1));
  return {};
}

// Each entry gives the operation code, its data phase, a flag and the handler. The out entries
// receive the host's data as dataOut.
constexpr OperationEntry kWriteOperations[] = {
    {kOpSendObjectInfo, DataPhase::out, true, sendObjectInfo},
    {kOpSendObject, DataPhase::out, true, sendObject},
    {kOpSendPartialObject, DataPhase::out, true, sendPartialObject},
    {kOpDeleteObject, DataPhase::none, true, deleteObject},
    {kOpSetObjectProtection, DataPhase::none, true, setObjectProtection},
    {kOpSetObjectArchive, DataPhase::none, true, setObjectArchive},
    {kOpSetObjectTime, DataPhase::none, true, setObjectTime},
};

}  // namespace

std::span<const OperationEntry> writeOperations() { return kWriteOperations; }

// Acts only when fewer bytes arrived than announced. The object is then removed, or, when the
// state keeps partial uploads, kept with the bytes that did arrive. The pending upload is cleared
// either way, so the empty default (size 0, no data) only resets.
void abandonUpload(CameraState& state) {
  PendingUpload& upload = state.upload;
  if (upload.data.size() < upload.size) {
    ObjectRecord* object = state.store.find(upload.handle);
    if (!state.keepsPartialUploads) {
      state.store.remove(upload.handle);
    } else if (object) {
      object->data = std::make_shared<const Bytes>(std::move(upload.data));
    }
  }
  state.upload = PendingUpload{};
}

}  // namespace sim::ptp
