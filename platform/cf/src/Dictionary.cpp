/*
 * Keeps key and value pointers in an unordered_map whose hashing and equality come from the key
 * callbacks, falling back to pointer identity. set retains through the callbacks when storing; the
 * destructor releases every key and value.
 */
#include "Dictionary.h"

#include <functional>

namespace platform::cf {

// KeyHash and KeyEqual point at the member copies of the callbacks, which are declared before
// pairs_, so the caller's structs need not outlive the dictionary.
Dictionary::Dictionary(CFAllocatorRef allocator, const CFDictionaryKeyCallBacks* keyCallBacks,
                       const CFDictionaryValueCallBacks* valueCallBacks)
    : Object(allocator),
      keyCallBacks_(keyCallBacks ? *keyCallBacks : CFDictionaryKeyCallBacks{}),
      valueCallBacks_(valueCallBacks ? *valueCallBacks : CFDictionaryValueCallBacks{}),
      pairs_(0, KeyHash{&keyCallBacks_}, KeyEqual{&keyCallBacks_}) {}

Dictionary::~Dictionary() {
  for (const auto& [key, value] : pairs_) {
    if (keyCallBacks_.release) keyCallBacks_.release(allocator(), key);
    if (valueCallBacks_.release) valueCallBacks_.release(allocator(), value);
  }
}

const void* Dictionary::find(const void* key) const {
  const auto found = pairs_.find(key);
  return found == pairs_.end() ? nullptr : found->second;
}

void Dictionary::set(const void* key, const void* value) {
  // For an existing key the stored key is kept; the new key is neither retained nor stored.
  const void* kept = valueCallBacks_.retain ? valueCallBacks_.retain(allocator(), value) : value;
  const auto found = pairs_.find(key);
  if (found == pairs_.end()) {
    pairs_.emplace(keyCallBacks_.retain ? keyCallBacks_.retain(allocator(), key) : key, kept);
    return;
  }
  // The new value is held before the old one goes, in case they are the same.
  const void* old = found->second;
  found->second = kept;
  if (valueCallBacks_.release) valueCallBacks_.release(allocator(), old);
}

void Dictionary::forEach(CFDictionaryApplierFunction applier, void* context) const {
  for (const auto& [key, value] : pairs_) applier(key, value, context);
}

std::size_t Dictionary::KeyHash::operator()(const void* key) const {
  return callBacks->hash ? callBacks->hash(key) : std::hash<const void*>{}(key);
}

bool Dictionary::KeyEqual::operator()(const void* a, const void* b) const {
  // Identity comes first, so a key matches itself even with no equal callback.
  return a == b || (callBacks->equal && callBacks->equal(a, b));
}

}  // namespace platform::cf
