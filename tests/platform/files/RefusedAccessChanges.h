// Every fchmod and fchown of the test program passes through here (the
// program's own definitions come before the C library's), so that a test
// can have them refused, as a file system that keeps one owner and mode for
// all its files refuses them: the tests run as root, where they never fail.
#pragma once

namespace platform::files::testing {

enum class AccessChange { kMode, kOwner };

// Refuses every change of the kind given (EPERM) while it lives.
class RefusedAccessChanges {
 public:
  explicit RefusedAccessChanges(AccessChange refused);
  ~RefusedAccessChanges();
  RefusedAccessChanges(const RefusedAccessChanges&) = delete;
  RefusedAccessChanges& operator=(const RefusedAccessChanges&) = delete;

 private:
  AccessChange refused_;
};

}  // namespace platform::files::testing
