// An entry of the registry: a class name ("IOUSBDevice", "IOUSBInterface"),
// a name and properties, all fixed at creation, and whether the service has
// left the bus.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "IOObject.h"

namespace platform::usb {

// A number property remembers its width: matching compares a negative value
// of a signed type of that width by its bits, as a 16-bit signed CFNumber
// holding a vendor ID of 0x8000 or more must still match.
struct NumberProperty {
  std::int64_t value = 0;
  unsigned bits = 32;
};
using PropertyValue = std::variant<NumberProperty, std::string>;
using Properties = std::vector<std::pair<std::string, PropertyValue>>;

class RegistryEntry : public IOObject {
 public:
  RegistryEntry(std::string className, std::string name, Properties properties)
      : className_(std::move(className)), name_(std::move(name)), properties_(std::move(properties)) {}

  const std::string& className() const { return className_; }
  const std::string& name() const { return name_; }
  const Properties& properties() const { return properties_; }
  // nullptr when the entry has no such property.
  const PropertyValue* property(std::string_view key) const {
    for (const auto& [name, value] : properties_)
      if (name == key) return &value;
    return nullptr;
  }

  bool isTerminated() const { return terminated_.load(std::memory_order_acquire); }
  void terminate() { terminated_.store(true, std::memory_order_release); }

 private:
  const std::string className_;
  const std::string name_;
  const Properties properties_;
  std::atomic<bool> terminated_{false};
};

}  // namespace platform::usb
