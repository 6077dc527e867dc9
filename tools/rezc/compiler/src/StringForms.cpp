/*
 * Turns the bodies of 'STR#' and 'STR ' resources into encoded bytes. 'STR#' takes a list of
 * strings, one per statement; 'STR ' takes exactly one Pascal string.
 */
#include "platform/resources/BigEndianAppender.h"
#include "platform/resources/StringList.h"
#include "rezc/ResourceForms.h"

namespace rezc {

std::vector<UInt8> parseStringListBody(TokenStream& in) {
  std::vector<std::string> strings;
  while (!in.atBodyEnd()) {
    // The count is checked before each push, so a list may hold exactly kMaxStringListCount
    // strings and the next one fails.
    if (strings.size() == platform::resources::kMaxStringListCount) in.fail("too many strings in one list");
    strings.push_back(in.string("a string of the list", 255));
    in.endStatement();
  }
  return platform::resources::encodeStringList(strings);
}

std::vector<UInt8> parseStringBody(TokenStream& in) {
  platform::resources::BigEndianAppender out;
  out.pascalString(in.string("the string", 255));
  in.endStatement();
  if (!in.peekPunctuation('}')) in.failExpected("'}' after the one string of a 'STR ' resource");
  return out.take();
}

}  // namespace rezc
