/*
 * Open-file dialogs through Navigation Services. Each dialog starts from a fresh reply record and
 * is filtered by the list's file types and mFilter. Each method returns whether the user
 * confirmed.
 */
#include "LFileChooser.h"

namespace UNavServicesDialogs {

bool LFileChooser::AskOpenFile(const LFileTypeList& fileTypes) {
  NavReplyRecord* reply = FreshReply();
  return Confirmed(NavGetFile(DefaultLocation(), reply, GetDialogOptions(), nullptr, nullptr, mFilter,
                              fileTypes.TypeListHandle(), nullptr));
}

bool LFileChooser::AskChooseOneFile(const LFileTypeList& fileTypes, FSSpec& outFileSpec) {
  NavReplyRecord* reply = FreshReply();
  bool chosen = Confirmed(NavChooseFile(DefaultLocation(), reply, GetDialogOptions(), nullptr, nullptr, mFilter,
                                        fileTypes.TypeListHandle(), nullptr));
  // Only the first chosen file is copied out, and only when the dialog was confirmed.
  if (chosen) GetFileSpec(1, outFileSpec);
  return chosen;
}

}  // namespace UNavServicesDialogs
