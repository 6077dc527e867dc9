// Resource forms written as named fields, `name value;`, in any order, each at
// most once; a field left out keeps the record's default. A form lists its
// fields in a table of names and parse functions that fill its record.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MacTypes.h"
#include "rezc/TokenStream.h"

namespace rezc {

struct NamedValue {
  std::string_view name;
  UInt8 value;
};

template <class Record>
struct NamedField {
  std::string_view name;
  void (*parse)(TokenStream& in, Record& record);
};

// Fails on an unknown or repeated name; returns the index of the field named next.
std::size_t namedFieldIndex(TokenStream& in, std::span<const std::string_view> names, std::vector<bool>& seen,
                            std::string_view form);

// Reads fields up to (not including) the closing '}' of the body.
template <class Record>
void parseNamedFields(TokenStream& in, std::span<const NamedField<Record>> fields, Record& record,
                      std::string_view form) {
  std::vector<std::string_view> names;
  for (const auto& field : fields) names.push_back(field.name);
  std::vector<bool> seen(fields.size());
  while (!in.atBodyEnd()) {
    fields[namedFieldIndex(in, names, seen, form)].parse(in, record);
    in.endStatement();
  }
}

// One of `values` by name, or a number 0...255.
UInt8 parseNamedValue(TokenStream& in, std::span<const NamedValue> values, std::string_view what);
// Bit flags: a number 0...255, or flag names joined by ','.
UInt8 parseFlags(TokenStream& in, std::span<const NamedValue> flags, std::string_view what);
// A string of exactly one character.
char parseCharacter(TokenStream& in, std::string_view what);
// A string of at most out.size() characters, padded with NUL bytes.
void parsePaddedChars(TokenStream& in, std::span<char> out, std::string_view what);

}  // namespace rezc
