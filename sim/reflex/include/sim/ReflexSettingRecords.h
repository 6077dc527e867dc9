// The records passed by size that an emulated reflex camera keeps (JPEG
// quality, user colour matrices, development parameters, ...): by operation
// family ("JpegQuality") and, for the families with one, the record's
// leading selector word (the set, table or matrix number). Tests seed and
// inspect them here.
#pragma once

#include <cstring>
#include <string>

#include "sim/ReflexWorld.h"

namespace sim::reflex {

// The selector word that keys a record of `family`; 0 for families without
// one (and for records too short to hold one).
UInt32 recordSelector(const std::string& family, UInt32 size, const void* record);
void storeRecord(Camera& camera, const std::string& family, const void* record, std::size_t size);

template <typename Record>
void storeRecord(Camera& camera, const std::string& family, const Record& record) {
  storeRecord(camera, family, &record, sizeof record);
}

// The stored record of `family` and `selector`; all zero when there is none
// of that size.
template <typename Record>
Record storedRecord(const Camera& camera, const std::string& family, UInt32 selector = 0) {
  Record record{};
  auto stored = camera.records.find({family, selector});
  if (stored != camera.records.end() && stored->second.size() == sizeof record) {
    std::memcpy(&record, stored->second.data(), sizeof record);
  }
  return record;
}

// What a camera holds from the factory: JPEG quality 8 for every image size
// and user colour matrices 6 and 7 in colour space 1 with both levels 0.
// (Development parameters need none: an empty set reads as the standard
// curve with both levels 0.)
void storeFactoryRecords(Camera& camera);

}  // namespace sim::reflex
