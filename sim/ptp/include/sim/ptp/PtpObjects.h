// Storages and objects of the emulated PTP camera as tests describe and read
// them: a storage (a card) with its ID, label and capacity, and its object
// tree of folders (associations) and files with their data, thumbnails and
// dates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/ptp/PtpCodes.h"

namespace sim::ptp {

using Bytes = std::vector<std::uint8_t>;

struct StorageSpec {
  std::uint32_t id = 0x00010001;
  std::string label = "A";  // the host's drive name is the label and ":"
  std::string description = "Memory card";
  std::uint16_t storageType = 4;     // removable RAM
  std::uint16_t fileSystemType = 3;  // DCF
  std::uint16_t accessCapability = kAccessReadWrite;
  std::uint64_t capacity = 64ull << 20;
};

// A file to put on a storage. A format of 0 is chosen from the name's
// extension (JPG, VXR, AVI, WAV, MRK, FIR, others text).
struct FileSpec {
  Bytes data;
  // Or, for a file made when first read (a sample picture, so that pictures
  // nobody reads take no memory): how, and the size it will have.
  std::function<Bytes()> make;
  std::uint64_t madeSize = 0;
  Bytes thumbnail;                              // GetThumb; for movies and raw files also the THM part
  std::string captureDate = "20040102T030405";  // YYYYMMDDThhmmss
  std::uint16_t format = 0;
  bool readOnly = false;
  bool archive = true;
};

// An object as the camera holds it.
struct ObjectRecord {
  std::uint32_t handle = 0;
  std::uint32_t storageId = 0;
  std::uint32_t parent = 0;  // 0: directly on the storage
  std::string name;
  std::uint16_t format = kFormatUndefined;
  std::uint16_t associationType = 0;  // folders: kAssociationFolder
  bool readOnly = false;
  bool archive = false;
  // Null only until first read for a file added with a maker: read bytes().
  mutable std::shared_ptr<const Bytes> data;
  mutable std::function<Bytes()> make;  // set until the maker has run
  std::uint64_t madeSize = 0;
  std::shared_ptr<const Bytes> thumbnail;    // never null; empty when none
  std::string captureDate;                   // YYYYMMDDThhmmss
  std::vector<std::uint32_t> extraChildren;  // handles listed besides the real children

  bool isFolder() const { return format == kFormatAssociation; }
  std::uint64_t dataSize() const { return data ? data->size() : madeSize; }
  // The object's bytes, made now when they are still to be made.
  const std::shared_ptr<const Bytes>& bytes() const;
};

// The object format of a file name by its extension.
std::uint16_t formatForName(const std::string& name);

}  // namespace sim::ptp
