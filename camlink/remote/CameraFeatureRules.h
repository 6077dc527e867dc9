// Camera features decided from the open camera's function map or model name:
// whether the camera stays connected through its power-off warning, whether
// it counts card sizes in kilobytes, and whether it belongs to the Y55 group.
// Plain functions with no state of their own, called on the host's thread.
#pragma once

#include "MacTypes.h"
#include "ModelDescrip.h"
#include "QLErrors.h"

namespace camlink {

// Runs once after a compact camera was opened, with the battery status word
// just read: clears the always-connect flag of the compact-camera transport,
// then sets it when the camera's model is one of catalogue models 1 to 25 and
// the battery word's top four bits are 0001. A model description that cannot
// be read matches no model.
void SetAllwaysConnectForTimeOut(UInt32 connH, UInt32 battery);

// When the open camera's function map says that it counts card sizes in
// kilobytes (entry 42 supported, entry 8 supported with bit 29), turns *ttl
// and *free into bytes and answers true; sizes of 4 GiB and more read as
// 0xFFFFFFFF. Otherwise leaves both and answers false. NULL pointers are
// skipped.
Boolean CheckSupportUnitWithKiloByte(UInt32* ttl, UInt32* free);

// True when the open camera's model name equals catalogue model 29, 30 or 31.
Boolean CheckY55();

// Where the rules read the open camera's model description: the library
// interface's qllGetModelDescrip. Until that is installed the reader answers
// kQLNotSupported, so no model is recognised. nullptr restores that default.
typedef qlError (*ModelDescripReader)(UInt32 connH, qlModelDescrip* desc);
void setModelDescripReader(ModelDescripReader reader);

}  // namespace camlink
