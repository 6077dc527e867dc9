// The operations end to end against the emulated PTP camera on the virtual
// bus, opened through the link's transport: session, storages, the object
// tree, downloads in partial reads, uploads, object changes, properties,
// customize data, and the camera's faults.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "PTPEngineFixture.h"
#include "platform/PlatformTesting.h"
#include "platform/usb/VirtualDevice.h"
#include "ptp/PTPConnection.h"
#include "ptp/PTPOperations.h"
#include "sim/ptp/VirtualPtpCamera.h"
#include "testing/CamlinkTesting.h"
#include "usb/CompactTransport.h"

namespace camlink::ptptest {
namespace {

using sim::ptp::ContainerFault;
using sim::ptp::FileSpec;
using sim::ptp::StorageSpec;

// kCardA is the id a default StorageSpec gets: addCard adds StorageSpec{} and then files
// everything under kCardA.
constexpr UInt32 kCardA = 0x00010001;
constexpr UInt32 kCardB = 0x00020001;

class EmulatedCameraTest : public ::testing::Test {
 protected:
  // Builds a model with the given bulk packet size and plugs it into the virtual bus. It then
  // initialises gPTPBlock, points it at gUSBInfo and opens the camera by product id. The open must
  // report packetBytes as maxPacketSize.
  void plug(UInt16 packetBytes = 64) {
    sim::ptp::PtpCameraModel model;
    model.bulkPacketBytes = packetBytes;
    device_ = std::make_shared<sim::ptp::VirtualPtpCamera>(model);
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(device_), 0u);
    ASSERT_EQ(InitializePTP(&gPTPBlock, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    gPTPBlock.usbPtr = &gUSBInfo;
    PTPInfo info{};
    info.modelID = model.productId;
    ASSERT_EQ(PTP_OpenCamera(&info), 0);
    ASSERT_EQ(gPTPBlock.maxPacketSize, packetBytes);
  }

  // Opens the session as the wake-up does: DeviceInfo as transaction 0,
  // then the session.
  void startSession() {
    gPTPBlock.transactionID = 0;
    DeviceInfoDataSet info{};
    ASSERT_EQ(GetDeviceInfo(&gPTPBlock, &info, false), 0);
    EXPECT_STREQ(info.model, sim::ptp::kDefaultModelName);
    EXPECT_GT(info.opCodeVec.NumElements, 20u);
    DeleteDeviceInfo(&info);
    gPTPBlock.transactionID = 1;
    ASSERT_EQ(OpenSession(&gPTPBlock), SInt16(kRspCodeOK));
  }

  // Card A: DCIM\100VOREL with an image of `imageBytes` and a movie with its
  // thumbnail. Handles: DCIM, the folder, the image, the movie.
  std::vector<UInt32> addCard(std::size_t imageBytes) {
    camera().addStorage(StorageSpec{});
    UInt32 dcim = camera().addFolder(kCardA, "DCIM");
    UInt32 folder = camera().addFolder(kCardA, "DCIM\\100VOREL");
    FileSpec image;
    image.data = content(imageBytes);
    UInt32 jpeg = camera().addFile(kCardA, "DCIM\\100VOREL\\IMG_0001.JPG", image);
    FileSpec movie;
    movie.data = content(3000, 9);
    movie.thumbnail.assign(700, 0x33);
    UInt32 avi = camera().addFile(kCardA, "DCIM\\100VOREL\\MVI_0002.AVI", movie);
    return {dcim, folder, jpeg, avi};
  }

  static std::vector<UInt8> content(std::size_t size, UInt8 seed = 1) {
    std::vector<UInt8> out(size);
    // Byte i is i * 13 + seed + i / 257, truncated to 8 bits. Without the i / 257 term the bytes
    // would repeat every 256 positions. With seed 1, i = 257 gives 3341 + 1 + 1 = 3343, which is
    // 15 after truncation.
    for (std::size_t i = 0; i < size; ++i) out[i] = UInt8(i * 13 + seed + i / 257);
    return out;
  }

  // Downloads object `handle` in partial reads of `block` bytes.
  std::vector<UInt8> download(UInt32 handle, std::size_t size, UInt32 block) {
    std::vector<UInt8> out(size);
    UInt32 offset = 0;
    // Each pass asks for at most block bytes, or the rest of the file on the last pass, and
    // advances by the size the camera returned. The loop stops on a failure or on a read of zero
    // bytes, so a camera that returns nothing cannot keep it spinning.
    while (offset < size) {
      PTPGetPartialObjectExBlock b{handle, offset, std::min<UInt32>(block, UInt32(size - offset)), 0,
                                   out.data() + offset};
      SInt16 status = GetPartialObjectEx(&gPTPBlock, &b);
      EXPECT_EQ(status, SInt16(kRspCodeOK));
      if (status != SInt16(kRspCodeOK) || b.size == 0) break;
      offset += b.size;
    }
    // out is cut to what arrived, so a short download fails the comparison with content.
    out.resize(offset);
    return out;
  }

  // The link is reset after each test, so the next plug starts from a fresh link.
  void TearDown() override { resetPTPLinkForTests(); }

  sim::ptp::PtpCamera& camera() { return device_->camera(); }
  PTPDataBlock* ctx() { return &gPTPBlock; }

  // Holds the virtual camera while the bus and the test use it.
  std::shared_ptr<sim::ptp::VirtualPtpCamera> device_;
};

TEST_F(EmulatedCameraTest, SessionStoragesAndTheirInformation) {
  plug();
  camera().addStorage(StorageSpec{});
  StorageSpec b;
  b.id = kCardB;
  b.label = "B";
  b.accessCapability = 1;
  camera().addStorage(b);
  startSession();
  EXPECT_TRUE(camera().sessionOpen());
  EXPECT_EQ(camera().sessionId(), 1u);
  PTPStorageBlock storages{};
  ASSERT_EQ(GetStorageIDs(ctx(), &storages), SInt16(kRspCodeOK));
  ASSERT_EQ(storages.TotalNum, 2u);
  EXPECT_EQ(storages.StorageID[0], kCardA);
  EXPECT_EQ(storages.StorageID[1], kCardB);
  StorageInfoDataSet info{};
  PTPStorageInfoBlock request{kCardB, &info};
  ASSERT_EQ(GetStorageInfo(ctx(), &request), SInt16(kRspCodeOK));
  // volumeLabel is length-prefixed: byte 0 holds the count and the characters follow. B's label
  // "B" comes back as "B:".
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info.volumeLabel + 1), info.volumeLabel[0]), "B:");
  EXPECT_EQ(info.accessCapability, 1);
  DeleteStorageIDs(&storages);
  EXPECT_EQ(CloseSession(ctx()), SInt16(kRspCodeOK));
  EXPECT_FALSE(camera().sessionOpen());
}

