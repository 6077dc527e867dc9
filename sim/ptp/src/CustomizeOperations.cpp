// Customize items: the spec, the item kinds, and each item read and written
// whole.
#include "Operations.h"
#include "Wire.h"

namespace sim::ptp {
namespace {

// An item opens with a 42-byte header whose 16-bit entry count sits at offset 6. Each entry then
// takes 26 bytes: a 16-bit field, a 32-bit offset, a 32-bit size and 16 more bytes.
constexpr std::size_t kItemHeaderBytes = 42;
constexpr std::size_t kEntryBytes = 26;

Answer getCustomizeSpec(OperationContext& c) {
  const CustomizeSpec& spec = c.state.model.customizeSpec;
  Bytes data;
  WireWriter w(data);
  w.u32(spec.versionId);
  w.u32(spec.maxAreaSize);
  // The item count is the number of kinds the model defines, not a field of the spec.
  w.u32(std::uint32_t(c.state.model.customizeKinds.size()));
  w.u32(spec.customNum);
  w.u32(spec.startNum);
  return Answer::withData(std::move(data));
}

Answer getCustomizeItemInfo(OperationContext& c) {
  Bytes data;
  WireWriter w(data);
  // Each kind adds four 32-bit fields, 16 bytes, with no count in front of them.
  for (const CustomizeKind& kind : c.state.model.customizeKinds) {
    w.u32(kind.kindId);
    w.u32(kind.maxSize);
    w.u32(kind.maxMilliseconds);
    w.u32(kind.formatId);
  }
  return Answer::withData(std::move(data));
}

Answer getCustomizeData(OperationContext& c) {
  auto it = c.state.customizeItems.find(c.command.param(0));
  if (it == c.state.customizeItems.end()) return Answer::failed(kRspInvalidParameter);
  // The stored item goes back exactly as it was accepted, with no further check.
  return Answer::withData(it->second);
}

// An item whose header, entry table and entries' data lie within it and
// within its kind's largest size.
bool wellFormed(std::span<const std::uint8_t> item, std::uint32_t maxSize) {
  if (item.size() < kItemHeaderBytes || item.size() > maxSize) return false;
  platform::LittleEndianReader reader(item);
  reader.skip(6);
  std::size_t entries = reader.u16();
  // Two entries need at least 42 + 2 × 26 = 94 bytes before any entry is read.
  if (kItemHeaderBytes + entries * kEntryBytes > item.size()) return false;
  // After the count the reader stands at byte 8, so skipping 34 lands on the first entry at byte
  // 42.
  reader.skip(kItemHeaderBytes - 8);
  for (std::size_t i = 0; i < entries; ++i) {
    reader.u16();
    // Offset and size are widened to 64 bits so their sum cannot wrap before it is compared with
    // the item size.
    std::uint64_t offset = reader.u32();
    std::uint64_t size = reader.u32();
    reader.skip(16);
    if (offset + size > item.size()) return false;
  }
  return reader.ok();
}

Answer setCustomizeData(OperationContext& c) {
  std::uint32_t id = c.command.param(0);
  const std::vector<CustomizeKind>& kinds = c.state.model.customizeKinds;
  // IDs count from 1: ID 3 is checked against the third kind's maxSize, while ID 0 and any ID past
  // the last kind are refused.
  if (id == 0 || id > kinds.size()) return Answer::failed(kRspInvalidParameter);
  if (!wellFormed(c.dataOut, kinds[id - 1].maxSize)) return Answer::failed(kRspInvalidParameter);
  // A valid item replaces whatever was stored under that ID.
  c.state.customizeItems[id] = Bytes(c.dataOut.begin(), c.dataOut.end());
  return {};
}

constexpr OperationEntry kCustomizeOperations[] = {
    {kOpGetCustomizeSpec, DataPhase::in, true, getCustomizeSpec},
    {kOpGetCustomizeItemInfo, DataPhase::in, true, getCustomizeItemInfo},
    {kOpGetCustomizeData, DataPhase::in, true, getCustomizeData},
    {kOpSetCustomizeData, DataPhase::out, true, setCustomizeData},
};

}  // namespace

std::span<const OperationEntry> customizeOperations() { return kCustomizeOperations; }

}  // namespace sim::ptp
