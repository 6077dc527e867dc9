/*
 * Save dialog through Navigation Services, and the call that finishes the save afterward.
 */
#include "LFileDesignator.h"

#include <cstring>

#include "LException.h"

namespace UNavServicesDialogs {

bool LFileDesignator::AskDesignateFile(ConstStr255Param defaultName) {
  NavDialogOptions* options = GetDialogOptions();
  // Copies the Pascal string, its length byte plus its characters, into the options; nullptr keeps
  // whatever name the options already hold.
  if (defaultName != nullptr) std::memcpy(options->savedFileName, defaultName, defaultName[0] + 1u);
  NavReplyRecord* reply = FreshReply();
  return Confirmed(NavPutFile(DefaultLocation(), reply, options, nullptr, mFileType, mFileCreator, nullptr));
}

void LFileDesignator::CompleteSave(NavTranslationOptions howToTranslate) {
  // With no file in the reply, the method throws before NavCompleteSave is called.
  if (GetNumberOfFiles() == 0) Throw_(err_NilPointer);
  NavReplyRecord reply = Reply();
  OSErr status = NavCompleteSave(&reply, howToTranslate);
  if (status != noErr) Throw_(status);
}

}  // namespace UNavServicesDialogs
