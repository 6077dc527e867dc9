// What a model of compact camera is: its USB identity (given by the catalogue
// of invented IDs and names), what it says about itself, and what it supports.
// Fixed for the life of a camera; the defaults describe a typical model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "sim/compact/Protocol.h"

namespace sim::compact {

// Indexes of the function map that have a meaning for the host.
enum FunctionIndex : std::uint16_t {
  kFunctionReadFileBlocks = 0,   // value: largest block read at once
  kFunctionWriteFileBlocks = 1,  // value: largest block written at once
  kFunctionDriveSpace = 8,
  kFunctionExitPlayback = 28,
  kFunctionCustomizeSpec = 34,
  kFunctionCustomizeItemInfo = 35,
  kFunctionReadCustomizeData = 36,
  kFunctionWriteCustomizeData = 37,
  kFunctionDriveSizesInKilobytes = 42,
};

// Flag bits of a map entry; their meaning depends on the entry.
constexpr std::uint32_t kEntryFlagBit30 = 0x40000000;
constexpr std::uint32_t kEntryFlagBit29 = 0x20000000;
constexpr std::uint32_t kFlagCanCancelRead = kEntryFlagBit30;     // entry 0
constexpr std::uint32_t kFlagFastWrite = kEntryFlagBit30;         // entry 1
constexpr std::uint32_t kFlagSizesInKilobytes = kEntryFlagBit29;  // entry 8

// One supported entry of the function or event map. On the wire the entry is
// bit 31 (supported) | flags | the value in the low 30 bits.
struct SupportedEntry {
  std::uint16_t index = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
};

constexpr std::size_t kFunctionMapCapacity = 44;
constexpr std::size_t kEventMapCapacity = 20;
constexpr std::size_t kImageSizeCapacity = 16;
constexpr std::size_t kImageSizeNameMaxChars = 19;

// An image size the camera records.
struct ImageSize {
  std::string name;
  std::uint32_t height = 0;  // pixels
  std::uint32_t width = 0;   // pixels
  std::uint32_t format = 0;
};

struct ThumbnailFrame {
  std::uint32_t bottom = 0;
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  std::uint32_t top = 0;
};

struct CameraModel {
  // USB identity, from the catalogue.
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string productName;  // the USB product string
  std::string manufacturer;

  // What the camera reports about itself.
  std::string modelName;  // at most 32 characters; 32 fill the field without a terminator
  std::uint32_t modelSpecificId = 0x01000001;
  std::uint32_t firmwareVersion = 0x01000200;  // four byte-sized parts, most significant first
  std::uint32_t bodyId = 1207001;              // the body's serial number
  std::uint32_t remoteApiVersion = kVersionHasFunctionInfo | kVersionHasBodyId | kVersionCanCancelFileRead |
                                   kVersionHasDevelopParams | kVersionCanFormat | 0x0100;
  // The answer to a wake-up once the camera is ready: kWakeUpNegotiate or kWakeUpAwake.
  std::uint8_t wakeUpAnswer = kWakeUpNegotiate;

  // Largest messages the camera takes and sends, in bytes, frame header
  // included; announced in the device ID and enforced on what the host sends.
  std::uint32_t maxControlOutMessageBytes = 1024;
  std::uint32_t maxBulkOutMessageBytes = 0x10200;
  std::uint32_t maxControlInMessageBytes = 1024;
  std::uint32_t maxBulkInMessageBytes = 0x10200;

  // The function information.
  std::vector<ImageSize> imageSizes = {{"Large", 1536, 2048, 1}, {"Medium", 1200, 1600, 1}, {"Small", 480, 640, 1}};
  ThumbnailFrame thumbnailFrame = {120, 0, 160, 0};
  std::vector<SupportedEntry> functions = {
      {kFunctionReadFileBlocks, 0x10000, kFlagCanCancelRead},
      {kFunctionWriteFileBlocks, 0x10000, 0},
      {kFunctionDriveSpace, 0, 0},
      {kFunctionExitPlayback, 0, 0},
  };
  std::vector<SupportedEntry> events;

  // The drives the camera lists, in slot order, named as the camera names
  // them ("A:", "B:", "V:" for its internal memory). A listed drive without a
  // card answers its space with kStatusCardNotAvailable. Empty: the camera
  // lists one drive per inserted card.
  std::vector<std::string> slotDrives;
  // How long formatting a card takes: the format's reply reaches the host
  // that much later on the platform clock.
  platform::clock::Nanoseconds formatDuration = 0;
};

// Throws std::invalid_argument when a name or table of `model` does not fit
// its field on the wire, or its wake-up answer is not a ready answer.
void validateModel(const CameraModel& model);

}  // namespace sim::compact
