/*
 * Converts a set's stored values to and from the 8-byte parameter file and runs the save and open
 * dialogs around that. SaveParam encodes with EncodeParamFile and writes the whole file through
 * saveWholeFile before completing the save. LoadParam reads at most 8 bytes and hands them to
 * DecodeParamFile, which writes the set's values only when every check passes. Cancelling either
 * dialog returns kParamFileCancelled, and the reply is disposed on each path.
 */
#include "caminfo/ParamFile.h"

#include "AppleEvents.h"
#include "Files.h"
#include "Navigation.h"
#include "caminfo/ParamSets.h"
#include "dialogs/DialogResources.h"
#include "platform/ByteOrder.h"
#include "platform/files/WholeFileSave.h"

namespace camlink {
namespace {

constexpr SInt16 kCreatorResource = 17101;
constexpr SInt16 kFileTypeResource = 17102;

// The file the dialog's reply names.
OSErr chosenFile(NavReplyRecord& reply, FSSpec* spec) {
  DescType type = 0;
  Size size = 0;
  // Only the first selected item is taken; the open dialog allows just one file anyway.
  return AEGetNthPtr(&reply.selection, 1, typeFSS, nullptr, &type, spec, sizeof(FSSpec), &size);
}

OSErr readFile(const FSSpec& spec, const ParamRanges& ranges, DEV_PARAM_SET_FORM_Y13* stored) {
  SInt16 refNum = 0;
  OSErr err = FSpOpenDF(&spec, fsRdPerm, &refNum);
  if (err != noErr) return err;
  // The buffer is exactly the file's size. A shorter file makes FSRead return eofErr, which is
  // returned without decoding, and a longer file's extra bytes are never read.
  std::array<UInt8, kParamFileBytes> bytes{};
  SInt32 count = SInt32(bytes.size());
  err = FSRead(refNum, &count, bytes.data());
  if (err == noErr) err = DecodeParamFile(std::span(bytes).first(std::size_t(count)), ranges, stored);
  // Closed on both the success and failure paths; FSClose's own result is not returned.
  FSClose(refNum);
  return err;
}

}  // namespace

std::array<UInt8, kParamFileBytes> EncodeParamFile(const DEV_PARAM_SET_FORM_Y13& stored) {
  std::array<UInt8, kParamFileBytes> bytes{};
  platform::BigEndianWriter out(bytes);
  // Example: a stored contrast of 3 is camera value 1 and is written as 00 01, after the version
  // word 00 01.
  out.i16(kParamFileVersion);
  out.i16(SInt16(CameraValue(stored.contrast)));
  out.i16(SInt16(CameraValue(stored.enhance)));
  out.i16(SInt16(CameraValue(stored.colorDepth)));
  return bytes;
}

OSErr DecodeParamFile(std::span<const UInt8> bytes, const ParamRanges& ranges, DEV_PARAM_SET_FORM_Y13* stored) {
  platform::BigEndianReader in(bytes);
  DEV_PARAM_SET_FORM_Y13 values;
  values.version = in.i16();
  values.contrast = StoredValue(in.i16());
  values.enhance = StoredValue(in.i16());
  values.colorDepth = StoredValue(in.i16());
  // The reader is checked once, after all four reads, so any short input gives eofErr before the
  // version is looked at.
  if (!in.ok()) return eofErr;
  if (values.version != kParamFileVersion) return kParamFileWrongVersion;
  // Ranges are checked on the converted stored values: a file value of 3 becomes stored 5 and
  // needs the slider's maximum to be at least 5.
  if (!ranges.contrast.holds(values.contrast) || !ranges.enhance.holds(values.enhance) ||
      !ranges.colorDepth.holds(values.colorDepth))
    return paramErr;
  *stored = values;
  return noErr;
}

OSErr SaveParam(const ShotParam* param) {
  if (!param) return paramErr;
  OSType creator = GetCRTR(kCreatorResource);
  OSType fileType = GetCRTR(kFileTypeResource);
  NavDialogOptions options;
  NavGetDefaultDialogOptions(&options);
  NavReplyRecord reply{};
  // An error from NavPutFile and a reply without a valid record are both treated as a cancel.
  if (NavPutFile(nullptr, &reply, &options, nullptr, fileType, creator, nullptr) != noErr || !reply.validRecord) {
    NavDisposeReply(&reply);
    return kParamFileCancelled;
  }
  FSSpec spec{};
  OSErr err = chosenFile(reply, &spec);
  // A file chosen to be replaced keeps its contents until the new ones are written in full.
  if (err == noErr) err = platform::files::saveWholeFile(spec, EncodeParamFile(param->devParam), fileType, creator);
  // The save is completed only after the file was written without error.
  if (err == noErr) err = NavCompleteSave(&reply, kNavTranslateInPlace);
  NavDisposeReply(&reply);
  return err;
}

OSErr LoadParam(ShotParam* param, const ParamRanges& ranges) {
  if (!param) return paramErr;
  NavDialogOptions options;
  NavGetDefaultDialogOptions(&options);
  // Opens at the default location with neither previews nor several files. No type list is passed,
  // so any file can be chosen, and the decode checks are what reject a wrong one.
  options.dialogOptionFlags |= kNavSelectDefaultLocation;
  options.dialogOptionFlags &= ~(kNavAllowPreviews | kNavAllowMultipleFiles);
  NavReplyRecord reply{};
  if (NavGetFile(nullptr, &reply, &options, nullptr, nullptr, nullptr, nullptr, nullptr) != noErr ||
      !reply.validRecord) {
    NavDisposeReply(&reply);
    return kParamFileCancelled;
  }
  FSSpec spec{};
  OSErr err = chosenFile(reply, &spec);
  // Decodes straight into the set's devParam, which DecodeParamFile writes only on success.
  if (err == noErr) err = readFile(spec, ranges, &param->devParam);
  NavDisposeReply(&reply);
  return err;
}

}  // namespace camlink
