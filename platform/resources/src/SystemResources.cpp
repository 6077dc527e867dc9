/*
 * Builds the resources the chain starts with: a single itl0 resource with ID 0 and no name,
 * holding the encoded default Itl0Record.
 */
#include "platform/resources/Itl0Record.h"
#include "platform/resources/ResourceFiles.h"

namespace platform::resources {

std::vector<Resource> defaultSystemResources() {
  auto itl0 = encodeItl0(Itl0Record{});
  return {Resource{FOUR_CHAR_CODE("itl0"), 0, "", {itl0.begin(), itl0.end()}}};
}

}  // namespace platform::resources
