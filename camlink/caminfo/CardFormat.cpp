// The window's two sub-dialogs: formatting a card (slot choice,
// confirmation, progress) and the development-parameter dialog.
#include <cstring>

#include "QuickDraw.h"
#include "Resources.h"
#include "caminfo/CameraInfoLogic.h"
#include "caminfo/CameraParamDialog.h"
#include "dialogs/DialogToolkit.h"
#include "dialogs/ResourceIDs.h"
#include "dialogs/SmallDialogs.h"
#include "remote/RemoteAPI.h"

namespace camlink {
namespace {

// Passed as the first argument to APIFormatDisk; the drive to format is given separately, through
// gFormatName.
constexpr const char kVolumeLabel[] = "VOREL_QIMF";
// STR# 25101.
constexpr SInt16 kFormatFailed = 3;
constexpr SInt16 kFormatDone = 4;
constexpr SInt16 kNoCardToFormat = 10;
// STR# 25109.
constexpr SInt16 kChooseSlotText = 1;

// A slot is formattable only when gSlot has its card bit set and its read-only bit clear; both
// masks are tested against the same gSlot word.
bool formattable(UInt16 hasCard, UInt16 readOnly) { return (gSlot & hasCard) && !(gSlot & readOnly); }

// A failure never reads as success: one whose low 16 bits are 0 gives -1.
SInt16 formatResult(SInt32 status) {
  // Example: status 0x00020000 has low bits 0 and returns -1, not 0; status 0x0001FFCE returns
  // 0xFFCE, which is -50.
  if (status == 0) return 0;
  SInt16 low = SInt16(status & 0xFFFF);
  return low != 0 ? low : -1;
}

}  // namespace

// Returns 1 when nothing was formatted: no writable card, or the slot choice or the confirmation
// was cancelled. Otherwise it returns formatResult of the format status, after an alert that
// matches that status.
SInt16 CFFormat() {
  bool slot1 = formattable(kSlot1HasCard, kSlot1ReadOnly);
  bool slot2 = formattable(kSlot2HasCard, kSlot2ReadOnly);
  if (!slot1 && !slot2) {
    QLStopAlert(GetStrID16600(), kNoCardToFormat);
    return 1;
  }
  // With only one formattable slot, that slot is used without asking; with both, slot 1 is the
  // choice SlotSelectDialog starts from.
  SInt16 slot = slot1 ? 1 : 2;
  if (slot1 && slot2) {
    Str255 text{};
    GetIndString(text, GetStrID17200(), kChooseSlotText);
    if (!SlotSelectDialog(&slot, 0, text)) return 1;
  }
  if (!FormatAskDialog()) return 1;
  // kDriveNameBytes bytes of the chosen slot's drive name go into gFormatName, which is what
  // APIFormatDisk is given.
  std::memcpy(gFormatName, slot == 1 ? gDrive1Name : gDrive2Name, kDriveNameBytes);
  // The port current before the progress window opens is put back before either alert is shown.
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  NewFormatProgress();
  SInt32 status = APIFormatDisk(kVolumeLabel, gFormatName, nullptr, 0);
  FreeFormatProgress();
  SetPort(savedPort);
  if (status != 0) {
    QLStopAlert(GetStrID16600(), kFormatFailed);
  } else {
    QLNoteAlert(GetStrID16600(), kFormatDone);
  }
  return formatResult(status);
}

SInt16 SetShotParam() { return DoCameraParamDialog(); }

}  // namespace camlink