TEST_F(EmulatedCameraTest, ObjectTreeThroughHandlesInformationAndEntries) {
  plug();
  std::vector<UInt32> h = addCard(1000);
  startSession();
  // Handles are asked for under the folder h[1] only, so DCIM is not among them but the two files
  // are.
  PTPStorageFormatHandleBlock folder{kCardA, 0, h[1]};
  PTPStorageIDHandleListBlock list{};
  ASSERT_EQ(GetObjectHandles(ctx(), &folder, &list), 0);
  ASSERT_EQ(list.TotalNum, 2u);
  EXPECT_EQ(list.tmpFileHandleList[0], h[2]);
  DeleteObjectHandles(&list);

  ImageObjectRecord record{};
  record.objectHandle = h[3];
  PTPObjectInfoBlock info{&record, 0};
  ASSERT_EQ(GetObjectInfo(ctx(), &info), SInt16(kRspCodeOK));
  EXPECT_EQ(info.storageID, kCardA);
  EXPECT_STREQ(record.fileName, "MVI_0002.AVI");
  // The size of 3000 and the thumbnail of 700 match the movie's FileSpec in addCard.
  EXPECT_EQ(record.fileSize, 3000u);
  EXPECT_EQ(record.thumbnailSize, 700u);

  // There is room for four entries; entryNum reports the two in the folder.
  ObjectInfoExDataSet entries[4]{};
  PTPGetObjectInfoExBlock ex{4, entries};
  ASSERT_EQ(GetObjectInfoEx(ctx(), &folder, 0, &ex), SInt16(kRspCodeOK));
  ASSERT_EQ(ex.entryNum, 2u);
  EXPECT_STREQ(entries[0].FileName, "IMG_0001.JPG");
  EXPECT_EQ(entries[0].FileSize, 1000u);
  EXPECT_EQ(entries[1].ObjectHandle, h[3]);
}

