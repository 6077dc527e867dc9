/*
 * Serialises a camera model into the fixed-size function information record. In order, it writes
 * the record length, model ID and name, an image size table padded to fixed capacity, the
 * thumbnail frame, and then the event and function support maps.
 */
#include "FunctionInfoRecord.h"

#include <array>

#include "WireStrings.h"

namespace sim::compact {
namespace {

constexpr std::uint32_t kEntrySupported = 0x80000000;
constexpr std::uint32_t kEntryValueMask = 0x3FFFFFFF;
constexpr std::uint32_t kEntryFlagMask = kEntryFlagBit30 | kEntryFlagBit29;
constexpr std::size_t kImageSizeNameFieldBytes = 20;

// A support map: its item count, then one word per item: the supported
// entries of `entries`, zero for the rest.
template <std::size_t Capacity>
void writeMap(const std::vector<SupportedEntry>& entries, platform::LittleEndianWriter& out) {
  // Words that no entry names stay zero, which marks them unsupported. A later entry with the same
  // index replaces an earlier one.
  std::array<std::uint32_t, Capacity> words{};
  for (const SupportedEntry& entry : entries)
    words[entry.index] = kEntrySupported | (entry.flags & kEntryFlagMask) | (entry.value & kEntryValueMask);
  out.u16(std::uint16_t(Capacity));
  for (std::uint32_t word : words) out.u32(word);
}

}  // namespace

void writeFunctionInfo(const CameraModel& model, platform::LittleEndianWriter& out) {
  out.u16(std::uint16_t(kFunctionInfoBytes));
  out.u32(model.modelSpecificId);
  writeFixedString(out, model.modelName, kModelNameFieldBytes);
  out.u32(std::uint32_t(model.imageSizes.size()));
  // Slots past the model's own sizes are written as a default size, which keeps the table at full
  // capacity while the count word holds the real number.
  static const ImageSize kUnused{};
  for (std::size_t i = 0; i < kImageSizeCapacity; ++i) {
    const ImageSize& size = i < model.imageSizes.size() ? model.imageSizes[i] : kUnused;
    writeFixedString(out, size.name, kImageSizeNameFieldBytes);
    out.u32(size.height);
    out.u32(size.width);
    out.u32(size.format);
  }
  // The frame's edges go out in bottom, left, right, top order.
  out.u32(model.thumbnailFrame.bottom);
  out.u32(model.thumbnailFrame.left);
  out.u32(model.thumbnailFrame.right);
  out.u32(model.thumbnailFrame.top);
  writeMap<kEventMapCapacity>(model.events, out);
  writeMap<kFunctionMapCapacity>(model.functions, out);
  out.u16(0);  // reserved
}

}  // namespace sim::compact
