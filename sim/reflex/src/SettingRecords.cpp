/*
 * Stores setting records on a camera keyed by family and selector, so four families keep one
 * record per selector while every other family keeps one record that each store replaces.
 */
#include "sim/ReflexSettingRecords.h"

#include <algorithm>
#include <iterator>

#include "DriverRecords.h"

namespace sim::reflex {

UInt32 recordSelector(const std::string& family, UInt32 size, const void* record) {
  static const char* const kSelected[] = {"DevelopParamSetting", "GammaLookupTable", "WhiteBalanceParameters",
                                          "UserColorMatrix"};
  // The selector is 0 for records shorter than four bytes or outside the four families; otherwise
  // it is the record's first four bytes in host order.
  if (size < 4 ||
      std::none_of(std::begin(kSelected), std::end(kSelected), [&](const char* name) { return family == name; })) {
    return 0;
  }
  UInt32 selector = 0;
  std::memcpy(&selector, record, 4);
  return selector;
}

void storeRecord(Camera& camera, const std::string& family, const void* record, std::size_t size) {
  const UInt8* bytes = static_cast<const UInt8*>(record);
  camera.records[{family, recordSelector(family, UInt32(size), record)}].assign(bytes, bytes + size);
}

void storeFactoryRecords(Camera& camera) {
  storeRecord(camera, "JpegQuality", camlink::dsJPEG_QUALITY{{8, 8, 8, 8}});
  // Matrices 6 and 7 give distinct selectors, so both records are kept side by side.
  for (SInt32 matrix : {6, 7}) storeRecord(camera, "UserColorMatrix", camlink::dsUSER_COLOR_MATRIX{matrix, 1, 0, 0});
}

}  // namespace sim::reflex
