/*
 * Maps each dialog message number, taken from the function's name, to the resource ID that the
 * dialogs open for it. Every function only returns a fixed constant, so an ID changed here must
 * still match the resource of that type and number.
 */
#include "dialogs/ResourceIDs.h"

namespace camlink {

SInt16 GetAlertID16500() { return 20101; }
SInt16 GetAlertID16600() { return 20102; }
SInt16 GetAlertID17001() { return 20103; }
SInt16 GetAlertID17100() { return 20105; }
SInt16 GetAlertID17102() { return 20106; }
SInt16 GetAlertID17103() { return 20107; }
SInt16 GetAlertID17104() { return 20108; }
SInt16 GetAlertID17105() { return 20109; }
SInt16 GetAlertID17106() { return 20110; }
SInt16 GetAlertID30000() { return 20111; }

SInt16 GetStrID16600() { return 25101; }
SInt16 GetStrID16601() { return 25102; }
SInt16 GetStrID17100() { return 25104; }
SInt16 GetStrID17101() { return 25105; }
SInt16 GetStrID17102() { return 25106; }
SInt16 GetStrID17103() { return 25107; }
SInt16 GetStrID17104() { return 25108; }
SInt16 GetStrID17200() { return 25109; }
SInt16 GetStrID17300() { return 25110; }
SInt16 GetStrID17301() { return 25111; }
SInt16 GetStrID17303() { return 25112; }
SInt16 GetStrID17304() { return 25113; }
SInt16 GetStrID19502() { return 25115; }
SInt16 GetStrID19503() { return 25116; }
// This ID is opened as a 'TABP' panel by TabPanelInit, not read as a string list.
SInt16 GetStrID18000() { return 27101; }

}  // namespace camlink
