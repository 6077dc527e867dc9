// Dates and times: local seconds since 1904-01-01 00:00 as an unsigned 32-bit
// count (1904-01-01 00:00:00 to 2040-02-06 06:28:15), date records, and
// fixed-format US-English date and time text.
#pragma once

#include "MacTypes.h"

// dayOfWeek: 1 = Sunday ... 7 = Saturday.
struct DateTimeRec {
  SInt16 year;
  SInt16 month;
  SInt16 day;
  SInt16 hour;
  SInt16 minute;
  SInt16 second;
  SInt16 dayOfWeek;
};
static_assert(sizeof(DateTimeRec) == 14);

// The long date record: an era word, the DateTimeRec fields, then fields
// no caller of this platform reads (kept zero by our code).
struct LongDateFields {
  SInt16 era;
  SInt16 year;
  SInt16 month;
  SInt16 day;
  SInt16 hour;
  SInt16 minute;
  SInt16 second;
  SInt16 dayOfWeek;
  SInt16 dayOfYear;
  SInt16 weekOfYear;
  SInt16 pm;
  SInt16 res1;
  SInt16 res2;
  SInt16 res3;
};
struct LongDateRec {
  LongDateFields ld;
};
static_assert(sizeof(LongDateRec) == 28);

typedef SInt8 DateForm;
enum : DateForm {
  shortDate = 0,   // 1/5/2004
  longDate = 1,    // Monday, January 5, 2004
  abbrevDate = 2,  // Mon, Jan 5, 2004
};

// The present local time (the platform clock's wall time).
void GetDateTime(UInt32* secs);
void GetTime(DateTimeRec* d);

// Out-of-range fields carry into the next larger field, and fields below
// their range borrow from it (month 13 is January of the next year, day 0 the
// last day of the month before); dayOfWeek is ignored. A moment outside the
// 32-bit range wraps modulo 2^32.
void DateToSeconds(const DateTimeRec* d, UInt32* secs);
void SecondsToDate(UInt32 secs, DateTimeRec* d);
// The same for long date records: the era is ignored on the way in and 0 on
// the way out, like every field after dayOfWeek.
void DateToSeconds(const LongDateRec* d, UInt32* secs);
void SecondsToDate(UInt32 secs, LongDateRec* d);

// `secs` is taken as an unsigned 32-bit count. The text is always the
// US-English form noted at each DateForm value (any other value gives
// shortDate), whatever `intlHandle` is; nullptr is fine there.
void DateString(long secs, DateForm longFlag, Str255 result, Handle intlHandle);
// "1:05 PM", or "1:05:09 PM" with seconds; 12-hour clock.
void TimeString(long secs, Boolean wantSeconds, Str255 result, Handle intlHandle);
