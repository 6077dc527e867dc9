// Loading the three reflex driver bundles from the host application's
// Resources folder and resolving their functions by name into the links'
// tables (DriverTables.h, DriverEntryNames.h). A name counts only when the
// bundle's own library defines it; a missing bundle, or one whose library
// does not load, leaves every slot of its table empty.
#pragma once

#include "DriverTables.h"
#include "MacTypes.h"

namespace camlink {

// usbcamdrv: clears the link's camera object, allocates a zeroed table and
// fills it with the first 66 names; answers whether the library loaded.
// A second load first releases what the first one held.
Boolean DslxUSBBundleLoad();
// Unloads usbcamdrv, releases the bundle and the table (the link then has none).
void DslxUSBBundleUnload();
// fwcamdrv (53 names, one at a time) into the static table of
// GetDslrTablePtr, fwcamdrvp (all 68 names) into that of GetDslrTableR240Ptr;
// each table starts empty at every load.
void DslrBundleLoad();
// Unloads both and empties both static tables, so no forwarder reaches an
// unloaded library.
void DslrBundleUnload();

dsEXPBASEAPI_FUNCTBL* GetDslrTablePtr();
dsbaseAPI* GetDslrTableR240Ptr();
// The usbcamdrv table, or NULL when the link has none.
dsbaseAPI* GetDslxUSBTablePtr();

}  // namespace camlink
