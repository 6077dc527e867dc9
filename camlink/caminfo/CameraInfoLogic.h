// What the camera-information window shows and writes: reading the camera
// through the remote-API layer, writing the owner name and the clock, the
// running clock, the date checks, the body-ID text, the card lines and card
// formatting, and the entry to the development-parameter dialog. Every
// function addresses the window's controls by item number
// (caminfo/CameraInfoItems.h). Host thread only.
#pragma once

#include "DateTimeUtils.h"
#include "MacTypes.h"
#include "MacWindows.h"

namespace camlink {

// ---- State kept while the window is open
// gSlot: the card slots of the last read.
constexpr UInt16 kSlot1HasCard = 0x0001;  // slot 1 holds a card with a capacity
constexpr UInt16 kSlot2HasCard = 0x0002;
constexpr UInt16 kSlot1ReadOnly = 0x0100;  // slot 1's volume has hardware type 5
constexpr UInt16 kSlot2ReadOnly = 0x0200;

// gTimeChange: the state of the clock editing.
enum TimeChageFlag : SInt16 {
  notChange = 0,
  dateChanging = 1,  // the date field has the focus
  timeChanging = 2,  // the time field has the focus
  Changed = 3,
};

// A drive name with its backslash: at most 30 characters of name.
constexpr UInt32 kDriveNameBytes = 32;
// The owner name the camera keeps: 31 bytes and a terminator.
constexpr UInt32 kOwnerNameMaxBytes = 31;
// The owner-name field is read into a buffer of this size.
constexpr UInt32 kOwnerNameReadBytes = 64;

extern UInt16 gSlot;
extern char gDrive1Name[kDriveNameBytes];
extern char gDrive2Name[kDriveNameBytes];
extern char gFormatName[kDriveNameBytes];
extern UInt8 gInfoCange;  // 1 when Apply has something to write
extern SInt16 gTimeChange;
extern UInt32 gTimeCount;  // tick of the clock's last advance, plus 60

// Back to the start, as the window opens: no slots, nothing changed, the
// clock advanced now.
void ResetCameraInfoState();

// ---- Reading and writing
// Fills the window from the camera; false when a read failed.
Boolean GetCameraInfo(WindowRef window);
// Writes the owner name and, when the clock was touched, the date and time;
// false when a write failed (the change flags then stay).
Boolean SetCameraInfo(WindowRef window);
// Reads the drives again after a format and refreshes the card lines; the
// remote-API status.
SInt32 UpdateVolInfo(WindowRef window);

// ---- The owner name
// Reads item 11 into `name` (kOwnerNameReadBytes); false when it does not fit.
Boolean ReadOwnerName(WindowRef window, char* name);
// Cuts `name` to what the camera keeps (31 bytes, 30 when the 31st begins a
// two-byte character); true when it was cut.
Boolean CutOwnerName(char* name);

// ---- The clock
// Advances the shown clock by the whole seconds passed (the window's timer).
void UpDateTime(WindowRef window);
// A clock outside 1998...2030: a note, both clocks set to now, changed.
void OverYearProcess(WindowRef window);
// The date of item 12 with the time of item 13; nothing for NULL.
void EditToTimeRec(WindowRef window, DateTimeRec* outRec);
// Clamp a date (year 1997...2030, month, day of the month) or a time of day;
// 1 when something was changed.
SInt16 DateCheck(WindowRef window, DateTimeRec* rec);
SInt16 TimeCheck(DateTimeRec* rec);
SInt16 CheckYearValidForOS9(WindowRef window, DateTimeRec* rec);
// 1 when the year is divisible by 4.
SInt16 IsLeapYear(SInt16 year);

// ---- The body ID
enum BodyIDFormatNumber : SInt16 {
  formatOther = 1,  // four hexadecimal digits, then five decimal ones
  formatR215 = 2,   // ten decimal digits
};
SInt16 GetBodyIDFormat(const char* modelName);
SInt16 GetBodyIDFormatProductID(SInt16 productID);
// The body ID as text in `outStr` (a Pascal string).
void GetBodyIDString(UInt32 bodyID, SInt16 format, StringPtr outStr);

// ---- The window's sub-dialogs
// Formats a card the user chooses and confirms: 0 when a card was
// formatted, otherwise non-zero (-1 for a failure whose low 16 bits are 0).
SInt16 CFFormat();
// The development-parameter dialog; 1 when it ended with its item 1.
SInt16 SetShotParam();

}  // namespace camlink
