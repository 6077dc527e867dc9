// What a matching dictionary asks of a service: its class (IOProviderClass)
// and properties that must equal the dictionary's values (CFNumber or
// CFString). Taken out of the dictionary once, so that matching later needs no
// CoreFoundation calls.
#pragma once

#include <optional>
#include <string>

#include "CoreFoundation/CFDictionary.h"
#include "RegistryEntry.h"

namespace platform::usb {

class MatchingCriteria {
 public:
  // nullopt for a dictionary without a string IOProviderClass. A key or value
  // of another type makes criteria that match nothing.
  static std::optional<MatchingCriteria> from(CFDictionaryRef matching);

  bool matches(const RegistryEntry& entry) const;

 private:
  // One key and value of the dictionary.
  void require(const void* key, const void* value);

  std::string className_;
  Properties required_;
  bool satisfiable_ = true;
};

}  // namespace platform::usb