struct DownloadCase {
  UInt16 packet;
  std::size_t size;
  UInt32 block;
};

class DownloadTest : public EmulatedCameraTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadTest, PartialReadsBringTheWholeFile) {
  const DownloadCase& t = GetParam();
  plug(t.packet);
  std::vector<UInt32> h = addCard(t.size);
  startSession();
  EXPECT_EQ(download(h[2], t.size, t.block), content(t.size));
}

// The cases cover an empty file, a file smaller than the block, and files spanning many blocks. A
// 12-byte header makes 52 bytes fill exactly one 64-byte packet and 500 fill one 512-byte packet.
// 1012 makes each data container 1024 bytes, and 65536 is not a whole number of 1012-byte blocks.
INSTANTIATE_TEST_SUITE_P(Blocks, DownloadTest,
                         ::testing::Values(DownloadCase{64, 0, 4096}, DownloadCase{64, 1000, 4096},
                                           DownloadCase{64, 52, 52}, DownloadCase{64, 70000, 8192},
                                           DownloadCase{512, 500, 500}, DownloadCase{512, 100000, 30000},
                                           DownloadCase{512, 65536, 1012}));

TEST_F(EmulatedCameraTest, WholeObjectsAndThumbnails) {
  plug(512);
  std::vector<UInt32> h = addCard(5000);
  startSession();
  std::vector<UInt8> out(5000);
  UInt32 actual = 0;
  PTPObjectBlock whole{h[2], 5000, out.data(), 0, 5000, &actual};
  ASSERT_EQ(GetObject(ctx(), &whole), 0);
  EXPECT_EQ(out, content(5000));
  std::vector<UInt8> thumb(1000);
  PTPThumbBlock t{h[3], thumb.data(), 1000};
  ASSERT_EQ(GetThumb(ctx(), &t), SInt16(kRspCodeOK));
  // bufSize comes back as the thumbnail's 700 bytes although 1000 were offered, and byte 699, its
  // last, is 0x33.
  EXPECT_EQ(t.bufSize, 700u);
  EXPECT_EQ(thumb[699], 0x33);
}

TEST_F(EmulatedCameraTest, UploadInPartsThenChangeAndDelete) {
  plug();
  std::vector<UInt32> h = addCard(100);
  startSession();
  std::vector<UInt8> data = content(10000, 5);
  ObjectInfoDataSet info{};
  info.objFmtCode = 0x3801;
  info.compressedSize = UInt32(data.size());
  std::strcpy(info.fileName, "IMG_0003.JPG");
  UInt32 storage = kCardA, parent = h[1];
  PTPSendObjectInfoBlock announce{&storage, &parent, 0, &info};
  ASSERT_EQ(SendObjectInfo(ctx(), &announce), SInt16(kRspCodeOK));
  ASSERT_NE(announce.handle, 0u);
  UInt32 offset = 0;
  // The 10000 bytes go as 4000 first, 4000 middle and 2000 last. Each part reports the handle
  // SendObjectInfo announced, and sendOffset is back at 0 after the last part.
  for (UInt32 option : {kPTPPartFirst, kPTPPartMiddle, kPTPPartLast}) {
    UInt32 size = option == kPTPPartLast ? UInt32(data.size()) - offset : 4000;
    PTPSendPartialObjectBlock part{offset, size, option, data.data() + offset, 0};
    ASSERT_EQ(SendPartialObject(ctx(), &part), SInt16(kRspCodeOK)) << option;
    EXPECT_EQ(part.handle, announce.handle);
    offset += size;
  }
  EXPECT_EQ(ctx()->sendOffset, 0u);
  std::optional<sim::ptp::ObjectRecord> uploaded = camera().object(announce.handle);
  ASSERT_TRUE(uploaded.has_value());
  EXPECT_EQ(*uploaded->data, data);

  PTPObjectArchiveBlock archive{announce.handle, 0};
  EXPECT_EQ(SetObjectArchive(ctx(), &archive), SInt16(kRspCodeOK));
  PTPObjectTimeBlock time{announce.handle, 1000000, 0};
  EXPECT_EQ(SetObjectTime(ctx(), &time), SInt16(kRspCodeOK));
  PTPObjectAttributesBlock attributes{announce.handle, 0};
  EXPECT_EQ(GetObjectAttributes(ctx(), &attributes), SInt16(kRspCodeOK));
  // Deleting the object must lower takenCount by one. A second delete of the same handle gets the
  // invalid-handle response.
  SInt32 taken = ctx()->takenCount;
  PTPDeleteObjectBlock doomed{announce.handle};
  ASSERT_EQ(DeleteObject(ctx(), &doomed), SInt16(kRspCodeOK));
  EXPECT_EQ(ctx()->takenCount, taken - 1);
  EXPECT_FALSE(camera().object(announce.handle).has_value());
  EXPECT_EQ(DeleteObject(ctx(), &doomed), SInt16(kRspCodeInvalObjHandle));
}

