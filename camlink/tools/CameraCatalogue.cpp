#include "tools/CameraCatalogue.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "MacMemory.h"
#include "Resources.h"
#include "tools/CameraCatalogueData.h"
#include "tools/LibraryRuntime.h"
#include "tools/RemoteAPITools.h"

namespace camlink {

std::atomic<UInt32> gModelNameCount{0};

namespace {

// The model positions plus the one that yields the default name.
constexpr UInt32 kModelNamePositions = kModelNameEntries + 1;

// Product IDs put on the PTP list beside the built-in ones, read from the
// bundle's resource. The device task reads them.
std::mutex gPTPReadListMutex;
std::vector<SInt16> gPTPReadProductIDs;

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
  std::lock_guard guard(gPTPReadListMutex);
  return std::find(gPTPReadProductIDs.begin(), gPTPReadProductIDs.end(), productID) != gPTPReadProductIDs.end();
}

// The product IDs of a list resource's bytes: a count word, then the words
// that the resource holds of them.
std::vector<SInt16> ProductIDsOf(const UInt8* bytes, std::size_t size) {
  constexpr std::size_t kWordBytes = 2;
  std::vector<SInt16> ids;
  if (size < kWordBytes) return ids;
  std::size_t count = std::min<std::size_t>(std::size_t(bytes[0]) << 8 | bytes[1], size / kWordBytes - 1);
  for (std::size_t i = 1; i <= count; ++i) {
    ids.push_back(SInt16(UInt16(bytes[kWordBytes * i] << 8 | bytes[kWordBytes * i + 1])));
  }
  return ids;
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

void ReadPTPProductList() {
  // The host's resources come first, as a host application's own resources
  // stand before a library's: the host's chain is searched from the file that
  // was current when the library was called, then the library's own file.
  const SInt16 own = CurResFile();
  UseResFile(CallerResFile());
  Handle list = GetResource(kPTPProductListType, kPTPProductListID);
  UseResFile(own);
  if (list == nullptr) list = Get1Resource(kPTPProductListType, kPTPProductListID);
  std::vector<SInt16> ids;
  if (list != nullptr) {
    ids = ProductIDsOf(reinterpret_cast<const UInt8*>(*list), std::size_t(GetHandleSize(list)));
    ReleaseResource(list);
  }
  std::lock_guard guard(gPTPReadListMutex);
  gPTPReadProductIDs = std::move(ids);
}

}  // namespace camlink
