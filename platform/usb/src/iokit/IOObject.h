// The base of every object that the IOKit-shaped API names by a number:
// registry entries (services) and iterators.
#pragma once

namespace platform::usb {

class IOObject {
 public:
  IOObject() = default;
  IOObject(const IOObject&) = delete;
  IOObject& operator=(const IOObject&) = delete;
  virtual ~IOObject() = default;
};

}  // namespace platform::usb
