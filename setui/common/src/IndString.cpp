/*
 * Item index of STR# list list, as a std::string built from its Pascal string.
 */
#include "setui/common/IndString.h"

#include "Resources.h"
#include "platform/PascalString.h"

namespace setui {

std::string IndString(ResIDT list, SInt16 index) {
  Str255 text;
  GetIndString(text, list, index);
  return platform::pascalToString(text);
}

}  // namespace setui
