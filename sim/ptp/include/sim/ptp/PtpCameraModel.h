// What a model of the emulated PTP camera is: its USB identity and packet
// size, its DeviceInfo (operations, events, properties, formats, strings),
// its properties, its customize items and the images a capture produces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/ptp/PtpObjects.h"
#include "sim/ptp/PtpProperty.h"

namespace sim::ptp {

// The maker's vendor ID and the product ID the emulated PTP camera uses by
// default (a PTP model of the catalogue; tests put it on the PTP list).
constexpr std::uint16_t kDefaultVendorId = 0x2B4E;
constexpr std::uint16_t kDefaultProductId = 0x3337;
constexpr const char kDefaultModelName[] = "Vorel Quill 600";

struct CustomizeSpec {
  std::uint32_t versionId = 1;
  std::uint32_t maxAreaSize = 0x10000;
  std::uint32_t customNum = 2;
  std::uint32_t startNum = 1;
};

// One kind of customize item (GetCustomizeItemInfo) and the item the camera
// holds for it; items are addressed by their wire ID, 1 for the first kind.
struct CustomizeKind {
  std::uint32_t kindId = 1;
  std::uint32_t maxSize = 0x8000;
  std::uint32_t maxMilliseconds = 0;
  std::uint32_t formatId = 1;
  Bytes item;  // header, entry table and data area, as on the wire
};

struct PtpCameraModel {
  std::uint16_t vendorId = kDefaultVendorId;
  std::uint16_t productId = kDefaultProductId;
  std::string productName = kDefaultModelName;  // the USB product string
  std::string manufacturer = "Vorel";
  std::uint16_t bulkPacketBytes = 64;  // 512 for a high-speed camera
  std::uint16_t interruptPacketBytes = 8;

  // DeviceInfo.
  std::uint16_t standardVersion = 100;
  std::uint32_t vendorExtensionId = 0x00000071;
  std::uint16_t vendorExtensionVersion = 100;
  std::string vendorExtensionDesc = "Vorel extensions 1.0";
  std::uint16_t functionalMode = 0;
  std::vector<std::uint16_t> operations;  // defaults: every operation the camera answers
  std::vector<std::uint16_t> events;
  std::vector<std::uint16_t> captureFormats = {kFormatExifJpeg};
  std::vector<std::uint16_t> imageFormats = {kFormatExifJpeg, kFormatRaw, kFormatAvi, kFormatWav};
  std::string modelName = kDefaultModelName;
  std::string deviceVersion = "1-1.0.0.0";
  std::string serialNumber = "0000000000000000000000000000001";

  std::vector<PropertyDesc> properties = defaultProperties();  // DeviceInfo lists their codes

  CustomizeSpec customizeSpec;
  std::vector<CustomizeKind> customizeKinds;

  PtpCameraModel();
};

// Every operation and event the camera answers and raises.
std::vector<std::uint16_t> allOperations();
std::vector<std::uint16_t> allEvents();
// A customize item with `entries` entries of `entryBytes` data each.
Bytes makeCustomizeItem(const std::string& theme, std::size_t entries, std::size_t entryBytes);

}  // namespace sim::ptp
