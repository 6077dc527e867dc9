// A key-value collection whose callbacks decide how keys compare and what
// holding a key or value means.
#pragma once

#include <unordered_map>

#include "CoreFoundation/CFDictionary.h"
#include "Object.h"

namespace platform::cf {

class Dictionary final : public Object {
 public:
  // NULL callbacks: plain pointers, compared by identity.
  Dictionary(CFAllocatorRef allocator, const CFDictionaryKeyCallBacks* keyCallBacks,
             const CFDictionaryValueCallBacks* valueCallBacks);
  ~Dictionary() override;

  static Dictionary* from(CFTypeRef cf) { return objectAs<Dictionary>(cf, kDictionaryTypeID); }

  CFTypeID typeID() const override { return kDictionaryTypeID; }

  CFIndex count() const { return static_cast<CFIndex>(pairs_.size()); }
  // The value for `key`, or NULL.
  const void* find(const void* key) const;
  void set(const void* key, const void* value);
  void forEach(CFDictionaryApplierFunction applier, void* context) const;

 private:
  struct KeyHash {
    const CFDictionaryKeyCallBacks* callBacks;
    std::size_t operator()(const void* key) const;
  };
  struct KeyEqual {
    const CFDictionaryKeyCallBacks* callBacks;
    bool operator()(const void* a, const void* b) const;
  };

  CFDictionaryKeyCallBacks keyCallBacks_;
  CFDictionaryValueCallBacks valueCallBacks_;
  std::unordered_map<const void*, const void*, KeyHash, KeyEqual> pairs_;
};

}  // namespace platform::cf
