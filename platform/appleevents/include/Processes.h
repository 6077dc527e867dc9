// The Process Manager's list of running processes, as far as this platform
// has one: the current process alone, which no other process can address.
// Its signature is '????' (the platform keeps no application signatures), so
// a search for a companion process by signature finds none.
#pragma once

#include "AppleEvents.h"
#include "MacTypes.h"

struct FSSpec;

// The record GetProcessInformation fills; processInfoLength must be at least
// its size, processName (a Str31, or NULL) and processAppSpec (or NULL) are
// the caller's buffers. Fields this platform does not know are 0.
struct ProcessInfoRec {
  UInt32 processInfoLength;
  StringPtr processName;
  ProcessSerialNumber processNumber;
  UInt32 processType;
  OSType processSignature;
  UInt32 processMode;
  Ptr processLocation;
  UInt32 processSize;
  UInt32 processFreeMem;
  ProcessSerialNumber processLauncher;
  UInt32 processLaunchDate;
  UInt32 processActiveTime;
  FSSpec* processAppSpec;
};

constexpr OSType kUnknownProcessSignature = FOUR_CHAR_CODE("????");

// The process after *psn in the list; kNoProcess ({0, 0}) asks for the first.
// procNotFound after the last one (or for a number not in the list), paramErr
// for NULL.
OSErr GetNextProcess(ProcessSerialNumber* psn);
// Fills *info for the process; procNotFound for a number not in the list,
// paramErr for a NULL argument or a record length below the record's size.
OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info);
