// What the newer plug-ins' basic settings show in their panes, shared by the
// main dialog's page 1 and setui_r250's one-page dialog: the reads that fill
// a pane, the clock fields, the card panes and the keep-alive count.
#pragma once

#include "LClock.h"
#include "LPane.h"
#include "setui/newer/BaseSetting.h"

namespace setui {

// The messages of the clock's controls.
constexpr MessageT msg_Synchronize = FOUR_CHAR_CODE("B_pc");
constexpr MessageT msg_Date = FOUR_CHAR_CODE("date");
constexpr MessageT msg_Time = FOUR_CHAR_CODE("time");

// The card texts: STR# 502 items.
constexpr ResIDT kCardStatusSTR = 502;
constexpr SInt16 kItemCardPresent = 1;
constexpr SInt16 kItemNoCard = 2;
// The battery icons.
constexpr UInt32 kPowerExternal = 0x10000000;
constexpr ResIDT kIconExternal = 151;

// The C string as the pane's text.
void TextOutToUI(const char* text, LPane* pane);
// Item `item` of STR# `list` as the pane's text.
void ItemOutToUI(ResIDT list, SInt16 item, LPane* pane);

// Each reads through the settings and, on status 0, fills its pane. The
// model and owner names are read into zeroed buffers whose last byte is
// then forced to 0: at most 31 and 39 characters, whatever the driver wrote.
UInt32 ShowModelName(const CBaseSetting& settings, LPane* pane);
UInt32 ShowFirmwareVersion(const CBaseSetting& settings, LPane* pane);
UInt32 ShowOwnerName(const CBaseSetting& settings, LPane* pane);
// The body number, ten digits at least; answers the read's status.
UInt32 ShowBodyID(const CBaseSetting& settings, LPane* pane);

// The owner-name field's text written to the camera (after the field has
// given up the focus, so that its edit is complete): the write's status.
UInt32 WriteOwnerNameFrom(const CBaseSetting& settings, LPane* field);

// A card's status, free space and capacity; false (and "no card") when it
// has neither.
bool ShowCard(const CBaseSetting& settings, const VolumeEntry& card, LPane* status, LPane* free, LPane* capacity);

// Both clock fields show the moment (Mac seconds).
void ShowMoment(UInt32 macSeconds, LClock* date, LClock* time);
// The running clock: the computer's moment, or the camera's (the
// computer's less `offset` seconds).
void ShowRunningClock(bool showMacTime, double offset, LClock* date, LClock* time);
void ShowRecords(const LongDateRec& date, const LongDateRec& time, LClock* dateField, LClock* timeField);
// The day of the date field with the time of the time field, in Mac seconds.
UInt32 FieldsToSeconds(const LClock* date, const LClock* time);

// Counts a pass of the event loop; true every 400th (the count is the
// process's, kept from one run to the next as the camera's own power-off
// timer does not restart with a dialog).
bool CountAutoPowerOffPass();
// Reads the model descriptor, answer ignored, so that the camera stays awake.
void ExtendAutoPowerOff(const DriverSlots& driver);

}  // namespace setui
