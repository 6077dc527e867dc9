/*
 * Builds a string list, a 16-bit count followed by Pascal strings, and finds one item in it by
 * walking the length bytes.
 */
#include "platform/resources/StringList.h"

#include <stdexcept>

#include "platform/ByteOrder.h"
#include "platform/resources/BigEndianAppender.h"

namespace platform::resources {

std::vector<UInt8> encodeStringList(const std::vector<std::string>& strings) {
  // The count is stored in 16 bits.
  if (strings.size() > kMaxStringListCount) throw std::invalid_argument("too many strings in a list");
  BigEndianAppender out;
  out.u16(UInt16(strings.size()));
  for (const std::string& s : strings) out.pascalString(s);
  return out.take();
}

std::optional<std::span<const UInt8>> stringListItem(std::span<const UInt8> list, int index) {
  platform::BigEndianReader reader(list);
  int count = reader.u16();
  if (index < 1 || index > count) return std::nullopt;
  // Skips each earlier string by its length byte, so index 3 skips two; a truncated list makes the
  // reader fail, which ok() catches below.
  for (int i = 1; i < index; ++i) reader.skip(reader.u8());
  // The item is a view into list, valid only while list's storage lives.
  auto item = reader.view(reader.u8());
  if (!reader.ok()) return std::nullopt;
  return item;
}

}  // namespace platform::resources
