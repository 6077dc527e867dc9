// The camera catalogue: the library's built-in knowledge of the maker's
// models, asked by index or by USB product ID. Model names are numbered 1 to
// 80, driver names 1 to 44 (the data and the roles of positions are in
// tools/CameraCatalogueData.h). Name buffers are Pascal strings of 256 bytes.
//
// Thread use: the host's thread asks for names; the USB device task asks
// AvailableProductID. Everything here may be called from any thread.
#pragma once

#include <atomic>

#include "MacTypes.h"

namespace camlink {

// The product-ID lists that AvailableProductID knows.
constexpr SInt16 kCompactProductListID = 3000;
constexpr SInt16 kPTPProductListID = 3001;

// Users walk model positions 1 to gModelNameCount - 1, or 1 to
// gModelNameCount where the last position yields the default name. 0 until
// InitModelName.
extern std::atomic<UInt32> gModelNameCount;

// Sets gModelNameCount to 81.
void InitModelName();
// 44.
SInt16 GetCameraDrvrNameCount();
// 0 with driver name `index` in drvrName; an index above 44 gives entry 44.
// -1 for an index of 0 or less, drvrName untouched.
SInt16 GetCameraDrvrName(SInt16 index, StringPtr drvrName);
// Model name `index` (1 to 80) in cameraName, answering its length; any other
// index gives the default name "Vorel Camera" and answers 0.
SInt16 GetCameraModelName(SInt16 index, StringPtr cameraName);
// The PTP product ID of model `index`, 0 for a model without one.
SInt16 GetCameraProductID_PTP(SInt16 index);
// True when productID is on list resID (kCompactProductListID or
// kPTPProductListID); false for any other list.
Boolean AvailableProductID(SInt16 productID, SInt16 resID);
// GetCameraDrvrName of the driver name that the product maps to (entry 44 for
// a product not on the map).
SInt16 ChangeProductIDToDriverName(SInt16 product, StringPtr driverName);
// Writes the PTP product ID of the first model (below gModelNameCount) whose
// name begins with the Pascal string `name`; leaves *product alone when none
// does. The empty name matches model 1.
void ChangeModelNameToProductID(ConstStringPtr name, SInt16* product);
// Descrambles (or scrambles: it is its own inverse) the Pascal string pStr
// with the catalogue key into outData, which takes pStr[0] bytes (no length
// byte, no terminator). Answers the length.
SInt16 XORString(ConstStringPtr pStr, UInt8* outData);

// The PTP list is built in (and empty) but a resource may extend it:
// kPTPProductListType kPTPProductListID, a big-endian count word and as many
// product-ID words. The host's resource chain is searched first (from the
// file that was current before the library's bracket, CallerResFile), then
// the current file alone (the library's own during the start-up, whose
// resource is the empty list), so that a host application's own resource
// file can name its PTP cameras. The read replaces what an earlier one put on
// the list. A missing resource adds nothing; of one shorter than its count
// says, only the words it holds whole are taken.
constexpr ResType kPTPProductListType = 'PID#';
void ReadPTPProductList();

}  // namespace camlink
