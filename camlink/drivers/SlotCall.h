// The one forwarding rule of every driver link: no table answers 3, an empty
// slot answers `whenEmpty` (7, or 0x02000007 for getParsingHeader), a filled
// one is called with the arguments unchanged and its status handed back.
#pragma once

#include "DriverTables.h"
#include "QLErrors.h"

namespace camlink {

template <typename Table, typename Fn, typename... Args>
dsERRORCODE callSlot(const Table* table, Fn Table::*slot, dsERRORCODE whenEmpty, Args... args) {
  if (!table) return kDsNoTable;
  Fn fn = table->*slot;
  return fn ? fn(args...) : whenEmpty;
}

// What an idle forwarder answers: a failed idle call is answered by the
// status of a battery read when the driver offers readSetting (the battery
// word itself is dropped).
template <typename ReadSetting, typename... Obj>
dsERRORCODE answerIdle(dsERRORCODE idleStatus, ReadSetting readSetting, Obj... obj) {
  if (idleStatus == kDsNoErr || !readSetting) return idleStatus;
  UInt32 battery = 0;
  return readSetting(obj..., kSettingTagBatteryStatus, &battery);
}

constexpr dsERRORCODE kDsParsingHeaderNotOffered = kQLNotSupported;

}  // namespace camlink
