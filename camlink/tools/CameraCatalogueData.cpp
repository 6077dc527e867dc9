#include "tools/CameraCatalogueData.h"

#include <algorithm>
#include <string_view>

namespace camlink {
namespace {

constexpr std::array<UInt8, 5> kKey = {4, 0x5A, 0xC3, 0x1E, 0x97};

// What the cameras report for themselves. Quill: compact cameras; Orva:
// reflex cameras. Positions carry the roles noted in the header.
constexpr std::string_view kModelNames[kModelNameEntries] = {
    "Vorel Quill 100",      "Vorel Quill 110",   "Vorel Quill 120", "Vorel Quill 150", "Vorel Quill 200",
    "Vorel Quill 210",      "Vorel Quill 220",   "Vorel Quill 300", "Vorel Quill 310", "Vorel Quill 320",
    "Vorel Quill 330",      "Vorel Quill 350",   "Vorel Quill 400", "Vorel Quill 410", "Vorel Quill 420",
    "Vorel Quill 450",      "Vorel Quill 460",   "Vorel Quill 480", "Vorel Quill 500", "Vorel Quill 510",
    "Vorel Quill 520",      "Vorel Quill 530",   "Vorel Quill 540", "Vorel Quill 550", "Vorel Quill 560",
    "Vorel Quill Pro 1",    "Vorel Quill Pro 2", "Vorel Quill Z1",  "Vorel Quill Y55", "Vorel Quill Y55 Sport",
    "Vorel Quill Y55 Zoom", "Vorel Orva R100",   "Vorel Orva R110", "Vorel Orva R200", "Vorel Orva R210",
    "Vorel Orva R220",      "Vorel Orva R230",   "Vorel Orva R240", "Vorel Orva R250", "Vorel Orva W10",
    "Vorel Orva W12",       "Vorel Orva W14",    "Vorel Orva R260", "Vorel Orva R270", "Vorel Orva W16",
    "Vorel Orva S1",        "Vorel Orva S2",     "Vorel Orva S3",   "Vorel Orva X1",   "Vorel Orva X2",
    "Vorel Quill Pro 3",    "Vorel Quill Pro 4", "Vorel Quill Z7",  "Vorel Quill Z9",  "Vorel Quill 600",
    "Vorel Quill 610",      "Vorel Quill 620",   "Vorel Quill 630", "Vorel Quill 640", "Vorel Orva R300",
    "Vorel Orva R310",      "Vorel Quill 700",   "Vorel Quill 710", "Vorel Quill 720", "Vorel Orva W20",
    "Vorel Orva W22",       "Vorel Quill 800",   "Vorel Quill 810", "Vorel Quill Z10", "Vorel Orva R320",
    "Vorel Orva R330",      "Vorel Orva R340",   "Vorel Orva R350", "Vorel Orva W24",  "Vorel Orva W26",
    "Vorel Orva X3",        "Vorel Quill 900",   "Vorel Quill 910", "Vorel Quill 920", "Vorel Quill 930",
};

// The names under which cameras appear in the list of connected cameras,
// after their first character, a kind tag: 'Q' compact protocol, 'P' PTP,
// 'G' generic.
constexpr std::string_view kDriverNames[kDriverNameEntries] = {
    "QVorel Quill 200",       "QVorel Quill 210",      "QVorel Quill 220",     "QVorel Quill 300", "QVorel Quill 310",
    "QVorel Quill 320",       "QVorel Quill 330",      "QVorel Quill 350",     "QVorel Quill 400", "QVorel Quill 410",
    "QVorel Quill 420",       "QVorel Quill 450",      "QVorel Quill 460",     "QVorel Quill 480", "QVorel Quill 500",
    "QVorel Quill 510",       "QVorel Quill 520",      "QVorel Quill 530",     "QVorel Quill 540", "QVorel Quill 550",
    "QVorel Quill 560",       "QVorel Quill Pro 1",    "QVorel Quill Pro 2",   "QVorel Quill Z1",  "QVorel Quill Y55",
    "QVorel Quill Y55 Sport", "QVorel Quill Y55 Zoom", "PVorel Quill 600",     "PVorel Quill 610", "PVorel Quill 620",
    "PVorel Quill 630",       "PVorel Quill 640",      "PVorel Quill 700",     "PVorel Quill 710", "PVorel Quill 720",
    "PVorel Quill 800",       "PVorel Quill 810",      "PVorel Quill Z10",     "PVorel Quill 900", "PVorel Quill 910",
    "PVorel Quill 920",       "PVorel Quill 930",      "QVorel Quill Service", "GVorel Camera",
};

// A model name must fit the 32-byte zero-terminated name of a model
// descriptor. A driver name is a tag and the list name, which leaves room in
// the 31 characters of a connected-camera entry for "@" and a 3-digit address.
constexpr std::size_t kMaxModelNameChars = 31;
constexpr std::size_t kMaxDriverNameChars = 1 + 31 - 4;

constexpr CatalogueNameRecord scramble(std::string_view name) {
  CatalogueNameRecord record{};
  record[0] = UInt8(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    record[1 + i] = UInt8(UInt8(name[i]) ^ kKey[1 + i % 4]);
  }
  return record;
}

template <std::size_t N>
constexpr std::array<CatalogueNameRecord, N> scrambleAll(const std::string_view (&names)[N]) {
  std::array<CatalogueNameRecord, N> records{};
  for (std::size_t i = 0; i < N; ++i) records[i] = scramble(names[i]);
  return records;
}

// ---- Compile-time checks that the data agrees with itself.

template <std::size_t N>
constexpr bool allAtMost(const std::string_view (&names)[N], std::size_t limit) {
  return std::all_of(std::begin(names), std::end(names),
                     [limit](std::string_view name) { return name.size() <= limit; });
}

// Product IDs encode their model: 0x3100 + model for the compact protocol,
// 0x3300 + model for PTP, 0x3200 + model for reflex cameras on USB.
constexpr SInt16 kCompactProductBase = 0x3100;
constexpr SInt16 kReflexProductBase = 0x3200;
constexpr SInt16 kPTPProductBase = 0x3300;

constexpr SInt16 productBase(SInt16 productID) { return SInt16(productID & 0x7F00); }
constexpr int modelOf(SInt16 productID) { return productID & 0xFF; }

constexpr SInt16 driverIndexOf(SInt16 productID) {
  for (const ProductDriverName& entry : kProductDriverNames) {
    if (entry.productID == productID) return entry.driverIndex;
  }
  return kGenericDriverName;
}

constexpr bool hasOwnName(SInt16 productID) { return driverIndexOf(productID) < kServiceModeDriverName; }

// Each product with a name of its own is named tag + its model's name, and
// no product ID is mapped to two names.
constexpr bool driverMapConsistent() {
  for (std::size_t i = 0; i < kProductDriverNames.size(); ++i) {
    const ProductDriverName& entry = kProductDriverNames[i];
    if (entry.driverIndex < 1 || entry.driverIndex > kDriverNameEntries) return false;
    if (driverIndexOf(entry.productID) != entry.driverIndex) return false;
    if (!hasOwnName(entry.productID)) continue;
    SInt16 base = productBase(entry.productID);
    int model = modelOf(entry.productID);
    if (base != kPTPProductBase && base != kCompactProductBase) return false;
    if (model < 1 || model > kModelNameEntries) return false;
    std::string_view name = kDriverNames[entry.driverIndex - 1];
    if (name[0] != (base == kPTPProductBase ? 'P' : 'Q')) return false;
    if (name.substr(1) != kModelNames[model - 1]) return false;
  }
  return true;
}

constexpr bool ptpModelsConsistent() {
  return std::all_of(kPTPModelProductIDs.begin(), kPTPModelProductIDs.end(), [](const ModelProductID& entry) {
    return entry.productID == kPTPProductBase + entry.modelIndex && hasOwnName(entry.productID);
  });
}

// The compact cameras served are among the models that may stay connected.
constexpr bool compactProductsConsistent() {
  return std::all_of(kCompactProductIDs.begin(), kCompactProductIDs.end(), [](SInt16 productID) {
    return productBase(productID) == kCompactProductBase && modelOf(productID) >= 1 &&
           modelOf(productID) <= kLastAlwaysConnectModel && hasOwnName(productID);
  });
}

constexpr bool reflexProductsGeneric() {
  return std::all_of(kProductDriverNames.begin(), kProductDriverNames.end(), [](const ProductDriverName& entry) {
    return productBase(entry.productID) != kReflexProductBase || entry.driverIndex == kGenericDriverName;
  });
}

static_assert(allAtMost(kModelNames, kMaxModelNameChars));
static_assert(allAtMost(kDriverNames, kMaxDriverNameChars));
static_assert(driverMapConsistent());
static_assert(ptpModelsConsistent());
static_assert(compactProductsConsistent());
static_assert(reflexProductsGeneric());
static_assert(modelOf(kProductIDQuill330) == kNoCancelModel);

}  // namespace

const std::array<UInt8, 5> gCatalogueKey = kKey;
const std::array<CatalogueNameRecord, kModelNameEntries> gModelNameRecords = scrambleAll(kModelNames);
const std::array<CatalogueNameRecord, kDriverNameEntries> gDriverNameRecords = scrambleAll(kDriverNames);
const std::array<UInt8, 13> gDefaultModelName = {12, 'V', 'o', 'r', 'e', 'l', ' ', 'C', 'a', 'm', 'e', 'r', 'a'};

}  // namespace camlink
