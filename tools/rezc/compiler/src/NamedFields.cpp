/*
 * Shared helpers that form parsers use to read field names, named values, flag sets, single
 * characters and fixed-size character arrays. Each records the line of the value's first token
 * before consuming it, so errors point at where the value began. Name lookups are linear scans of
 * small tables. Unknown names fail with a message that lists every accepted name.
 */
#include "rezc/NamedFields.h"

#include <algorithm>

#include "rezc/CompileError.h"

namespace rezc {
namespace {

// Joins names with ", " for error messages.
template <class Names>
std::string joined(const Names& names) {
  std::string out;
  for (const auto& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

std::string joinedValueNames(std::span<const NamedValue> values) {
  std::vector<std::string_view> names;
  for (const NamedValue& v : values) names.push_back(v.name);
  return joined(names);
}

const NamedValue* valueNamed(std::span<const NamedValue> values, std::string_view name) {
  auto it = std::find_if(values.begin(), values.end(), [&](const NamedValue& v) { return v.name == name; });
  return it == values.end() ? nullptr : &*it;
}

// A name of `values` (the identifier is consumed); fails for any other name.
UInt8 namedValue(TokenStream& in, std::span<const NamedValue> values, std::string_view what) {
  int line = in.peek().line;
  std::string name = in.identifier(what);
  const NamedValue* v = valueNamed(values, name);
  if (!v) {
    throw CompileError(line, "unknown " + std::string(what) + " '" + name + "'; expected a number or one of " +
                                 joinedValueNames(values));
  }
  return v->value;
}

}  // namespace

// Consumes one field name and returns its index in names. seen must have one entry per name; it
// persists across calls so a repeated field fails.
std::size_t namedFieldIndex(TokenStream& in, std::span<const std::string_view> names, std::vector<bool>& seen,
                            std::string_view form) {
  int line = in.peek().line;
  std::string name = in.identifier("a field name of " + std::string(form));
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    throw CompileError(line, "unknown field '" + name + "' in " + std::string(form) + "; fields are " + joined(names));
  }
  std::size_t index = std::size_t(it - names.begin());
  if (seen[index]) throw CompileError(line, "field '" + name + "' given twice");
  seen[index] = true;
  return index;
}

UInt8 parseNamedValue(TokenStream& in, std::span<const NamedValue> values, std::string_view what) {
  // An identifier must name a value in the table; anything else is read as a raw number 0 to 255.
  if (in.peek().kind == TokenKind::Identifier) return namedValue(in, values, what);
  return UInt8(in.integer(0, 255, what));
}

UInt8 parseFlags(TokenStream& in, std::span<const NamedValue> flags, std::string_view what) {
  // A bare number is taken as the raw flag byte. Otherwise the comma-separated names' values are
  // OR'd together; repeating a name changes nothing.
  if (in.peek().kind != TokenKind::Identifier) return UInt8(in.integer(0, 255, what));
  UInt8 bits = 0;
  do {
    bits |= namedValue(in, flags, what);
  } while (in.accept(','));
  return bits;
}

char parseCharacter(TokenStream& in, std::string_view what) {
  int line = in.peek().line;
  std::string text = in.string(what);
  // Counted after escapes, so "\x2C" is one character.
  if (text.size() != 1) throw CompileError(line, std::string(what) + " must be exactly one character");
  return text[0];
}

// The string's length limit is out.size(), so the text always fits. Zero-filling first pads
// shorter text, so "AM" into four bytes gives 'A', 'M', 0, 0.
void parsePaddedChars(TokenStream& in, std::span<char> out, std::string_view what) {
  std::string text = in.string(what, out.size());
  std::fill(out.begin(), out.end(), '\0');
  std::copy(text.begin(), text.end(), out.begin());
}

}  // namespace rezc
