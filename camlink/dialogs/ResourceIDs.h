// The resource IDs of the camera dialogs, reached by the message numbers of
// the shared headers: GetAlertID<n> answers the 'ALRT' or 'DLOG' of message
// n, GetStrID<n> its 'STR#' (or, for 18000, the tab panel's 'TABP').
// GetStrID19501 is in DialogResources.h.
#pragma once

#include "MacTypes.h"

namespace camlink {

SInt16 GetAlertID16500();  // ALRT 20101: the one text alert (text in ^0)
SInt16 GetAlertID16600();  // DLOG 20102: card-format progress
SInt16 GetAlertID17001();  // DLOG 20103: card-slot choice
SInt16 GetAlertID17100();  // ALRT 20105: format confirmation
SInt16 GetAlertID17102();  // DLOG 20106: development parameters
SInt16 GetAlertID17103();  // DLOG 20107: register a parameter set
SInt16 GetAlertID17104();  // DLOG 20108: add a parameter set
SInt16 GetAlertID17105();  // DLOG 20109: delete a parameter set
SInt16 GetAlertID17106();  // ALRT 20110: leave with unregistered sets
SInt16 GetAlertID30000();  // DLOG 20111: port selection

SInt16 GetStrID16600();  // STR# 25101: messages of the camera dialogs
SInt16 GetStrID16601();  // STR# 25102: battery and card texts
SInt16 GetStrID17100();  // STR# 25104: labels of the three parameters
SInt16 GetStrID17101();  // STR# 25105: hints of the parameter dialog
SInt16 GetStrID17102();  // STR# 25106: value names, first parameter
SInt16 GetStrID17103();  // STR# 25107: value names, second parameter
SInt16 GetStrID17104();  // STR# 25108: value names, third parameter
SInt16 GetStrID17200();  // STR# 25109: card-format texts
SInt16 GetStrID17300();  // STR# 25110: parameter-set names
SInt16 GetStrID17301();  // STR# 25111: second parameter's values, register confirmation
SInt16 GetStrID17303();  // STR# 25112: third parameter's values, register confirmation
SInt16 GetStrID17304();  // STR# 25113: first parameter's values, register confirmation
SInt16 GetStrID19502();  // STR# 25115: title of the second port pop-up (model, speed)
SInt16 GetStrID19503();  // STR# 25116: speed names
SInt16 GetStrID18000();  // TABP 27101: the parameter dialog's tab panel

}  // namespace camlink
