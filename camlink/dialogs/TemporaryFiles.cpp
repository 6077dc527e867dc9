#include "dialogs/TemporaryFiles.h"

#include "Folders.h"
#include "Script.h"

namespace camlink {
namespace {

constexpr OSType kUnknownFileCode = FOUR_CHAR_CODE("????");

// The spec of fileName in the Temporary Items folder, with any file of that
// name deleted; noErr or fnfErr both leave a usable spec.
OSErr makeFreshTempSpec(ConstStr255Param fileName, FSSpec* spec) {
  SInt16 vRefNum = 0;
  SInt32 dirID = 0;
  if (OSErr err = FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &vRefNum, &dirID)) return err;
  OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, spec);
  // A file that cannot be deleted makes the creation fail with dupFNErr.
  if (err == noErr) FSpDelete(spec);
  return err == fnfErr ? OSErr(noErr) : err;
}

OSErr writeWholeFile(const FSSpec& spec, const void* data, SInt32 dataSize) {
  SInt16 refNum = 0;
  if (OSErr err = FSpOpenDF(&spec, fsWrPerm, &refNum)) return err;
  SInt32 count = dataSize;
  OSErr err = FSWrite(refNum, &count, data);
  if (err == noErr) err = SetEOF(refNum, count);
  OSErr closeErr = FSClose(refNum);
  return err == noErr ? closeErr : err;
}

}  // namespace

OSErr SaveTempFile(ConstStr255Param fileName, const void* data, SInt32 dataSize, FSSpec* outTmpSpec) {
  if (fileName == nullptr || outTmpSpec == nullptr || dataSize < 0 || (dataSize > 0 && data == nullptr)) {
    return paramErr;
  }
  FSSpec spec{};
  if (OSErr err = makeFreshTempSpec(fileName, &spec)) return err;
  if (OSErr err = FSpCreate(&spec, kUnknownFileCode, kUnknownFileCode, smSystemScript)) return err;
  if (OSErr err = writeWholeFile(spec, data, dataSize)) {
    // A cut image must not be taken for the whole one.
    FSpDelete(&spec);
    return err;
  }
  *outTmpSpec = spec;
  return noErr;
}

OSErr FSpReadFileDF(FSSpec inSpec, const SInt32* offset, SInt32* size, void* outBuf) {
  if (offset == nullptr || size == nullptr) return paramErr;
  SInt32 wanted = *size;
  *size = 0;
  SInt16 refNum = 0;
  if (OSErr err = FSpOpenDF(&inSpec, fsRdPerm, &refNum)) return err;
  OSErr err = SetFPos(refNum, fsFromStart, *offset);
  if (err == noErr) {
    *size = wanted;
    err = FSRead(refNum, size, outBuf);
  }
  FSClose(refNum);
  return err;
}

}  // namespace camlink
