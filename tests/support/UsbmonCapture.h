// Reading the capture files of the platform's USB recording (pcap with the
// usbmon link type) in tests: one record at a time, field by field at the
// offsets of the format, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr std::size_t kFileHeaderBytes = 24;
inline constexpr std::size_t kRecordHeaderBytes = 16;
inline constexpr std::size_t kUsbmonHeaderBytes = 64;

// One record of the file. Reading past the file's end throws.
class UsbmonRecord {
 public:
  UsbmonRecord(const std::vector<std::uint8_t>& file, std::size_t offset) : file_(file), offset_(offset) {}

  std::uint64_t field(std::size_t at, std::size_t width) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t(file_.at(offset_ + at + i)) << (8 * i);
    return value;
  }
  std::uint32_t capturedBytes() const { return std::uint32_t(field(8, 4)); }
  std::uint64_t id() const { return field(16, 8); }
  char kind() const { return char(field(24, 1)); }
  std::uint8_t transferType() const { return std::uint8_t(field(25, 1)); }
  std::uint8_t endpoint() const { return std::uint8_t(field(26, 1)); }
  std::uint8_t device() const { return std::uint8_t(field(27, 1)); }
  std::uint16_t bus() const { return std::uint16_t(field(28, 2)); }
  char setupFlag() const { return char(field(30, 1)); }
  char dataFlag() const { return char(field(31, 1)); }
  std::int32_t status() const { return std::int32_t(field(44, 4)); }
  std::uint32_t length() const { return std::uint32_t(field(48, 4)); }
  std::uint32_t dataBytes() const { return std::uint32_t(field(52, 4)); }
  std::vector<std::uint8_t> setup() const { return slice(56, 8); }
  std::uint32_t flags() const { return std::uint32_t(field(72, 4)); }
  std::vector<std::uint8_t> data() const { return slice(kRecordHeaderBytes + kUsbmonHeaderBytes, dataBytes()); }
  std::size_t next() const { return offset_ + kRecordHeaderBytes + capturedBytes(); }

 private:
  std::vector<std::uint8_t> slice(std::size_t at, std::size_t count) const {
    std::size_t start = offset_ + at;
    if (start + count > file_.size()) return {};
    return {file_.begin() + std::ptrdiff_t(start), file_.begin() + std::ptrdiff_t(start + count)};
  }

  const std::vector<std::uint8_t>& file_;
  std::size_t offset_;
};

inline std::vector<std::uint8_t> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every record of a capture file, in the file's order.
inline std::vector<UsbmonRecord> usbmonRecords(const std::vector<std::uint8_t>& file) {
  std::vector<UsbmonRecord> records;
  for (std::size_t at = kFileHeaderBytes; at + kRecordHeaderBytes + kUsbmonHeaderBytes <= file.size();) {
    records.emplace_back(file, at);
    at = records.back().next();
  }
  return records;
}

}  // namespace testsupport