TEST_F(EmulatedCameraTest, PropertyDescriptorsAndValues) {
  plug();
  startSession();
  // The record is sized by PTPPropDescSize(8) and that size is passed, so the descriptor, here
  // with four enumeration values, is read within it.
  std::vector<UInt8> record(PTPPropDescSize(8));
  auto* desc = reinterpret_cast<PTPDevicePropDescBlock*>(record.data());
  PTPDevicePropCodeBlock code{0xD01C, 0, 0, 0, 0};
  ASSERT_EQ(GetDevicePropDesc(ctx(), &code, desc, UInt32(record.size())), SInt16(kRspCodeOK));
  EXPECT_EQ(desc->DevicePropertyCode, 0xD01C);
  EXPECT_EQ(desc->CurrentValue, 0x48u);
  ASSERT_EQ(desc->FormFlag, kPTPFormEnum);
  ASSERT_EQ(desc->Form.Enum.NumberofValues, 4);
  EXPECT_EQ(PTPPropDescValues(desc)[3].SupportedValue, 0x58u);

  // The owner name is a byte array; the model name a read-only string.
  UInt8 name[] = "Ada Lovelace";
  // sizeof name counts the terminator, so the read-back itemNum equals sizeof name and the value
  // reads as a C string.
  PTPDevicePropValueBlock owner{0xD033, kPTPTypeAUINT8, {}};
  owner.Value.DevicePropertyValue_AUInt8 = {sizeof name, name};
  ASSERT_EQ(SetDevicePropValue(ctx(), &owner), SInt16(kRspCodeOK));
  UInt8 read[64] = {};
  PTPDevicePropValueBlock back{0xD033, 0, {}};
  back.Value.DevicePropertyValue_AUInt8 = {sizeof read, read};
  ASSERT_EQ(GetDevicePropValue(ctx(), &back), SInt16(kRspCodeOK));
  EXPECT_EQ(back.DataType, kPTPTypeAUINT8);
  EXPECT_EQ(back.Value.DevicePropertyValue_AUInt8.itemNum, sizeof name);
  EXPECT_STREQ(reinterpret_cast<char*>(read), "Ada Lovelace");
  // DataType starts at 0; the camera supplies the type, and STR is expected.
  PTPDevicePropValueBlock model{0xD032, 0, {}};
  ASSERT_EQ(GetDevicePropValue(ctx(), &model), SInt16(kRspCodeOK));
  EXPECT_EQ(model.DataType, kPTPTypeSTR);
  std::strcpy(model.Value.DevicePropertyValue_STR, "X");
  EXPECT_EQ(SetDevicePropValue(ctx(), &model), SInt16(kRspCodeAccessDenied));

  PTPDevicePropValueBlock beep{0xD00B, kPTPTypeUINT8, {}};
  beep.Value.DevicePropertyValue_UInt8 = 0;
  ASSERT_EQ(SetDevicePropValue(ctx(), &beep), SInt16(kRspCodeOK));
  PTPDevicePropValueBlock beepBack{0xD00B, 0, {}};
  ASSERT_EQ(GetDevicePropValue(ctx(), &beepBack), SInt16(kRspCodeOK));
  EXPECT_EQ(beepBack.DataType, kPTPTypeUINT8);
  EXPECT_EQ(beepBack.Value.DevicePropertyValue_UInt8, 0);
  // This code must give kPTPBadArgument.
  PTPDevicePropValueBlock unknown{0xD004, 0, {}};
  EXPECT_EQ(GetDevicePropValue(ctx(), &unknown), kPTPBadArgument);
}

