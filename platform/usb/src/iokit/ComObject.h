// The shape shared by plug-in objects: callers hold a pointer to a pointer to
// the object's function table and pass it back as `self`; AddRef and Release
// count references, and the last Release deletes the object.
#pragma once

#include <atomic>

#include "CoreFoundation/CFPlugInCOM.h"

namespace platform::usb {

template <class Derived, class Table>
class ComObject {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  Table** handle() { return &handle_.table; }

  // The object behind a handle; nullptr for NULL.
  static Derived* from(void* self) { return self ? static_cast<Derived*>(static_cast<Handle*>(self)->owner) : nullptr; }

  static ULONG addRef(void* self) {
    Derived* object = from(self);
    return object ? object->references_.fetch_add(1, std::memory_order_relaxed) + 1 : 0;
  }
  static ULONG release(void* self) {
    Derived* object = from(self);
    if (!object) return 0;
    ULONG left = object->references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete object;
    return left;
  }

 protected:
  // `table` is static: every object of a kind shares it.
  explicit ComObject(Table* table) : handle_{table, this} {}
  virtual ~ComObject() = default;

 private:
  // The handle is the address of `table`, the first member, so a handle
  // converts back to the Handle and from there to its object.
  struct Handle {
    Table* table;
    ComObject* owner;  // a Derived once constructed
  };
  Handle handle_;
  std::atomic<ULONG> references_{1};
};

}  // namespace platform::usb
