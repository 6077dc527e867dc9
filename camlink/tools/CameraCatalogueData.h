// The maker's camera catalogue data: the USB vendor ID, the model and driver
// names, the product-ID lists and the roles that model positions and product
// IDs play elsewhere. Every identifier of the maker lives here, once; the
// product IDs are header constants so that emulated cameras and tests can use
// them without linking the library. docs/camlink-tools.md shows the table.
//
// Product IDs are 16-bit USB product IDs kept as SInt16; the maker's are all
// below 0x8000, so they read the same signed or unsigned.
#pragma once

#include <array>
#include <cstddef>

#include "MacTypes.h"

namespace camlink {

constexpr UInt16 kMakerVendorID = 0x2B4E;

// ---- Names
constexpr SInt16 kModelNameEntries = 80;
constexpr SInt16 kDriverNameEntries = 44;
constexpr std::size_t kNameRecordBytes = 256;

// A stored name: a length byte, the characters XORed with the key bytes 1, 2,
// 3, 4, 1, 2, ... in turn, then zero bytes to the end of the record.
using CatalogueNameRecord = std::array<UInt8, kNameRecordBytes>;

// A length byte of 4, then the four key bytes.
extern const std::array<UInt8, 5> gCatalogueKey;
// Entry n (1-based) at [n - 1].
extern const std::array<CatalogueNameRecord, kModelNameEntries> gModelNameRecords;
extern const std::array<CatalogueNameRecord, kDriverNameEntries> gDriverNameRecords;
// The name for an index outside the model table, as a Pascal string.
extern const std::array<UInt8, 13> gDefaultModelName;

// ---- Roles of model positions
// Models 1 to 25 may stay connected through the camera's power-off warning.
constexpr SInt16 kLastAlwaysConnectModel = 25;
// The model that gets no cancel support even when it reports it.
constexpr SInt16 kNoCancelModel = 11;
// Models whose body ID is shown in the second format.
constexpr std::array<SInt16, 2> kBodyIDFormat2Models = {28, 69};
// The group that the Y55 check recognises.
constexpr std::array<SInt16, 3> kY55Models = {29, 30, 31};

// ---- Product IDs
// The compact cameras the library serves (list 3000), by model.
constexpr SInt16 kProductIDQuill300 = 0x3108;  // model 8
constexpr SInt16 kProductIDQuill330 = 0x310B;  // model 11
constexpr SInt16 kProductIDQuill500 = 0x3113;  // model 19
constexpr SInt16 kProductIDQuill550 = 0x3118;  // model 24
constexpr std::array<SInt16, 4> kCompactProductIDs = {kProductIDQuill300, kProductIDQuill330, kProductIDQuill500,
                                                      kProductIDQuill550};
// The cameras that speak PTP (list 3001): none ship on it.
constexpr std::array<SInt16, 0> kPTPProductIDs = {};

// Compact cameras whose firmware version is shown in three parts, not four.
constexpr std::array<SInt16, 2> kThreePartFirmwareProductIDs = {kProductIDQuill300, kProductIDQuill330};
// The compact camera whose body ID is shown in the second format.
constexpr SInt16 kBodyIDFormat2ProductID = kProductIDQuill550;

// The PTP product ID of each PTP model.
struct ModelProductID {
  SInt16 modelIndex;
  SInt16 productID;
};
constexpr std::array<ModelProductID, 15> kPTPModelProductIDs = {{
    {55, 0x3337},
    {56, 0x3338},
    {57, 0x3339},
    {58, 0x333A},
    {59, 0x333B},
    {62, 0x333E},
    {63, 0x333F},
    {64, 0x3340},
    {67, 0x3343},
    {68, 0x3344},
    {69, 0x3345},
    {77, 0x334D},
    {78, 0x334E},
    {79, 0x334F},
    {80, 0x3350},
}};

// Product ID to driver-name index. Products not listed get kGenericDriverName.
struct ProductDriverName {
  SInt16 productID;
  SInt16 driverIndex;
};
// A compact camera in its service mode.
constexpr SInt16 kServiceModeDriverName = 43;
// "Vorel Camera": reflex cameras on USB and every unknown product.
constexpr SInt16 kGenericDriverName = 44;
constexpr std::array<ProductDriverName, 49> kProductDriverNames = {{
    // Compact cameras, models 5 to 31: product 0x3100 + model.
    {0x3105, 1},
    {0x3106, 2},
    {0x3107, 3},
    {0x3108, 4},
    {0x3109, 5},
    {0x310A, 6},
    {0x310B, 7},
    {0x310C, 8},
    {0x310D, 9},
    {0x310E, 10},
    {0x310F, 11},
    {0x3110, 12},
    {0x3111, 13},
    {0x3112, 14},
    {0x3113, 15},
    {0x3114, 16},
    {0x3115, 17},
    {0x3116, 18},
    {0x3117, 19},
    {0x3118, 20},
    {0x3119, 21},
    {0x311A, 22},
    {0x311B, 23},
    {0x311C, 24},
    {0x311D, 25},
    {0x311E, 26},
    {0x311F, 27},
    // PTP cameras, in model order: product 0x3300 + model.
    {0x3337, 28},
    {0x3338, 29},
    {0x3339, 30},
    {0x333A, 31},
    {0x333B, 32},
    {0x333E, 33},
    {0x333F, 34},
    {0x3340, 35},
    {0x3343, 36},
    {0x3344, 37},
    {0x3345, 38},
    {0x334D, 39},
    {0x334E, 40},
    {0x334F, 41},
    {0x3350, 42},
    {0x3100, kServiceModeDriverName},
    // Reflex cameras on USB (driven by their own driver): product 0x3200 + model.
    {0x3225, kGenericDriverName},
    {0x3226, kGenericDriverName},
    {0x3227, kGenericDriverName},
    {0x3229, kGenericDriverName},
    {0x322A, kGenericDriverName},
    {0x323C, kGenericDriverName},
}};

}  // namespace camlink
