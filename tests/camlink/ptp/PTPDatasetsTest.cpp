// Decoding and encoding of the datasets on plain bytes: counts, bounds and
// strings cut to their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DatasetBytes.h"
#include "ptp/PTPDatasets.h"
#include "ptp/PTPStatus.h"

namespace camlink::ptptest {
namespace {

// The fixed fields that come before the five code arrays: a 16-bit word, a 32-bit word, a 16-bit
// word, the vendor string and one more 16-bit word. Each test appends its own arrays and strings
// after these.
DatasetBytes deviceInfoHead() {
  DatasetBytes b;
  b.u16(100).u32(0x0B).u16(200).str("vendor ext").u16(0);
  return b;
}

TEST(DeviceInfoTest, DecodesFieldsArraysAndStrings) {
  DatasetBytes b = deviceInfoHead();
  // The five arrays in wire order. opCodeVec, eventCodeVec, captureFmtVec and imageFmtVec are
  // checked as the first, second, fourth and fifth arrays. The four strings that follow fill
  // manufacturer, model, a third field and serialNumber.
  b.codes({0x1001, 0x9021}).codes({}).codes({0xD02E}).codes({}).codes({0x3801, 0x3000});
  b.str("Maker").str("Model 9").str("1.0").str("SN123");
  DeviceInfoDataSet info{};
  ASSERT_EQ(DecodeDeviceInfo(b.bytes(), &info), 0);
  EXPECT_EQ(info.stdVersion, 100);
  EXPECT_EQ(info.vendorExtensionID, 0x0Bu);
  EXPECT_STREQ(info.vendorExtensionDesc, "vendor ext");
  ASSERT_EQ(info.opCodeVec.NumElements, 2u);
  EXPECT_EQ(info.opCodeVec.addr[1], 0x9021);
  EXPECT_EQ(info.eventCodeVec.NumElements, 0u);
  // An array with a zero count decodes to a null address, not to an empty allocation.
  EXPECT_EQ(info.eventCodeVec.addr, nullptr);
  EXPECT_EQ(info.captureFmtVec.addr, nullptr);
  EXPECT_EQ(info.imageFmtVec.addr[0], 0x3801);
  EXPECT_STREQ(info.model, "Model 9");
  EXPECT_STREQ(info.serialNumber, "SN123");
  // DeleteDeviceInfo frees the arrays and sets their addresses back to null. A null dataset is
  // refused with -1.
  EXPECT_EQ(DeleteDeviceInfo(&info), 0);
  EXPECT_EQ(info.opCodeVec.addr, nullptr);
  EXPECT_EQ(DeleteDeviceInfo(nullptr), -1);
}

TEST(DeviceInfoTest, CountsBeyondThePayloadAndShortPayloadsAreRefused) {
  DeviceInfoDataSet info{};
  DatasetBytes tooShort;
  // The header fields, then one byte where the first array's 4-byte count should start. The
  // decoder must refuse this instead of reading past the end.
  tooShort.u16(1).u32(2).u16(3).u8(0).u16(0).u8(0);  // 11 bytes
  EXPECT_EQ(DecodeDeviceInfo(tooShort.bytes(), &info), kPTPTransportError);

  DatasetBytes lying = deviceInfoHead();
  // 0x80000001 × 2 bytes wraps in 32 bits to 2, which matches the two bytes that follow. The count
  // is still refused, and opCodeVec stays unallocated.
  lying.u32(0x80000001).u16(0x1001);  // a count that would wrap count x 2
  EXPECT_EQ(DecodeDeviceInfo(lying.bytes(), &info), kPTPTransportError);
  EXPECT_EQ(info.opCodeVec.addr, nullptr);

  DatasetBytes cut = deviceInfoHead();
  // The first two arrays are whole. The third announces 3 codes (6 bytes) but carries only 2
  // bytes.
  cut.codes({0x1001, 0x1002}).codes({0xC001}).u32(3).u16(0x5001);  // property list cut short
  EXPECT_EQ(DecodeDeviceInfo(cut.bytes(), &info), kPTPTransportError);
  // Called after the failure so that any arrays the decode kept before the cut one are released.
  DeleteDeviceInfo(&info);
}

TEST(DeviceInfoTest, LongStringsAreCutToTheirField) {
  DatasetBytes b = deviceInfoHead();
  b.codes({}).codes({}).codes({}).codes({}).codes({});
  // 254 characters is the longest string a count byte can carry (254 units plus the terminator
  // make 255). Both long strings come back as 63 characters plus a terminator.
  b.str(std::string(200, 'M')).str("m").str("v").str(std::string(254, 'S'));
  DeviceInfoDataSet info{};
  ASSERT_EQ(DecodeDeviceInfo(b.bytes(), &info), 0);
  EXPECT_EQ(std::string(info.manufacturer), std::string(63, 'M'));
  EXPECT_EQ(std::string(info.serialNumber), std::string(63, 'S'));
  // A string whose units run past the payload.
  std::vector<UInt8> bytes = b.bytes();
  // The serial string's 255 units take 510 bytes. Removing the last 3 bytes leaves those units
  // past the payload, so the whole decode fails even though the other fields fit.
  bytes.resize(bytes.size() - 3);
  EXPECT_EQ(DecodeDeviceInfo(bytes, &info), kPTPTransportError);
}

DatasetBytes storageInfo(const std::string& label) {
  DatasetBytes b;
  // The fixed part is three 16-bit words, two 64-bit sizes and a 32-bit image count, then the
  // description and the label. 1 << 33 (8589934592) does not fit in 32 bits, so the capacity check
  // shows a full 64-bit read.
  b.u16(3).u16(2).u16(0).u64(1ull << 33).u64(12345).u32(77).str("SD card").str(label);
  return b;
}

TEST(StorageInfoTest, LabelsGetTheirColonAndAreCutTo62Characters) {
  struct Case {
    std::string label;
    std::string expected;
  } cases[] = {{"", ":"}, {"A", "A:"}, {"CF", "CF:"}, {std::string(100, 'L'), std::string(62, 'L').append(1, ':')}};
  for (const Case& c : cases) {
    StorageInfoDataSet info{};
    ASSERT_EQ(DecodeStorageInfo(storageInfo(c.label).bytes(), &info), 0) << c.label;
    // volumeLabel is a counted string: byte 0 holds the length and the characters follow.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.volumeLabel + 1), info.volumeLabel[0]), c.expected);
    EXPECT_EQ(info.maxCapacity, 1ull << 33);
    EXPECT_EQ(info.freeSpaceInImages, 77u);
    EXPECT_STREQ(info.storageDescription, "SD card");
  }
  StorageInfoDataSet info{};
  // The fixed fields alone take 2+2+2+8+8+4 = 26 bytes, so 25 zero bytes cannot hold them.
  EXPECT_EQ(DecodeStorageInfo(std::vector<UInt8>(25), &info), kPTPTransportError);
}

// An entry whose 13 name bytes are `name` padded with zeros.
std::vector<UInt8> infoExEntry(UInt32 handle, const std::string& name) {
  // Each entry is 4+2+1+4+4+13 = 28 bytes: handle, format, one byte, size, stamp and the name
  // field.
  DatasetBytes b;
  b.u32(handle).u16(0x3801).u8(0x20).u32(4096).u32(0x12345678);
  for (std::size_t i = 0; i < 13; ++i) b.u8(i < name.size() ? UInt8(name[i]) : 0);
  return b.bytes();
}

TEST(ObjectInfoExTest, EntriesAreDecodedOnlyWhenWholeAndNamesAlwaysEnd) {
  DatasetBytes b;
  // The second name fills all 13 bytes, so nothing on the wire ends it.
  b.raw(infoExEntry(5, "IMG_0001.JPG")).raw(infoExEntry(6, "ABCDEFGHIJKLM"));  // 13 bytes, no terminator
  ObjectInfoExDataSet entries[3]{};
  ASSERT_EQ(DecodeObjectInfoEx(b.bytes(), 2, entries), 0);
  EXPECT_EQ(entries[0].ObjectHandle, 5u);
  EXPECT_EQ(entries[0].FileSize, 4096u);
  EXPECT_EQ(entries[0].FileStamp, 0x12345678u);
  EXPECT_STREQ(entries[0].FileName, "IMG_0001.JPG");
  // The decoder keeps at most 12 characters and ends them with a terminator, even when all 13
  // bytes are characters.
  EXPECT_STREQ(entries[1].FileName, "ABCDEFGHIJKL");
  std::vector<UInt8> cut = b.bytes();
  // The first entry is whole (28 bytes). The second is one byte short of its 28.
  cut.resize(28 + 27);
  EXPECT_EQ(DecodeObjectInfoEx(cut, 2, entries), kPTPTransportError);
  // Three entries need 84 bytes and only 56 are present, so the third is not read.
  EXPECT_EQ(DecodeObjectInfoEx(b.bytes(), 3, entries), kPTPTransportError);
}

TEST(ObjectInfoTest, ReadsTheKeptFieldsAndWritesTheDataset) {
  ObjectInfoDataSet out{};
  out.storageID = 0x10001;
  out.objFmtCode = 0x3801;
  out.compressedSize = 5000;
  out.thumbCompressedSize = 900;
  out.parentObject = 0x44;
  out.assocType = 0;
  std::strcpy(out.fileName, "IMG_0001.JPG");
  std::strcpy(out.captureDateStr, "20240102T030405");
  std::vector<UInt8> bytes(400);
  SInt32 length = EncodeObjectInfo(out, bytes);
  // The 52 fixed bytes, then the file name (12 characters plus terminator = 13 units), the capture
  // date (15 plus terminator = 16 units) and two empty strings of one count byte each.
  ASSERT_EQ(length, 52 + (1 + 2 * 13) + (1 + 2 * 16) + 1 + 1);
  bytes.resize(size_t(length));
  UInt32 storage = 0;
  ImageObjectRecord record{};
  // Set beforehand to show that DecodeObjectInfo leaves objectHandle as the caller set it.
  record.objectHandle = 99;
  ASSERT_EQ(DecodeObjectInfo(bytes, &storage, &record), 0);
  EXPECT_EQ(storage, 0x10001u);
  EXPECT_EQ(record.objectHandle, 99u);
  EXPECT_EQ(record.objFmtCode, 0x3801);
  EXPECT_EQ(record.fileSize, 5000u);
  EXPECT_EQ(record.thumbnailSize, 900u);
  EXPECT_STREQ(record.fileName, "IMG_0001.JPG");
  EXPECT_STREQ(record.captureDate, "20240102T030405");
  // A 60-byte span is shorter than the encoded dataset, so the encoder refuses it instead of
  // writing past it.
  EXPECT_EQ(EncodeObjectInfo(out, std::span<UInt8>(bytes.data(), 60)), kPTPBadArgument);
  // A name longer than the 16-byte field is cut.
  std::strcpy(out.fileName, "A_VERY_LONG_FILE_NAME.JPG");
  bytes.resize(400);
  length = EncodeObjectInfo(out, bytes);
  bytes.resize(size_t(length));
  ASSERT_EQ(DecodeObjectInfo(bytes, &storage, &record), 0);
  // 15 characters plus the terminator fill the 16-byte field.
  EXPECT_STREQ(record.fileName, "A_VERY_LONG_FIL");
}

// A descriptor of property 0xD00A (UINT8) with the enumeration {1, 2, 3}.
DatasetBytes enumDescriptor() {
  DatasetBytes b;
  // Code, type, a GetSet byte of 1, factory default 1, current value 2, a form byte, a 16-bit
  // count of 3 and the three one-byte values.
  b.u16(0xD00A).u16(kPTPTypeUINT8).u8(1).u8(1).u8(2).u8(2).u16(3).u8(1).u8(2).u8(3);
  return b;
}

TEST(PropDescTest, EnumerationValuesAreStoredOnlyWhereTheRecordHasRoom) {
  // The record has 16 spare bytes past PTPPropDescSize(3), but only the exact size of three slots
  // is passed as the capacity.
  std::vector<UInt8> record(PTPPropDescSize(3) + 16);
  auto* desc = reinterpret_cast<PTPDevicePropDescBlock*>(record.data());
  ASSERT_EQ(DecodeDevicePropDesc(enumDescriptor().bytes(), kPTPTypeUINT8, desc, UInt32(PTPPropDescSize(3))),
            kRspCodeOK);
  EXPECT_EQ(desc->CurrentValue, 2u);
  EXPECT_EQ(desc->GetSet, 1);
  ASSERT_EQ(desc->Form.Enum.NumberofValues, 3);
  EXPECT_EQ(PTPPropDescValues(desc)[2].SupportedValue, 3u);

  std::fill(record.begin(), record.end(), 0xCC);
  // With a capacity of 0, the header and the count of 3 are still decoded. The 0xCC fill shows
  // that no value slot was written.
  ASSERT_EQ(DecodeDevicePropDesc(enumDescriptor().bytes(), kPTPTypeUINT8, desc, 0), kRspCodeOK);
  EXPECT_EQ(desc->Form.Enum.NumberofValues, 3);
  EXPECT_EQ(PTPPropDescValues(desc)[0].SupportedValue, 0xCCCCCCCCu);  // no slot written

  // Room for three slots less one byte is refused. The count is reset to 0, and the first slot
  // reads 0 instead of the 0xCC fill.
  EXPECT_EQ(DecodeDevicePropDesc(enumDescriptor().bytes(), kPTPTypeUINT8, desc, UInt32(PTPPropDescSize(3) - 1)),
            kPTPBadArgument);
  EXPECT_EQ(desc->Form.Enum.NumberofValues, 0);
  EXPECT_EQ(PTPPropDescValues(desc)[0].SupportedValue, 0u);
}

TEST(PropDescTest, ShortDescriptorsAndUnknownTypesAreRefused) {
  PTPDevicePropDescBlock desc{};
  std::vector<UInt8> bytes = enumDescriptor().bytes();
  std::vector<UInt8> record(PTPPropDescSize(3));
  auto* big = reinterpret_cast<PTPDevicePropDescBlock*>(record.data());
  // Cut at 3 bytes (inside the type), at 7 (just before the form byte) and one byte before the
  // last enumeration value. Each cut must fail as a transport error.
  for (std::size_t cut : {std::size_t(3), std::size_t(7), bytes.size() - 1}) {
    std::vector<UInt8> shortBytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
    EXPECT_EQ(DecodeDevicePropDesc(shortBytes, kPTPTypeUINT8, big, UInt32(record.size())), kPTPTransportError) << cut;
  }
  // A data type code the decoder does not handle is refused before it uses the empty record.
  EXPECT_EQ(DecodeDevicePropDesc(bytes, 0x0007, &desc, 0), kPTPBadArgument);
}

TEST(PropDescTest, ArraysOverNineteenElementsAreSkippedAndDecodingGoesOn) {
  DatasetBytes b;
  b.u16(0xD048).u16(kPTPTypeAUINT32).u8(0);
  // The factory default has 25 elements, more than 19. It is stepped over, 4 + 25 × 4 bytes, so
  // the current value and the enumeration that follow still land right.
  b.u32(25);
  for (UInt32 i = 0; i < 25; ++i) b.u32(i);
  b.u32(2).u32(10).u32(20);
  b.u8(kPTPFormEnum).u16(2);
  b.u32(1).u32(7);
  b.u32(3).u32(1).u32(2).u32(3);
  std::vector<UInt8> record(PTPPropDescSize(2));
  auto* desc = reinterpret_cast<PTPDevicePropDescBlock*>(record.data());
  ASSERT_EQ(DecodeDevicePropDesc(b.bytes(), kPTPTypeAUINT32, desc, UInt32(record.size())), kRspCodeOK);
  // The skipped default leaves element 0 as the zero-filled record had it.
  EXPECT_EQ(desc->FactoryDefaultArray[0], 0u);
  // Stored arrays keep their count in element 0, so CurrentArray holds {2, 10, 20}.
  EXPECT_EQ(desc->CurrentArray[0], 2u);
  EXPECT_EQ(desc->CurrentArray[2], 20u);
  EXPECT_EQ(PTPPropDescValues(desc)[0].SupportedArray[1], 7u);
  EXPECT_EQ(PTPPropDescValues(desc)[1].SupportedArray[3], 3u);
}

TEST(PropDescTest, StringRangeIsDecoded) {
  DatasetBytes b;
  b.u16(0xD032).u16(kPTPTypeSTR).u8(1).str("def").str("cur").u8(kPTPFormRange).str("a").str("z").str("b");
  PTPDevicePropDescBlock desc{};
  // A range form needs no enumeration slots, so a capacity of 0 is enough here.
  ASSERT_EQ(DecodeDevicePropDesc(b.bytes(), kPTPTypeSTR, &desc, 0), kRspCodeOK);
  EXPECT_STREQ(desc.CurrentString, "cur");
  EXPECT_STREQ(desc.Form.Range.MaximunString, "z");
  EXPECT_STREQ(desc.Form.Range.StepSizeString, "b");
}

TEST(PropValueTest, ByteArraysHonourTheCallersCapacity) {
  UInt8 items[3] = {};
  PTPDevicePropValueBlock block{0xD033, kPTPTypeAUINT8, {}};
  // itemNum goes in as the capacity of items and comes back as the decoded count.
  block.Value.DevicePropertyValue_AUInt8 = {3, items};
  DatasetBytes b;
  b.u32(3).u8(9).u8(8).u8(7);
  ASSERT_EQ(DecodeDevicePropValue(b.bytes(), &block), kRspCodeOK);
  EXPECT_EQ(block.Value.DevicePropertyValue_AUInt8.itemNum, 3u);
  EXPECT_EQ(items[2], 7);
  block.Value.DevicePropertyValue_AUInt8 = {2, items};
  // The caller's capacity of 2 is less than the 3 announced bytes, so the value is refused instead
  // of overflowing items.
  EXPECT_EQ(DecodeDevicePropValue(b.bytes(), &block), kPTPBadArgument);
  for (std::size_t n : {1, 2, 3}) {
    block.Value.DevicePropertyValue_AUInt8 = {3, items};
    // 1 to 3 bytes cannot hold the 4-byte count. itemNum is reset to 3 each time so that only the
    // short payload can cause the failure.
    EXPECT_EQ(DecodeDevicePropValue(std::vector<UInt8>(n, 1), &block), kPTPTransportError) << n;
  }
}

TEST(PropValueTest, WordArraysNeedRoomForTheirCountWord) {
  UInt32 items[3] = {};
  PTPDevicePropValueBlock block{0xD02C, kPTPTypeAUINT32, {}};
  DatasetBytes b;
  b.u32(2).u32(5).u32(6);
  block.Value.DevicePropertyValue_AUInt32 = {2, items};
  // The count word takes items[0], so 2 slots cannot hold a 2-element array. With 3 slots, items
  // becomes {2, 5, 6} and itemNum becomes 3.
  EXPECT_EQ(DecodeDevicePropValue(b.bytes(), &block), kPTPBadArgument);
  block.Value.DevicePropertyValue_AUInt32 = {3, items};
  ASSERT_EQ(DecodeDevicePropValue(b.bytes(), &block), kRspCodeOK);
  EXPECT_EQ(block.Value.DevicePropertyValue_AUInt32.itemNum, 3u);
  EXPECT_EQ(items[0], 2u);
  EXPECT_EQ(items[2], 6u);
  // Sent back in the same form.
  std::vector<UInt8> out(12);
  // Encoding writes the count word and the elements back as the 12 bytes they came from.
  ASSERT_EQ(EncodeDevicePropValue(block, out), 12);
  EXPECT_EQ(out, b.bytes());
}

TEST(PropValueTest, NumbersNeedExactlyTheirWidthAndStringsRoundTrip) {
  PTPDevicePropValueBlock block{0xD02E, kPTPTypeUINT32, {}};
  EXPECT_EQ(DecodeDevicePropValue(std::vector<UInt8>{1, 2, 3}, &block), kPTPTransportError);
  ASSERT_EQ(DecodeDevicePropValue(std::vector<UInt8>{1, 2, 3, 4}, &block), kRspCodeOK);
  // Little-endian: the bytes 01 02 03 04 give 0x04030201.
  EXPECT_EQ(block.Value.DevicePropertyValue_UInt32, 0x04030201u);
  PTPDevicePropValueBlock name{0xD032, kPTPTypeSTR, {}};
  std::strcpy(name.Value.DevicePropertyValue_STR, "Owner");
  std::vector<UInt8> out(64);
  SInt32 length = EncodeDevicePropValue(name, out);
  // "Owner" is 5 characters plus a terminator, 6 units, so 1 + 12 = 13 bytes.
  ASSERT_EQ(length, 1 + 2 * 6);
  out.resize(size_t(length));
  PTPDevicePropValueBlock back{0xD032, kPTPTypeSTR, {}};
  ASSERT_EQ(DecodeDevicePropValue(out, &back), kRspCodeOK);
  EXPECT_STREQ(back.Value.DevicePropertyValue_STR, "Owner");
}

TEST(SelectDataTypeTest, KnowsExactlyTheListedCodes) {
  // A return of 0 means the code has no known type. The boundaries 0x5000, 0x5020 and 0xD04B fall
  // just outside the listed ranges.
  EXPECT_EQ(SelectDataType(0xD004), 0);
  EXPECT_EQ(SelectDataType(0x5020), 0);
  EXPECT_EQ(SelectDataType(0x5000), 0);
  EXPECT_EQ(SelectDataType(0xD04B), 0);
  EXPECT_EQ(SelectDataType(0x5010), kPTPTypeUINT16);
  EXPECT_EQ(SelectDataType(0xD033), kPTPTypeAUINT8);
  EXPECT_EQ(SelectDataType(0xD032), kPTPTypeSTR);
  EXPECT_EQ(SelectDataType(0xD038), kPTPTypeINT16);
  EXPECT_EQ(SelectDataType(0xD018), kPTPTypeINT8);
  int known = 0;
  // Every one of the 31 codes from 0x5001 to 0x501F has a type.
  for (UInt32 code = 0x5001; code <= 0x501F; ++code) known += SelectDataType(UInt16(code)) != 0;
  EXPECT_EQ(known, 0x1F);
  known = 0;
  for (UInt32 code = 0xD001; code <= 0xD04A; ++code) known += SelectDataType(UInt16(code)) != 0;
  // 74 codes from 0xD001 to 0xD04A, less the 4 without a type, gives 70.
  EXPECT_EQ(known, 0x4A - 4);  // all but 0xD004, 0xD022, 0xD02B, 0xD035
}

// An item with `entries` entries whose data area starts at `dataTop`.
std::vector<UInt8> customizeItem(UInt16 entries, UInt32 dataTop, std::size_t length) {
  // A header of 2+4+2+2 bytes and 32 name bytes (42 in all), then 26 bytes per entry. Entry 0 has
  // offset 0 and entry e has offset dataTop + e. The item is then padded with 0xAB to `length`.
  DatasetBytes b;
  b.u16(1).u32(0x01020304).u16(entries).u16(5);
  for (int i = 0; i < 32; ++i) b.u8(UInt8('a' + i % 26));
  for (UInt16 e = 0; e < entries; ++e) {
    b.u16(UInt16(e + 1)).u32(e == 0 ? 0 : dataTop + e).u32(e * 3);
    for (int i = 0; i < 16; ++i) b.u8(UInt8(e));
  }
  std::vector<UInt8> item = b.bytes();
  item.resize(length, 0xAB);
  return item;
}

TEST(CustomizeItemTest, DataTopIsTheFirstNonZeroOffsetBoundedByTheItem) {
  std::vector<UInt8> item = customizeItem(3, 120, 200);
  // 3 entries end at 42 + 78 = 120. The offsets are 0, 121 and 122, so the first non-zero offset
  // is 121.
  EXPECT_EQ(ConvertCustomizeItemToHost(item), 121u);
  std::vector<UInt8> beyond = customizeItem(2, 5000, 200);
  // The only non-zero offset, 5001, lies past the 200-byte item, so the result is capped at the
  // item's length.
  EXPECT_EQ(ConvertCustomizeItemToHost(beyond), 200u);
  std::vector<UInt8> none = customizeItem(1, 0, 100);
  // A single entry has offset 0 and there is no non-zero offset, so the whole length of 100 is
  // returned.
  EXPECT_EQ(ConvertCustomizeItemToHost(none), 100u);
  // Back to the wire: the same bytes.
  std::vector<UInt8> wire = customizeItem(3, 120, 200);
  std::vector<UInt8> copy = wire;
  ConvertCustomizeItemToHost(copy);
  // Converting the host form back to the wire gives the same data top and restores every byte of
  // the original item.
  EXPECT_EQ(ConvertCustomizeItemToWire(copy), 121u);
  EXPECT_EQ(copy, wire);
}

}  // namespace
}  // namespace camlink::ptptest