// Each fault case pairs a ContainerFault with the status expected from the faulty read.
struct FaultCase {
  const char* name;
  ContainerFault fault;
  SInt16 expected;  // what the download of the image gives
};

class FaultTest : public EmulatedCameraTest, public ::testing::WithParamInterface<FaultCase> {};

// Cuts the data container to 100 bytes; the read gives kPTPTransportError.
ContainerFault truncatedData() {
  ContainerFault f = ContainerFault::onData(kPTPOpGetPartialObjectEx);
  f.truncatedTo = 100;
  return f;
}
// Sends a stale response first; the read still ends with OK.
ContainerFault staleResponse() {
  ContainerFault f = ContainerFault::onResponse(kPTPOpGetPartialObjectEx);
  f.staleResponseFirst = true;
  return f;
}
// The data phase stalls; the read gives kPTPNoTransaction.
ContainerFault stalledData() {
  ContainerFault f = ContainerFault::onData(kPTPOpGetPartialObjectEx);
  f.stall = true;
  return f;
}
// The container states a length of 12 + 5000, more than the 2036-byte buffer; the read gives
// kPTPBadArgument.
ContainerFault longerThanStated() {
  ContainerFault f = ContainerFault::onData(kPTPOpGetPartialObjectEx);
  f.lengthStatedAs = 12 + 5000;
  return f;
}
// The 2048-byte container ends on a packet boundary and no zero-length packet follows; the read
// still ends with OK.
ContainerFault noZeroLengthPacket() {
  ContainerFault f = ContainerFault::onData(kPTPOpGetPartialObjectEx);
  f.noZeroLengthPacket = true;
  return f;
}

TEST_P(FaultTest, AFaultyAnswerFailsOneReadAndTheNextOneWorks) {
  const FaultCase& t = GetParam();
  plug(512);
  std::vector<UInt32> h = addCard(2036);  // 2048-byte data container: whole packets
  startSession();
  camera().addFault(t.fault);
  std::vector<UInt8> out(2036);
  PTPGetPartialObjectExBlock b{h[2], 0, 2036, 0, out.data()};
  EXPECT_EQ(GetPartialObjectEx(ctx(), &b), t.expected) << t.name;
  // transStatus must be back at 0 after every case, and a full download must then succeed.
  EXPECT_EQ(ctx()->transStatus, 0);
  EXPECT_EQ(download(h[2], 2036, 2036), content(2036)) << t.name;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"truncated", truncatedData(), kPTPTransportError},
                      FaultCase{"stale response first", staleResponse(), SInt16(kRspCodeOK)},
                      FaultCase{"stalled data", stalledData(), kPTPNoTransaction},
                      FaultCase{"stated longer than the buffer", longerThanStated(), kPTPBadArgument},
                      FaultCase{"no zero-length packet", noZeroLengthPacket(), SInt16(kRspCodeOK)}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
      // Test names may hold only letters, digits and underscores, so "stale response first"
      // becomes "stale_response_first".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(EmulatedCameraTest, AResponseOfAnotherTransactionOnlyIsNoAnswer) {
  plug();
  std::vector<UInt32> h = addCard(300);
  startSession();
  gBlukTimout = 60;  // one second without data
  ContainerFault f = ContainerFault::onResponse(kPTPOpGetPartialObjectEx);
  // The response carries transaction id 77 instead of the one sent, so it is not taken as the
  // answer and the read ends with kPTPNoTransaction.
  f.transactionIdAs = 77;
  camera().addFault(f);
  std::vector<UInt8> out(300);
  PTPGetPartialObjectExBlock b{h[2], 0, 300, 0, out.data()};
  EXPECT_EQ(GetPartialObjectEx(ctx(), &b), kPTPNoTransaction);
  EXPECT_EQ(download(h[2], 300, 300), content(300));
}

