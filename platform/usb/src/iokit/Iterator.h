// What IOIteratorNext and IOIteratorReset work on: a fixed list of objects
// (ListIterator) or the services a notification reports (MatchingNotification).
#pragma once

#include <memory>

#include "IOObject.h"

namespace platform::usb {

class Iterator : public IOObject {
 public:
  // The next object, or nullptr at the end.
  virtual std::shared_ptr<IOObject> next() = 0;
  virtual void reset() = 0;
};

}  // namespace platform::usb
