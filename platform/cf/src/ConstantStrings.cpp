// The table of constant strings behind CFSTR: one immortal string per text.
#include <mutex>
#include <string>
#include <unordered_map>

#include "String.h"
#include "TextEncoding.h"

namespace platform::cf {

namespace {

struct ConstantTable {
  std::mutex mutex;
  std::unordered_map<std::string, const String*> strings;
};

ConstantTable& constantTable() {
  // Never destroyed: constant strings stay valid through static destructors.
  static auto* table = new ConstantTable;
  return *table;
}

}  // namespace

CFStringRef constantString(const char* utf8) {
  // Literals are trusted source text, but a literal that is not UTF-8 still
  // must not make a malformed string: its bytes are read as the Roman set.
  std::optional<std::string> text = decodeText(utf8, kCFStringEncodingUTF8);
  if (!text) text = decodeText(utf8, kCFStringEncodingMacRoman);
  ConstantTable& table = constantTable();
  std::lock_guard lock(table.mutex);
  auto [it, inserted] = table.strings.try_emplace(*text, nullptr);
  if (inserted) it->second = new String(Object::Immortal{}, *text);
  return it->second;
}

}  // namespace platform::cf
