// The Navigation Services calls.
#include <cstring>

#include "FileDialog.h"
#include "platform/PascalString.h"

using namespace platform;
using namespace platform::navigation;

namespace {

// Where a dialog starts: the folder of a typeFSS location (a folder itself,
// or the folder of a file, which is then selected), else the default folder.
FileDialog::Start startOf(const AEDesc* location) {
  // With no usable location, the dialog starts at the default volume and folder that HGetVol
  // gives.
  FileDialog::Start start{0, 0, {}};
  HGetVol(nullptr, &start.vRefNum, &start.dirID);
  FSSpec spec;
  if (!location || location->descriptorType != typeFSS || AEGetDescDataSize(location) != Size(sizeof(spec)) ||
      AEGetDescData(location, &spec, sizeof(spec)) != noErr)
    return start;
  CInfoPBRec info{};
  Str63 name;
  // The spec's name is used as the catalogue call's name, so the call looks up that exact item in
  // its parent folder.
  std::memcpy(name, spec.name, sizeof(name));
  info.hFileInfo.ioNamePtr = name;
  info.hFileInfo.ioVRefNum = spec.vRefNum;
  info.hFileInfo.ioDirID = spec.parID;
  // A location that no longer exists falls back to the default folder.
  if (PBGetCatInfoSync(&info) != noErr) return start;
  start.vRefNum = spec.vRefNum;
  // A folder starts the dialog inside itself; a file starts it in its parent with the file
  // selected.
  if (info.hFileInfo.ioFlAttrib & kioFlAttribDirMask) {
    start.dirID = info.dirInfo.ioDrDirID;
  } else {
    start.dirID = spec.parID;
    start.item = pascalToString(spec.name);
  }
  return start;
}

OSErr fillReply(NavReplyRecord* reply, const std::optional<Outcome>& outcome) {
  *reply = NavReplyRecord{};
  reply->selection = {typeNull, nullptr};
  // A cancel leaves a cleared reply with a typeNull selection and answers userCanceledErr.
  if (!outcome) return userCanceledErr;
  OSErr status = AECreateList(nullptr, 0, false, &reply->selection);
  // Index 0 appends, giving a one-item list holding the chosen FSSpec.
  if (status == noErr) status = AEPutPtr(&reply->selection, 0, typeFSS, &outcome->spec, sizeof(FSSpec));
  // On failure the list is disposed and validRecord stays false.
  if (status != noErr) {
    AEDisposeDesc(&reply->selection);
    return status;
  }
  reply->validRecord = true;
  reply->replacing = outcome->replacing;
  return noErr;
}

OSErr runDialog(Kind kind, AEDesc* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* dialogOptions,
                NavEventUPP eventProc, Filters filters) {
  if (!reply) return paramErr;
  NavDialogOptions options;
  NavGetDefaultDialogOptions(&options);
  // Options given by the caller replace the defaults as a whole.
  if (dialogOptions) options = *dialogOptions;
  FileDialog::Start start = startOf(defaultLocation);
  // In save the field starts with savedFileName, which overrides any file named by the location.
  if (kind == Kind::save) start.item = pascalToString(options.savedFileName);
  std::optional<Outcome> outcome;
  {
    // The block disposes the dialog's window before the reply is filled and returned.
    FileDialog dialog(kind, options, start, filters, eventProc);
    outcome = dialog.run();
  }
  return fillReply(reply, outcome);
}

}  // namespace

OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions) {
  if (!dialogOptions) return paramErr;
  *dialogOptions = NavDialogOptions{};
  dialogOptions->dialogOptionFlags = kNavDefaultNavDlogOptions;
  // {-1, -1} is the location newDialogWindow takes as "centre the window".
  dialogOptions->location = {-1, -1};
  return noErr;
}

OSErr NavGetFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions, NavEventUPP eventProc,
                 NavPreviewUPP, NavObjectFilterUPP filterProc, NavTypeListHandle typeList, void* callBackUD) {
  return runDialog(Kind::open, defaultLocation, reply, dialogOptions, eventProc, {filterProc, typeList, callBackUD});
}

OSErr NavChooseFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions,
                    NavEventUPP eventProc, NavPreviewUPP, NavObjectFilterUPP filterProc, NavTypeListHandle typeList,
                    void* callBackUD) {
  return runDialog(Kind::choose, defaultLocation, reply, dialogOptions, eventProc, {filterProc, typeList, callBackUD});
}

OSErr NavPutFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions, NavEventUPP eventProc,
                 OSType, OSType, void* callBackUD) {
  // Save lists every item: there is no object filter or type list, and the file type and creator
  // arguments go unused.
  return runDialog(Kind::save, defaultLocation, reply, dialogOptions, eventProc, {nullptr, nullptr, callBackUD});
}

// Only checks that the reply came from a confirmed dialog; nothing more is written.
OSErr NavCompleteSave(NavReplyRecord* reply, NavTranslationOptions) {
  return reply && reply->validRecord ? noErr : OSErr(paramErr);
}

OSErr NavDisposeReply(NavReplyRecord* reply) {
  if (!reply) return paramErr;
  // After a cancel the selection is typeNull, as fillReply left it.
  AEDisposeDesc(&reply->selection);
  reply->validRecord = false;
  return noErr;
}