TEST_F(EmulatedCameraTest, AReadOfNoBytesBringsNone) {
  plug();
  std::vector<UInt32> h = addCard(300);
  startSession();
  UInt8 byte = 0xEE;
  // Zero bytes are asked for at offset 100. The status must be OK with size 0, and the 0xEE
  // sentinel must be untouched.
  PTPGetPartialObjectExBlock b{h[2], 100, 0, 0, &byte};
  ASSERT_EQ(GetPartialObjectEx(ctx(), &b), SInt16(kRspCodeOK));
  EXPECT_EQ(b.size, 0u);
  EXPECT_EQ(byte, 0xEE);
}

TEST_F(EmulatedCameraTest, UnplugDuringADownloadFailsWithoutHanging) {
  plug();
  std::vector<UInt32> h = addCard(5000);
  startSession();
  ContainerFault f = ContainerFault::onData(kPTPOpGetPartialObjectEx);
  // The camera unplugs after 1000 bytes of data. The read fails with a transport error and
  // transStatus returns to 0. After that, KeepDeviceOn gets kPTPBadArgument.
  f.unplugAfter = 1000;
  camera().addFault(f);
  std::vector<UInt8> out(5000);
  PTPGetPartialObjectExBlock b{h[2], 0, 5000, 0, out.data()};
  EXPECT_EQ(GetPartialObjectEx(ctx(), &b), kPTPTransportError);
  EXPECT_EQ(ctx()->transStatus, 0);
  EXPECT_EQ(KeepDeviceOn(ctx()), kPTPBadArgument);  // nothing answers any more
}

TEST_F(EmulatedCameraTest, CustomizeItemsReadAndWrittenInBlocks) {
  // A default model is built only to supply the customNum that plug()'s camera, built from a
  // default model with a changed packet size, should report.
  sim::ptp::PtpCameraModel model;
  plug();
  startSession();
  PTPCustomizeSpecBlock spec{};
  ASSERT_EQ(GetCustomizeSpec(ctx(), &spec), SInt16(kRspCodeOK));
  EXPECT_EQ(spec.cusSpecData.customNum, model.customizeSpec.customNum);
  std::vector<UInt8> item = camera().customizeItem(1);
  ASSERT_GT(item.size(), 42u);
  std::vector<UInt8> out(item.size());
  // Each call reads the next 100 bytes at read.offset and advances it, setting fullLength. dataPtr
  // is moved to the matching place in out on every pass.
  PTPCustomizeDataBlock read{1, 0, 0, nullptr, 0};
  while (read.offset < item.size()) {
    read.dataPtr = out.data() + read.offset;
    read.dataLength = 100;
    ASSERT_EQ(GetCustomizeData(ctx(), &read), 0);
  }
  EXPECT_EQ(read.fullLength, item.size());
  // Written back in blocks of 100 (on this host, host order is wire order).
  std::vector<UInt8> changed = out;
  // Flipping the last byte makes the write visible in the camera's item.
  changed.back() ^= 0xFF;
  PTPCustomizeDataBlock write{1, 0, UInt32(changed.size()), nullptr, 0};
  while (write.offset < changed.size()) {
    write.dataPtr = changed.data() + write.offset;
    write.dataLength = std::min<UInt32>(100, UInt32(changed.size()) - write.offset);
    SInt16 status = SetCustomizeData(ctx(), &write);
    // Each block but the last returns 0. The block that brings offset to the full size returns
    // kRspCodeOK, after which the camera's item equals changed.
    ASSERT_EQ(status, write.offset == changed.size() ? SInt16(kRspCodeOK) : SInt16(0));
  }
  EXPECT_EQ(camera().customizeItem(1), changed);
}

}  // namespace
}  // namespace camlink::ptptest
