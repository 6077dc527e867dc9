/*
 * Converts between long integers and their decimal text in Pascal strings.
 */
#include <charconv>
#include <cstdint>

#include "TextUtils.h"
#include "platform/PascalString.h"

void NumToString(long theNum, Str255 theString) {
  if (!theString) return;
  // 24 bytes hold any 64-bit long with its sign, which is at most 20 characters.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, theNum).ptr;
  platform::setPascal(theString, 255, std::string_view(digits, std::size_t(end - digits)));
}

void StringToNum(ConstStr255Param theString, long* theNum) {
  if (!theNum) return;
  std::string_view text = platform::pascalView(theString);
  // A leading sign is recorded and then dropped; only one sign character is removed.
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // Unsigned arithmetic wraps where signed arithmetic would overflow.
  std::uint64_t value = 0;
  // For -42 the digits build 42, then 0 - 42 wraps in unsigned arithmetic and converts back to
  // -42.
  for (unsigned char c : text) value = value * 10 + (std::uint64_t(c) - '0');
  *theNum = long(negative ? 0 - value : value);
}
