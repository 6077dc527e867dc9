// Device property descriptors and values in the form of their data type.
#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"
#include "ptp/PTPDatasets.h"
#include "ptp/PTPHelpers.h"
#include "ptp/PTPStatus.h"

namespace camlink {

namespace {

using Reader = platform::LittleEndianReader;
using Writer = platform::LittleEndianWriter;

// Groups the signed and unsigned types of one width, since decoding and encoding treat them alike;
// Unknown covers every other type code.
enum class TypeClass { Byte, Short, Long, ByteArray, LongArray, String, Unknown };

TypeClass classOf(UInt16 type) {
  switch (type) {
    case kPTPTypeINT8:
    case kPTPTypeUINT8:
      return TypeClass::Byte;
    case kPTPTypeINT16:
    case kPTPTypeUINT16:
      return TypeClass::Short;
    case kPTPTypeINT32:
    case kPTPTypeUINT32:
      return TypeClass::Long;
    case kPTPTypeAINT8:
    case kPTPTypeAUINT8:
      return TypeClass::ByteArray;
    case kPTPTypeAINT32:
    case kPTPTypeAUINT32:
      return TypeClass::LongArray;
    case kPTPTypeSTR:
      return TypeClass::String;
    default:
      return TypeClass::Unknown;
  }
}

// Called only for the three number classes; Long, and anything else, reads 4 bytes.
UInt32 readNumber(Reader& in, TypeClass type) {
  switch (type) {
    case TypeClass::Byte:
      return in.u8();
    case TypeClass::Short:
      return in.u16();
    default:
      return in.u32();
  }
}

// A PTP array (u32 count, then elements of `width` bytes) into `out`: the
// count, then the elements as words. An array of more than 19 elements is
// stepped over and leaves `out` zero. False when the array is not all there.
bool readArray(Reader& in, std::size_t width, UInt32 (&out)[kPTPArrayWords]) {
  UInt32 count = in.u32();
  // The count is checked against the bytes left before anything is stored, so a count that runs
  // past the payload fails instead of reading beyond it.
  if (!in.ok() || count > in.remaining() / width) return false;
  if (count > kPTPArrayMaxElements) {
    // An array that is too long still moves the reader past it, so the fields after it decode from
    // the right place.
    in.skip(std::size_t(count) * width);
    return in.ok();
  }
  out[0] = count;
  // Example: width 1 and bytes 02 00 00 00 0A 0B give out = {2, 10, 11}, with the count at 0 and
  // the elements from 1.
  for (UInt32 i = 1; i <= count; ++i) out[i] = width == 1 ? in.u8() : in.u32();
  return in.ok();
}

// One value of a descriptor in the field set of its type; arrays of bytes
// are decoded only where `bytesArrays` is set.
struct ValueFields {
  // Where a Byte, Short or Long value goes, widened to 32 bits.
  UInt32* number;
  // Where a string goes, kPTPStringFieldBytes long.
  char* string;
  // Where an array goes, count first, as readArray writes it.
  UInt32 (*array)[kPTPArrayWords];
};

// Decodes one value into the field of `into` that matches its class; false when the payload runs
// short, the class is Unknown, or it is a byte array without byteArrays.
bool readValue(Reader& in, TypeClass type, const ValueFields& into, bool byteArrays) {
  switch (type) {
    case TypeClass::Byte:
    case TypeClass::Short:
    case TypeClass::Long:
      *into.number = readNumber(in, type);
      return in.ok();
    case TypeClass::String:
      // The string is decoded by TwoBytePStr2CStr into a field of at most kPTPStringFieldBytes.
      return TwoBytePStr2CStr(in, std::span<char>(into.string, kPTPStringFieldBytes));
    case TypeClass::LongArray:
      return readArray(in, 4, *into.array);
    case TypeClass::ByteArray:
      if (byteArrays) return readArray(in, 1, *into.array);
      return false;
    case TypeClass::Unknown:
      return false;
  }
  return false;
}

// The fields of one enumeration slot, so the enum loop reads into the same kind of field set as
// the default and current values.
ValueFields enumSlot(PTPEnumVal& slot) { return {&slot.SupportedValue, slot.SupportedString, &slot.SupportedArray}; }

}  // namespace

SInt32 DecodeDevicePropDesc(std::span<const UInt8> payload, UInt16 dataType, PTPDevicePropDescBlock* desc,
                            UInt32 propDescSize) {
  // Zeroes the whole caller buffer, or at least the fixed struct when propDescSize is 0 or
  // smaller, so any field the payload does not reach reads as 0.
  std::memset(desc, 0, std::max<std::size_t>(propDescSize, sizeof(PTPDevicePropDescBlock)));
  // The class comes from the dataType passed in, not from the DataType field read from the
  // payload.
  TypeClass type = classOf(dataType);
  if (type == TypeClass::Unknown) return kPTPBadArgument;
  Reader in(payload);
  desc->DevicePropertyCode = in.u16();
  desc->DataType = in.u16();
  desc->GetSet = in.u8();
  if (!readValue(in, type, {&desc->FactoryDefaultValue, desc->FactoryDefaultString, &desc->FactoryDefaultArray},
                 true) ||
      !readValue(in, type, {&desc->CurrentValue, desc->CurrentString, &desc->CurrentArray}, true))
    return kPTPTransportError;
  desc->FormFlag = in.u8();
  if (!in.ok()) return kPTPTransportError;
  // Range form: minimum, maximum and step follow, each in the value's type; a byte array with a
  // range form has its range left unread, and the call still succeeds.
  if (desc->FormFlag == kPTPFormRange && type != TypeClass::ByteArray) {
    PTPPropRange& r = desc->Form.Range;
    if (!readValue(in, type, {&r.MinimunValue, r.MinimunString, &r.MinimunArray}, false) ||
        !readValue(in, type, {&r.MaximunValue, r.MaximunString, &r.MaximunArray}, false) ||
        !readValue(in, type, {&r.StepSize, r.StepSizeString, &r.StepSizeArray}, false))
      return kPTPTransportError;
  } else if (desc->FormFlag == kPTPFormEnum) {
    // Enumeration form: a 16-bit count, then that many values.
    UInt16 count = in.u16();
    if (!in.ok()) return kPTPTransportError;
    desc->Form.Enum.NumberofValues = count;
    // With propDescSize 0 only the count is reported, so a caller can size its buffer with
    // PTPPropDescSize(count) and ask again; byte-array enumerations are never read.
    if (propDescSize == 0 || type == TypeClass::ByteArray) return kRspCodeOK;
    if (propDescSize < PTPPropDescSize(count)) {
      // A buffer too small for count slots gets no values and a count of 0, so no reader walks
      // past its end.
      desc->Form.Enum.NumberofValues = 0;
      return kPTPBadArgument;
    }
    PTPEnumVal* slots = PTPPropDescValues(desc);
    for (UInt16 k = 0; k < count; ++k)
      if (!readValue(in, type, enumSlot(slots[k]), false)) return kPTPTransportError;
  }
  // Any other form flag carries no form data, so the descriptor is complete.
  return kRspCodeOK;
}

// The largest payload of one value; 0 for arrays and unknown types, whose size is not known in
// advance, and GetDevicePropValue uses that 0 to choose the in-place read.
std::size_t PTPValueCapacity(UInt16 dataType) {
  switch (classOf(dataType)) {
    case TypeClass::Byte:
      return 1;
    case TypeClass::Short:
      return 2;
    case TypeClass::Long:
      return 4;
    case TypeClass::String:
      return kPTPStringFieldBytes;
    default:
      return 0;
  }
}

SInt32 DecodeDevicePropValue(std::span<const UInt8> payload, PTPDevicePropValueBlock* block) {
  TypeClass type = classOf(block->DataType);
  PTPDevicePropValue& v = block->Value;
  Reader in(payload);
  switch (type) {
    case TypeClass::Byte:
    case TypeClass::Short:
    case TypeClass::Long:
      // A number must arrive at exactly its width: a UINT16 needs a 2-byte payload, not 1 or 4.
      if (payload.size() != PTPValueCapacity(block->DataType)) return kPTPTransportError;
      if (type == TypeClass::Byte) v.DevicePropertyValue_UInt8 = in.u8();
      if (type == TypeClass::Short) v.DevicePropertyValue_UInt16 = in.u16();
      if (type == TypeClass::Long) v.DevicePropertyValue_UInt32 = in.u32();
      return kRspCodeOK;
    case TypeClass::String:
      if (!TwoBytePStr2CStr(in, v.DevicePropertyValue_STR)) return kPTPTransportError;
      return kRspCodeOK;
    case TypeClass::LongArray: {
      AUInt32& a = v.DevicePropertyValue_AUInt32;
      // Long arrays are taken as bare words with no count read first: a 12-byte payload gives 3
      // items, and any bytes past a multiple of 4 are ignored.
      UInt32 words = static_cast<UInt32>(payload.size() / 4);
      // itemNum is the caller's capacity on entry and the item count on return.
      if (!a.item || a.itemNum < words) return kPTPBadArgument;
      for (UInt32 i = 0; i < words; ++i) a.item[i] = in.u32();
      a.itemNum = words;
      return kRspCodeOK;
    }
    case TypeClass::ByteArray: {
      AUInt8& a = v.DevicePropertyValue_AUInt8;
      if (payload.empty()) {
        a.itemNum = 0;
        return kRspCodeOK;
      }
      // The first 4 bytes are the count, which is skipped unchecked, and the rest is copied: 4 + 6
      // bytes give 6 items.
      if (payload.size() < 4) return kPTPTransportError;
      UInt32 bytes = static_cast<UInt32>(payload.size() - 4);
      if (!a.item || a.itemNum < bytes) return kPTPBadArgument;
      std::memcpy(a.item, payload.data() + 4, bytes);
      a.itemNum = bytes;
      return kRspCodeOK;
    }
    case TypeClass::Unknown:
      break;
  }
  return kPTPBadArgument;
}

// The number of bytes the value takes on the wire; 0 means it cannot be sent.
std::size_t PTPValueWireBytes(const PTPDevicePropValueBlock& block) {
  const PTPDevicePropValue& v = block.Value;
  switch (classOf(block.DataType)) {
    case TypeClass::Byte:
    case TypeClass::Short:
    case TypeClass::Long:
      return PTPValueCapacity(block.DataType);
    case TypeClass::String:
      // A string with no terminator within its field is refused rather than read past.
      if (!std::memchr(v.DevicePropertyValue_STR, '\0', kPTPStringFieldBytes)) return 0;
      return PTPStringWireBytes(v.DevicePropertyValue_STR);
    case TypeClass::LongArray:
      // Long arrays go out as bare words, just as DecodeDevicePropValue reads them; an empty one
      // gives 0 and is refused.
      return std::size_t(v.DevicePropertyValue_AUInt32.itemNum) * 4;
    case TypeClass::ByteArray:
      // Byte arrays carry a 4-byte count first, so 6 bytes need 10.
      return 4 + std::size_t(v.DevicePropertyValue_AUInt8.itemNum);
    case TypeClass::Unknown:
      break;
  }
  return 0;
}

SInt32 EncodeDevicePropValue(const PTPDevicePropValueBlock& block, std::span<UInt8> out) {
  const PTPDevicePropValue& v = block.Value;
  TypeClass type = classOf(block.DataType);
  std::size_t needed = PTPValueWireBytes(block);
  // The out buffer must be able to hold the whole value before anything is written.
  if (type == TypeClass::Unknown || needed == 0 || needed > out.size()) return kPTPBadArgument;
  Writer w(out);
  switch (type) {
    case TypeClass::Byte:
      w.u8(v.DevicePropertyValue_UInt8);
      break;
    case TypeClass::Short:
      // Example: a UINT16 of 0x1234 is written as the bytes 34 12, and the call returns 2.
      w.u16(v.DevicePropertyValue_UInt16);
      break;
    case TypeClass::Long:
      w.u32(v.DevicePropertyValue_UInt32);
      break;
    case TypeClass::String:
      if (!CStr2TwoBytePStr(v.DevicePropertyValue_STR, w)) return kPTPBadArgument;
      break;
    case TypeClass::LongArray:
      if (!v.DevicePropertyValue_AUInt32.item) return kPTPBadArgument;
      for (UInt32 i = 0; i < v.DevicePropertyValue_AUInt32.itemNum; ++i) w.u32(v.DevicePropertyValue_AUInt32.item[i]);
      break;
    case TypeClass::ByteArray:
      // A null item pointer is allowed only for an empty byte array, which writes just a zero
      // count.
      if (!v.DevicePropertyValue_AUInt8.item && v.DevicePropertyValue_AUInt8.itemNum) return kPTPBadArgument;
      w.u32(v.DevicePropertyValue_AUInt8.itemNum);
      if (v.DevicePropertyValue_AUInt8.itemNum)
        w.bytes({v.DevicePropertyValue_AUInt8.item, v.DevicePropertyValue_AUInt8.itemNum});
      break;
    case TypeClass::Unknown:
      return kPTPBadArgument;
  }
  // Returns the number of bytes written, which is the length SetDevicePropValue sends.
  return w.ok() ? static_cast<SInt32>(w.position()) : kPTPBadArgument;
}

}  // namespace camlink
