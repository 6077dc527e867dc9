// What the port functions of the qll interface share: descriptor types and
// port kinds, the connected-camera list as descriptors, the FireWire connect
// list's test and the selections the port choice describes.
#pragma once

#include <cstddef>
#include <vector>

#include "MacTypes.h"
#include "DriverRecords.h"
#include "QLErrors.h"
#include "QlPortDescrip.h"
#include "dialogs/PortInfo.h"
#include "dialogs/PortSelection.h"
#include "qll/QllState.h"

namespace camlink {

enum class DeviceListForm {
  kPlugged,        // sorted by name, names cut at an at sign, driver list checked
  kSortedEntries,  // sorted by name, full names
  kRegistryOrder,  // as the registry lists them, full names
};
// The compact cameras on USB as type 3 descriptors.
std::vector<qlPortDescrip> ConnectedCameraPorts(DeviceListForm form);

// A length-prefixed string into a zero-terminated field, cut to fit.
void PStringToField(const UInt8* pstring, char* field, std::size_t fieldBytes);
// The host's descriptor in the drivers' form (the same 114-byte frame).
dsPORTDescrip AsDriverPort(const qlPortDescrip& port);
// A driver descriptor's model name (szDeviceModelName) or device name
// (szLaunchedDeviceName) as a length-prefixed string: measured within its
// field, since a driver may fill it, and cut to 35 characters; `name` holds
// 36 bytes.
void FireWireModelName(const dsPORTDescrip& port, UInt8* name);
void LaunchedDeviceName(const dsPORTDescrip& port, UInt8* name);

// 1 when the host allows the FireWire model of the descriptor.
Boolean GetFWConnectModelListOffer(const dsPORTDescrip* dsPortPtr);

// The selection of port-choice selector 1 (defaults) or 3 (current, which
// restores the host's last choice when the current selection differs);
// kQLNotSupported for any other selector.
qlError DescribeSelection(SInt16 selector, SelectChoice* choice, SInt16* locatAddr);
// The port dialog's choice becomes the host's last choice and the selection
// to describe (with the chosen FireWire descriptor's model name for kind 5).
void TakeDialogChoice(SInt16 kind, SInt16 bps, SInt16 locatAddr, SelectChoice* choice);

}  // namespace camlink
