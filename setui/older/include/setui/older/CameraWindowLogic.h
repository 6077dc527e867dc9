// The older plug-ins' main camera window, one design for setui_r210
// (CR210Win) and setui_r220 (CR220CameraWin): it shows the camera's model,
// firmware, body number, battery, first card and its owner name and running
// clock; edits the owner and the clock and writes them on Apply or OK;
// formats the card after a confirmation; and calls the driver's idle
// operation on every pass of the event loop. The window classes own one of
// these and add their bases, keys and lifetime; CameraWindowFlavour says
// where the two plug-ins differ.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "DriverTables.h"
#include "LClock.h"
#include "LListener.h"
#include "LPeriodical.h"
#include "LWindow.h"
#include "setui/common/DriverSlots.h"
#include "setui/common/OrvaEditText.h"
#include "setui/common/VolumeList.h"

namespace setui::older {

using Table = camlink::dsEXPBASEAPI_FUNCTBL;

// The window's messages besides its buttons' pane IDs.
constexpr MessageT kMessageDateClock = 1000;
constexpr MessageT kMessageTimeClock = 1001;
// The progress dialog of a format: alert view 131, its button 'begs'.
constexpr ResIDT kFormatProgressDialog = 131;
// The volume list's room: the count, then three entries with names of up
// to 31 characters.
using VolumeBuffer = std::array<UInt8, 136>;

// Items of the plug-in's message list.
enum MessageItem : SInt16 {
  kItemFormatQuestion = 1,
  kItemFormatting = 2,
  kItemFormatted = 3,
  kItemFormatFailed = 10,
  kItemDateOutOfWindow = 11,
  kItemCameraClockOutOfWindow = 17,
  kItemFormatLosesPictures = 23,
};

struct CameraWindowFlavour {
  ResIDT messages;     // the message list
  ResIDT cardStates;   // item 1 a card, item 2 none
  ResIDT sizeFormats;  // KB, MB (and GB) formats
  PaneIDT bodyIDLabel;
  std::size_t ownerBytes;          // the owner-name read buffer
  UInt16 formatVolumeRoom;         // the entries asked of getVols before a format
  bool missingReadSucceeds;        // a NULL slot on a start read leaves its field empty
  bool anyBodyIDFailureMeansNone;  // else only status 7 does
  bool readsFunctionInfo;          // card sizes may be in KB, as the function information says
  bool showsGigabytes;             // sizes of 1 GiB and more in GB
  bool alertsAtFailingCall;        // else the application shows the alert as the run ends
  // setui_r210: OK with a clock outside the date window still writes the
  // owner name and ends the run (else the window stays open).
  bool okEndsAfterRefusedClock;
  // setui_r220: the card is read again also when the format question was declined.
  bool readsCardAfterDeclinedFormat;
  UInt32 (*getResult)();
  void (*setResult)(UInt32);
};

class CameraWindowLogic {
 public:
  CameraWindowLogic(LWindow& window, LListener& listener, LPeriodical& repeater, const CameraWindowFlavour& flavour);

  // From the window's FinishCreateSelf: the panels made and linked (RidL
  // `firstLinks` to the first, `secondLinks` to the second), the page
  // controller driving them, the clocks and the owner field found (missing:
  // 'nilP') and the field's character filter on.
  void FinishCreate(ResIDT firstLinks, ResIDT secondLinks);

  // Reads model, firmware, body number, owner, clock, battery and card, in
  // that order; on success enables Apply as the edited flag says and starts
  // the idle calls. The first failure ends the run (Fail) and is answered.
  UInt32 ReadCamera(Table* table);

  // The window's messages (pane IDs of its buttons, the clocks' messages,
  // 900 and 901): false for one that is not the window's.
  bool ListenToMessage(MessageT message);
  // The idle pass: the running clock, then the driver's idle call.
  void SpendTime();

  // The error path of a failed camera call (setui_r220's
  // CommunicationError): the idle calls stopped, the result stored, the
  // alert (now, or as the run ends), the quit command.
  void Fail(UInt32 status);

 private:
  // The quit command, through the window's command chain.
  void Quit();

  // Start reads: 0 or the failing status.
  UInt32 OnModelDescrip();
  UInt32 OnGetFirmwareVersion();
  UInt32 OnGetBodyID();
  UInt32 OnGetOwnerName();
  UInt32 OnGetDayAndTime();
  UInt32 OnGetBatteryStatus();
  UInt32 OnGetVols();
  // Whether a start read through a NULL slot leaves its field empty.
  bool SkipsMissing(const void* slot) const { return slot == nullptr && mFlavour.missingReadSucceeds; }
  // Card sizes in bytes, from the units the function information names.
  UInt32 ReadCardUnit(UInt64& unit);
  // getVols into a zeroed buffer with room for `room` entries; the first
  // card, when the driver counts one.
  UInt32 CallGetVols(VolumeBuffer& buffer, UInt16 room, std::optional<VolumeEntry>& card);

  // Edits and writes.
  void DoOK();
  void DoCancel();
  void DoApply();
  void DoDateAndTime();
  void DoSynchronize();
  void DoOwnerName();
  void DoFormat();
  // The formatting itself, in its progress dialog: its status.
  UInt32 FormatFirstCard();
  // Writes the clocks' moment: the status, or nothing when it lies outside
  // the date window (then the alert has been shown and nothing written).
  std::optional<UInt32> OnWriteDateAndTime();
  UInt32 OnWriteOwnerName();
  // Writes clock and owner: true when both are stored; a failure has taken
  // the error path. A clock outside the date window is not written, and
  // the owner then only when `ownerAfterRefusedClock`.
  bool WriteEdits(bool ownerAfterRefusedClock);

  // Clock display.
  void CompareTime();
  void ShowTime(std::int64_t macSeconds);
  void CheckEditFlag();

  void ShowMessageAlert(SInt16 item);
  void SetPaneText(PaneIDT pane, ConstStr255Param text);
  void SetPaneText(PaneIDT pane, const char* text);
  void SetPaneItem(PaneIDT pane, ResIDT list, SInt16 item);

  LWindow& mWindow;
  LListener& mListener;
  LPeriodical& mRepeater;
  const CameraWindowFlavour& mFlavour;
  Table* mTable = nullptr;  // for which slots are there
  DriverSlots mSlots;       // the calls, 7 for a NULL slot
  LClock* mDateClock = nullptr;
  LClock* mTimeClock = nullptr;
  OrvaEditText* mOwnerField = nullptr;
  bool mEdited = false;
  bool mClockFrozen = false;
  // The computer's clock minus the camera's at the last read, in seconds.
  double mClockOffset = 0.0;
  std::int64_t mShownTime = -1;
};

}  // namespace setui::older
