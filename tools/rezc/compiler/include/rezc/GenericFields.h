// The field syntax that writes any resource byte by byte. A body is a list of
// fields, each ended by ';' (optional before '}'); integers are big-endian:
//
//   byte 1, 0xFF;          one byte per value, -128...255
//   word -2, 0x1234;       two bytes per value, -32768...65535
//   long 0x12345678;       four bytes per value, -2^31...2^32-1
//   pstring "text";        a length byte, then the text (at most 255 bytes)
//   cstring "text";        the text, then a NUL byte
//   chars "text";          the text alone
//   ostype 'TEXT';         a four-character code
//   hex "0A0B 0C0D";       bytes in hexadecimal; spaces are ignored
//   list word { ... }      a count (byte, word or long), then the elements:
//                          each field, or each group of fields in braces,
//                          is one element
//
// Lists nest at most kMaxListNesting deep; a deeper list is an error, so that
// no source can exhaust the compiler's stack.
#pragma once

#include <vector>

#include "MacTypes.h"
#include "platform/resources/BigEndianAppender.h"
#include "rezc/TokenStream.h"

namespace rezc {

// The deepest nesting of lists a body may have (a list inside a list is 2).
constexpr int kMaxListNesting = 32;

// Reads fields up to (not including) the closing '}' of the body.
std::vector<UInt8> parseGenericBody(TokenStream& in);

// Whether `keyword` names a generic field.
bool isGenericField(std::string_view keyword);
// One generic field, its keyword next in `in`, appended to `out`.
void parseGenericField(TokenStream& in, platform::resources::BigEndianAppender& out);

}  // namespace rezc
