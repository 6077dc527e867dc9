// Device properties: descriptors, values, writes checked against the form,
// resets, and the vendor's list of properties changed since the host last
// asked.
#include <algorithm>

#include "DataSets.h"
#include "Operations.h"
#include "Wire.h"

namespace sim::ptp {
namespace {

// The property a command names, with the clock brought up to date.
PropertyDesc* named(OperationContext& c) {
  std::uint16_t code = std::uint16_t(c.command.param(0));
  PropertyDesc* desc = c.state.property(code);
  if (desc && code == kPropClock) desc->current = std::int64_t(c.state.currentClock());
  return desc;
}

bool allowed(const PropertyDesc& desc, const PropertyValue& value) {
  if (desc.formFlag == kFormEnumeration) {
    return std::find(desc.allowedValues.begin(), desc.allowedValues.end(), value) != desc.allowedValues.end();
  }
  if (desc.formFlag != kFormRange) return true;
  const auto* v = std::get_if<std::int64_t>(&value);
  const auto* low = std::get_if<std::int64_t>(&desc.range.minimum);
  const auto* high = std::get_if<std::int64_t>(&desc.range.maximum);
  const auto* step = std::get_if<std::int64_t>(&desc.range.step);
  if (!v || !low || !high || !step) return true;
  return *v >= *low && *v <= *high && (*step == 0 || (*v - *low) % *step == 0);
}

Answer getDevicePropDesc(OperationContext& c) {
  PropertyDesc* desc = named(c);
  if (!desc) return Answer::failed(kRspDevicePropNotSupported);
  return Answer::withData(encodePropDesc(*desc));
}

Answer getDevicePropValue(OperationContext& c) {
  PropertyDesc* desc = named(c);
  if (!desc) return Answer::failed(kRspDevicePropNotSupported);
  return Answer::withData(encodeValue(desc->dataType, desc->current));
}

// The self-timer is kept in the high byte of its 16-bit value; a host that
// writes it as one byte sets that byte.
std::optional<PropertyValue> valueWritten(const PropertyDesc& desc, std::span<const std::uint8_t> data) {
  if (desc.code == kPropSelfTimer && data.size() == 1) return PropertyValue(std::int64_t(data[0]) << 8);
  return decodeValue(desc.dataType, data);
}

Answer setDevicePropValue(OperationContext& c) {
  PropertyDesc* desc = named(c);
  if (!desc) return Answer::failed(kRspDevicePropNotSupported);
  if (!desc->writable) return Answer::failed(kRspAccessDenied);
  std::optional<PropertyValue> value = valueWritten(*desc, c.dataOut);
  if (!value) return Answer::failed(kRspInvalidDevicePropFormat);
  if (!allowed(*desc, *value)) return Answer::failed(kRspInvalidDevicePropValue);
  desc->current = *value;
  if (desc->code == kPropClock) c.state.setClock(std::uint32_t(std::get<std::int64_t>(*value)));
  c.state.markChanged(desc->code);
  return {};
}

Answer resetDevicePropValue(OperationContext& c) {
  PropertyDesc* desc = named(c);
  if (!desc) return Answer::failed(kRspDevicePropNotSupported);
  desc->current = desc->factoryDefault;
  c.state.markChanged(desc->code);
  return {};
}

// A count, then the 16-bit codes; the list empties.
Answer getChangedReleaseParamsList(OperationContext& c) {
  Bytes data;
  WireWriter w(data);
  w.u32(std::uint32_t(c.state.changedProperties.size()));
  for (std::uint16_t code : c.state.changedProperties) w.u16(code);
  c.state.changedProperties.clear();
  return Answer::withData(std::move(data));
}

constexpr OperationEntry kPropertyOperations[] = {
    {kOpGetDevicePropDesc, DataPhase::in, true, getDevicePropDesc},
    {kOpGetDevicePropValue, DataPhase::in, true, getDevicePropValue},
    {kOpSetDevicePropValue, DataPhase::out, true, setDevicePropValue},
    {kOpResetDevicePropValue, DataPhase::none, true, resetDevicePropValue},
    {kOpGetChangedReleaseParamsList, DataPhase::in, true, getChangedReleaseParamsList},
};

}  // namespace

std::span<const OperationEntry> propertyOperations() { return kPropertyOperations; }

}  // namespace sim::ptp
