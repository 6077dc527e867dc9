#include "tools/CameraCatalogue.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "tools/CameraCatalogueData.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

std::atomic<UInt32> gModelNameCount{0};

namespace {

// The model positions plus the one that yields the default name.
constexpr UInt32 kModelNamePositions = kModelNameEntries + 1;

// Product IDs that tests put on the PTP list. The device task reads them.
std::mutex gPTPTestListMutex;
std::vector<SInt16> gPTPTestProductIDs;

// Descrambles a stored record into a Pascal string.
SInt16 copyName(const CatalogueNameRecord& record, StringPtr name) {
  SInt16 length = XORString(record.data(), name + 1);
  name[0] = UInt8(length);
  return length;
}

bool onPTPList(SInt16 productID) {
  if (std::find(kPTPProductIDs.begin(), kPTPProductIDs.end(), productID) != kPTPProductIDs.end()) {
    return true;
  }
  std::lock_guard guard(gPTPTestListMutex);
  return std::find(gPTPTestProductIDs.begin(), gPTPTestProductIDs.end(), productID) != gPTPTestProductIDs.end();
}

}  // namespace

void InitModelName() { gModelNameCount.store(kModelNamePositions); }

SInt16 GetCameraDrvrNameCount() { return kDriverNameEntries; }

SInt16 GetCameraDrvrName(SInt16 index, StringPtr drvrName) {
  if (index <= 0) return -1;
  copyName(gDriverNameRecords[std::min(index, kDriverNameEntries) - 1], drvrName);
  return 0;
}

SInt16 GetCameraModelName(SInt16 index, StringPtr cameraName) {
  if (index < 1 || index > kModelNameEntries) {
    std::memcpy(cameraName, gDefaultModelName.data(), gDefaultModelName.size());
    return 0;
  }
  return copyName(gModelNameRecords[index - 1], cameraName);
}

SInt16 GetCameraProductID_PTP(SInt16 index) {
  for (const ModelProductID& entry : kPTPModelProductIDs) {
    if (entry.modelIndex == index) return entry.productID;
  }
  return 0;
}

Boolean AvailableProductID(SInt16 productID, SInt16 resID) {
  switch (resID) {
    case kCompactProductListID:
      return std::find(kCompactProductIDs.begin(), kCompactProductIDs.end(), productID) != kCompactProductIDs.end();
    case kPTPProductListID:
      return onPTPList(productID);
    default:
      return false;
  }
}

SInt16 ChangeProductIDToDriverName(SInt16 product, StringPtr driverName) {
  for (const ProductDriverName& entry : kProductDriverNames) {
    if (entry.productID == product) return GetCameraDrvrName(entry.driverIndex, driverName);
  }
  return GetCameraDrvrName(kGenericDriverName, driverName);
}

void ChangeModelNameToProductID(ConstStringPtr name, SInt16* product) {
  Str255 model{};
  UInt32 count = gModelNameCount.load();
  for (UInt32 index = 1; index < count; ++index) {
    GetCameraModelName(SInt16(index), model);
    // A model shorter than name cannot begin with it.
    if (model[0] >= name[0] && CmpPStringByLen(model, name, name[0])) {
      *product = GetCameraProductID_PTP(SInt16(index));
      return;
    }
  }
}

SInt16 XORString(ConstStringPtr pStr, UInt8* outData) {
  UInt8 length = pStr[0];
  for (UInt32 i = 0; i < length; ++i) outData[i] = UInt8(pStr[1 + i] ^ gCatalogueKey[1 + i % 4]);
  return length;
}

void addPTPProductIDForTesting(SInt16 productID) {
  std::lock_guard guard(gPTPTestListMutex);
  gPTPTestProductIDs.push_back(productID);
}

void clearPTPProductIDsForTesting() {
  std::lock_guard guard(gPTPTestListMutex);
  gPTPTestProductIDs.clear();
}

}  // namespace camlink
