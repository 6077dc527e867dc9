#include "dialogs/Preferences.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Files.h"
#include "Folders.h"
#include "Resources.h"
#include "TextUtils.h"
#include "dialogs/DialogResources.h"
#include "platform/ByteOrder.h"
#include "platform/PascalString.h"
#include "platform/files/HeldOwnFolder.h"
#include "platform/files/WholeFileSave.h"

namespace camlink {
namespace {

SInt16 defaultNumber(SInt16 item) {
  Str255 text;
  GetIndString(text, kPrefDefaultsStrID, item);
  long number = 0;
  StringToNum(text, &number);
  return SInt16(number);
}

// The spec of the preferences file in folder dirID; bdNamErr when the
// resources name no file (an empty name would name the folder itself).
OSErr makePrefSpec(SInt16 vRefNum, SInt32 dirID, FSSpec* spec) {
  Str255 name;
  GetIndString(name, kPrefFileNameStrID, kPrefFileNameItem);
  if (name[0] == 0) return bdNamErr;
  return FSMakeFSSpec(vRefNum, dirID, name, spec);
}

// Calls `use(vRefNum, folder)` with the preferences folder held as one of
// the user's own, reached through the descriptor it was checked on: a place
// that fails the check is neither read nor written (its error instead).
template <class Use>
OSErr inPrefFolder(Use use) {
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  if (OSErr err = FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID)) return err;
  platform::files::HeldOwnFolder folder(vRefNum, dirID);
  if (OSErr err = folder.status()) return err;
  return use(vRefNum, folder);
}

// True when the whole record was read from the file.
bool readPrefFile(PrefRecord* outPtr) {
  const OSErr read = inPrefFolder([&](SInt16 vRefNum, const platform::files::HeldOwnFolder& folder) {
    FSSpec spec{};
    SInt16 refNum = 0;
    if (OSErr err = makePrefSpec(vRefNum, folder.dirID(), &spec)) return err;
    // Never a FIFO or a device, nor through another user's link.
    if (OSErr err = folder.fileToRead(platform::pascalView(spec.name))) return err;
    if (OSErr err = FSpOpenDF(&spec, fsRdPerm, &refNum)) return err;
    std::array<UInt8, kPrefRecordBytes> bytes{};
    SInt32 count = SInt32(bytes.size());
    OSErr err = FSRead(refNum, &count, bytes.data());
    FSClose(refNum);
    if (err != noErr || count != SInt32(bytes.size())) return err != noErr ? err : OSErr(eofErr);
    *outPtr = DecodePrefRecord(bytes);
    return OSErr(noErr);
  });
  return read == noErr;
}

}  // namespace

void EncodePrefRecord(const PrefRecord& record, std::span<UInt8, kPrefRecordBytes> out) {
  platform::BigEndianWriter writer(out);
  writer.u16(record.prefVer);
  writer.i16(record.port);
  writer.i16(record.bps);
  writer.i16(record.reserve2);
  writer.bytes(record.cameraModelName);
  for (SInt32 value : record.reserve) writer.i32(value);
}

PrefRecord DecodePrefRecord(std::span<const UInt8, kPrefRecordBytes> in) {
  platform::BigEndianReader reader(in);
  PrefRecord record{};
  record.prefVer = reader.u16();
  record.port = reader.i16();
  record.bps = reader.i16();
  record.reserve2 = reader.i16();
  reader.bytes(record.cameraModelName);
  for (SInt32& value : record.reserve) value = reader.i32();
  record.cameraModelName[0] = std::min(record.cameraModelName[0], kCameraModelNameMaxChars);
  return record;
}

void InitPrefVal(PrefRecord* ioPtr) {
  if (ioPtr == nullptr) return;
  *ioPtr = PrefRecord{};
  ioPtr->prefVer = kPrefVersion;
  ioPtr->port = GetDefaultPort();
  ioPtr->bps = GetDefaultBps();
  Str255 name{};
  GetDefaultName(name);
  std::memcpy(ioPtr->cameraModelName, name, kCameraModelNameBytes);
}

void ReadPref(PrefRecord* outPtr) {
  if (outPtr == nullptr) return;
  if (!readPrefFile(outPtr)) InitPrefVal(outPtr);
}

OSErr SavePref(PrefRecord* inPtr) {
  if (inPtr == nullptr) return paramErr;
  inPtr->prefVer = kPrefVersion;
  std::array<UInt8, kPrefRecordBytes> bytes{};
  EncodePrefRecord(*inPtr, bytes);
  return inPrefFolder([&](SInt16 vRefNum, const platform::files::HeldOwnFolder& folder) {
    FSSpec spec{};
    const OSErr found = makePrefSpec(vRefNum, folder.dirID(), &spec);
    if (found != noErr && found != fnfErr) return found;
    // A new file is given the resources' creator and type; an existing one
    // keeps its own.
    const bool created = found == fnfErr;
    return platform::files::saveWholeFile(spec, bytes, created ? GetCRTR(kPrefFileTypeCRTR) : 0,
                                          created ? GetCRTR(kPrefCreatorCRTR) : 0);
  });
}

SInt16 GetDefaultPort() { return defaultNumber(kDefaultPortItem); }

SInt16 GetDefaultBps() { return GetDefaultProductID(); }

SInt16 GetDefaultProductID() { return defaultNumber(kDefaultProductIDItem); }

StringPtr GetDefaultName(StringPtr cameraModelName) {
  if (cameraModelName == nullptr) return nullptr;
  Str255 name;
  GetIndString(name, kPrefDefaultsStrID, kDefaultNameItem);
  platform::setPascal(cameraModelName, kCameraModelNameMaxChars, platform::pascalView(name));
  return cameraModelName;
}

}  // namespace camlink
