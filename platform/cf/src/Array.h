// An ordered collection whose element callbacks decide what holding a value means.
#pragma once

#include <vector>

#include "CoreFoundation/CFArray.h"
#include "Object.h"

namespace platform::cf {

class Array final : public Object {
 public:
  // `callBacks` NULL: values are plain pointers.
  Array(CFAllocatorRef allocator, const CFArrayCallBacks* callBacks);
  ~Array() override;

  static Array* from(CFTypeRef cf) { return objectAs<Array>(cf, kArrayTypeID); }

  CFTypeID typeID() const override { return kArrayTypeID; }

  CFIndex count() const { return static_cast<CFIndex>(values_.size()); }
  bool holds(CFIndex idx) const { return idx >= 0 && idx < count(); }
  // `idx` must be held.
  const void* at(CFIndex idx) const { return values_[static_cast<std::size_t>(idx)]; }

  void append(const void* value);
  void removeAt(CFIndex idx);
  void removeAll();
  void exchange(CFIndex idx1, CFIndex idx2);

 private:
  void releaseValue(const void* value) const;

  CFArrayCallBacks callBacks_;
  std::vector<const void*> values_;
};

}  // namespace platform::cf
