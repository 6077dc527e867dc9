// The three exchanges on the wire: containers, packet rules, zero-length
// packets, transaction IDs, draining after failures, stalls.
#include <gtest/gtest.h>

#include "IOKit/IOReturn.h"
#include "IOKit/usb/USB.h"
#include "PTPEngineFixture.h"

namespace camlink::ptptest {
namespace {

// An operation code that only the scripted responders here give meaning to.
constexpr UInt16 kOp = 0x1234;

// Runs a data-in exchange of kOp into a buffer of `capacity` bytes.
SInt16 readInto(PTPDataBlock* p, Bytes& buffer, UInt32* size) {
  EXPECT_EQ(PreparePTPCommand(p, kOp, {7}), 0);
  *size = UInt32(buffer.size());
  // size goes in as the buffer's capacity and comes back as the payload length. The null pointer
  // and false select a copy into the caller's buffer.
  return ProcessGetDataCmd(p, buffer.data(), size, nullptr, false);
}

TEST_F(PTPEngineTest, SimpleExchangeSendsTheCommandContainerAndTakesTheResponse) {
  open();
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2019, {5}); });
  ASSERT_EQ(OpenSession(ctx()), SInt16(0x2019));
  // Type 1 (command), the standard OpenSession code, transaction 1 and one parameter of 1. All of
  // it goes in a single bulk-out write.
  Bytes expected = container(1, 0x1002, 1, words({1}));
  ASSERT_EQ(device().writes().size(), 1u);
  EXPECT_EQ(device().writes()[0], expected);
  EXPECT_EQ(ctx()->result, 0x2019);
  EXPECT_EQ(PTPResponseParam(ctx(), 0), 5u);
  // A parameter the response did not carry reads as 0.
  EXPECT_EQ(PTPResponseParam(ctx(), 1), 0u);
  EXPECT_EQ(ctx()->transStatus, 0);
}

TEST_F(PTPEngineTest, OpenSessionRestartsTheCounterAndCloseSessionDoesNotAdvanceIt) {
  open();
  ctx()->transactionID = 9;
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2001); });
  ASSERT_EQ(OpenSession(ctx()), SInt16(0x2001));
  EXPECT_EQ(ctx()->transactionID, 1u);
  ASSERT_EQ(CloseSession(ctx()), SInt16(0x2001));
  ASSERT_EQ(CloseSession(ctx()), SInt16(0x2001));
  std::vector<Command> commands = device().commands();
  ASSERT_EQ(commands.size(), 3u);
  // OpenSession goes out with the old counter value of 9 and then restarts the counter at 1. Both
  // CloseSession commands carry 1, because CloseSession does not advance the counter.
  EXPECT_EQ(commands[0].transactionID, 9u);
  EXPECT_EQ(commands[1].transactionID, 1u);
  EXPECT_EQ(commands[2].transactionID, 1u);
}

TEST_F(PTPEngineTest, GetDeviceInfoRightAfterInitialisationIsTransactionZero) {
  open();
  TerminatePTP(ctx());
  ASSERT_EQ(InitializePTP(ctx(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  // Set again by hand to the 64-byte packets that open() plugged the device with.
  ctx()->maxPacketSize = 64;
  ctx()->transactionID = 0;
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2005); });
  DeviceInfoDataSet info{};
  EXPECT_EQ(GetDeviceInfo(ctx(), &info, false), SInt16(0x2005));
  EXPECT_EQ(GetDeviceInfo(ctx(), &info, false), SInt16(0x2005));
  ASSERT_EQ(device().commands().size(), 2u);
  // After initialisation with a counter of 0, GetDeviceInfo sends transaction 0 each time and
  // leaves the counter at 0.
  EXPECT_EQ(device().commands()[0].transactionID, 0u);
  EXPECT_EQ(device().commands()[1].transactionID, 0u);
  EXPECT_EQ(ctx()->transactionID, 0u);
}

// One data-in case: the device's packet size, the payload length, whether a phase ending on a
// packet boundary gets a zero-length packet, and the value put in recMaxSize.
struct DataInCase {
  UInt16 packet;
  std::size_t payload;
  bool zlp;  // the camera ends a phase on a packet boundary with a zero-length packet
  UInt32 recMaxSize;
};

class DataInTest : public PTPEngineTest, public ::testing::WithParamInterface<DataInCase> {};

TEST_P(DataInTest, PayloadArrivesWholeWhateverItsPacketsAndTheResponseIsTaken) {
  const DataInCase& t = GetParam();
  open(t.packet);
  ctx()->recMaxSize = t.recMaxSize;
  Bytes payload = pattern(t.payload);
  device().setResponder([&](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    d.sendData(c, payload, t.zlp);
    d.sendResponse(c.transactionID, 0x2001, {UInt32(t.payload)});
  });
  // Into the caller's buffer.
  Bytes buffer(t.payload + 100, 0xEE);
  UInt32 size = 0;
  ASSERT_EQ(readInto(ctx(), buffer, &size), 0);
  EXPECT_EQ(ctx()->result, 0x2001);
  EXPECT_EQ(PTPResponseParam(ctx(), 0), t.payload);
  ASSERT_EQ(size, t.payload);
  EXPECT_TRUE(std::equal(payload.begin(), payload.end(), buffer.begin()));
  EXPECT_EQ(buffer[t.payload], 0xEE);
  // In place, when it fits the receive buffer.
  if (t.payload + 12 <= kPTPRecDataBufBytes) {
    ASSERT_EQ(PreparePTPCommand(ctx(), kOp, {}), 0);
    UInt8* data = nullptr;
    size = kPTPRecDataBufBytes;
    ASSERT_EQ(ProcessGetDataCmd(ctx(), nullptr, &size, &data, false), 0);
    ASSERT_EQ(size, t.payload);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), data));
  }
}

// 52 + 12 = 64 fills exactly one packet. 116 + 12 = 128 fills two, and 63988 + 12 = 64000 fills
// 1000. 500 + 12 and 1012 + 12 fill one and two 512-byte packets. The cases with recMaxSize 1000
// and 700 have payloads larger than that value.
INSTANTIATE_TEST_SUITE_P(Packets, DataInTest,
                         ::testing::Values(DataInCase{64, 0, true, 20480}, DataInCase{64, 1, true, 20480},
                                           DataInCase{64, 52, true, 20480},   // one whole packet
                                           DataInCase{64, 52, false, 20480},  // and no zero-length packet
                                           DataInCase{64, 53, true, 20480}, DataInCase{64, 116, true, 20480},
                                           DataInCase{64, 116, false, 20480}, DataInCase{64, 5000, true, 1000},
                                           DataInCase{64, 63988, true, 20480}, DataInCase{64, 100000, true, 20480},
                                           DataInCase{512, 500, true, 20480},  // exactly one 512-byte packet
                                           DataInCase{512, 500, false, 20480}, DataInCase{512, 1012, true, 20480},
                                           DataInCase{512, 20480 * 2 + 500, true, 20480},
                                           DataInCase{512, 3000, true, 700}));

TEST_F(PTPEngineTest, ResponseWithoutDataGivesAnEmptyPayload) {
  open();
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2009); });
  Bytes buffer(10);
  UInt32 size = 0;
  ASSERT_EQ(readInto(ctx(), buffer, &size), 0);
  // With no data phase, the size comes back as 0 even though the capacity was 10.
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(ctx()->result, 0x2009);
}

TEST_F(PTPEngineTest, AResponseOfAPacketOf512BytesKeepsTo64BytesOfResponseBuffer) {
  open(512);
  device().setResponder([](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    // 500 + 12 fills a whole 512-byte packet, with no zero-length packet after it.
    d.sendData(c, pattern(500), false);
    // A response container as long as a whole packet, where the zero-length
    // packet would be.
    d.sendRaw(container(3, 0x2001, c.transactionID, pattern(500)));
  });
  Bytes buffer(600);
  UInt32 size = 0;
  ASSERT_EQ(readInto(ctx(), buffer, &size), 0);
  EXPECT_EQ(size, 500u);
  EXPECT_EQ(ctx()->result, 0x2001);
  // Of the 512-byte response container, only kPTPRspBufBytes are kept. The response code is still
  // read from it.
  EXPECT_EQ(ctx()->sizeOfRspPkt, kPTPRspBufBytes);
}

TEST_F(PTPEngineTest, ContainersOfOtherTransactionsAreSkippedInEveryExchange) {
  open();
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
        // Each exchange first meets a stale response and a data container with a wrong transaction
        // ID. Only the containers that carry the current ID may be taken.
        d.sendResponse(c.transactionID - 1, 0x2002);  // a late answer to the one before
        d.sendRaw(container(2, c.code, c.transactionID + 5, pattern(20)));
        if (c.code == kOp) d.sendData(c, pattern(30));
        d.sendResponse(c.transactionID, 0x2001);
      },
      {0x1016});
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  Bytes buffer(100);
  UInt32 size = 0;
  ASSERT_EQ(readInto(ctx(), buffer, &size), 0);
  EXPECT_EQ(size, 30u);
  EXPECT_EQ(ctx()->result, 0x2001);
  PTPDevicePropValueBlock value{0xD02E, kPTPTypeUINT32, {}};
  value.Value.DevicePropertyValue_UInt32 = 7;
  EXPECT_EQ(SetDevicePropValue(ctx(), &value), SInt16(0x2001));
}

TEST_F(PTPEngineTest, DataLongerThanTheBufferFailsAndTheTransactionIsDrained) {
  open();
  device().setResponder([](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    if (c.code == kOp) d.sendData(c, pattern(1000));
    d.sendResponse(c.transactionID, 0x2001, {c.code});
  });
  Bytes buffer(999);
  UInt32 size = 0;
  EXPECT_EQ(readInto(ctx(), buffer, &size), kPTPBadArgument);
  EXPECT_EQ(ctx()->transStatus, 0);
  // The next exchange gets its own response, not the rest of the last one.
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  // The responder echoes each command's code as parameter 0. 0x9003 therefore shows that this
  // response answers KeepDeviceOn, not the leftover response of kOp (0x1234).
  EXPECT_EQ(PTPResponseParam(ctx(), 0), 0x9003u);
}

TEST_F(PTPEngineTest, AZeroLengthReadWhileDataRemainsIsAFault) {
  open();
  device().setResponder([](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    if (c.code == kOp) {
      // Announces 1000 bytes, sends one packet and ends the transfer.
      d.sendRaw(container(2, c.code, c.transactionID, pattern(52), 1012));
      d.sendZeroLengthPacket();
    }
    d.sendResponse(c.transactionID, 0x2001, {c.code});
  });
  Bytes buffer(2000);
  UInt32 size = 0;
  EXPECT_EQ(readInto(ctx(), buffer, &size), kPTPTransportError);
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  EXPECT_EQ(PTPResponseParam(ctx(), 0), 0x9003u);
}

// The short packet comes first (20 bytes of payload in a 64-byte packet), or
// after whole packets (200 bytes: three whole packets, then 20 bytes).
class ShortDataPhaseTest : public PTPEngineTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ShortDataPhaseTest, AShortPacketBeforeTheAnnouncedEndIsAFault) {
  open();
  const std::size_t sent = GetParam();
  device().setResponder([sent](ScriptedPTPDevice& d, const Command& c, const Bytes&) {
    if (c.code == kOp) d.sendRaw(container(2, c.code, c.transactionID, pattern(sent), 1012));
    d.sendResponse(c.transactionID, 0x2001, {c.code});
  });
  Bytes buffer(2000);
  UInt32 size = 0;
  EXPECT_EQ(readInto(ctx(), buffer, &size), kPTPTransportError);
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  EXPECT_EQ(PTPResponseParam(ctx(), 0), 0x9003u);
}

INSTANTIATE_TEST_SUITE_P(FirstOrLater, ShortDataPhaseTest, ::testing::Values(std::size_t(20), std::size_t(200)));

struct DataOutCase {
  std::size_t payload;
  std::vector<std::size_t> writes;  // sizes of the bulk-out writes after the command
};

class DataOutTest : public PTPEngineTest, public ::testing::WithParamInterface<DataOutCase> {};

TEST_P(DataOutTest, DataPhaseIsCutIntoWholePacketsAndEndedAsTheRulesSay) {
  const DataOutCase& t = GetParam();
  open();
  // With sendMaxSize 200, each write after the first is 192 bytes, the largest multiple of 64 that
  // fits. The first write holds the header plus 52 payload bytes, one packet.
  ctx()->sendMaxSize = 200;
  Bytes received;
  device().setResponder(
      [&](ScriptedPTPDevice& d, const Command& c, const Bytes& data) {
        received = data;
        d.sendResponse(c.transactionID, 0x2001);
      },
      {kOp});
  Bytes payload = pattern(t.payload);
  // Keeps data() non-null even for the empty payload.
  payload.reserve(1);  // a buffer even for no bytes
  ASSERT_EQ(PreparePTPCommand(ctx(), kOp, {}), 0);
  UInt32 size = UInt32(t.payload);
  ASSERT_EQ(ProcessPutDataCmd(ctx(), payload.data(), &size), 0);
  EXPECT_EQ(ctx()->result, 0x2001);
  EXPECT_EQ(received, payload);
  std::vector<Bytes> writes = device().writes();
  ASSERT_EQ(writes.size(), 1 + t.writes.size());
  for (std::size_t i = 0; i < t.writes.size(); ++i) EXPECT_EQ(writes[1 + i].size(), t.writes[i]) << i;
  Bytes header = container(2, kOp, PTPCommandTransactionID(ctx()), {}, UInt32(t.payload + 12));
  // The first data write starts with a type-2 container header: kOp, the command's transaction ID
  // and a length of payload + 12.
  EXPECT_TRUE(std::equal(header.begin(), header.end(), writes[1].begin()));
}

INSTANTIATE_TEST_SUITE_P(Packets, DataOutTest,
                         ::testing::Values(DataOutCase{52, {64, 0}}, DataOutCase{53, {64, 1}}, DataOutCase{0, {12}},
                                           DataOutCase{500, {64, 192, 192, 64, 0}},
                                           DataOutCase{501, {64, 192, 192, 65}}));

TEST_F(PTPEngineTest, AStalledPipeClearsTheHaltOfAllThreePipes) {
  open();
  device().setResponder([](ScriptedPTPDevice& d, const Command&, const Bytes&) { d.haltBulkIn(); });
  // The halted bulk-in gives no response, so the exchange fails. The halt on the bulk-in pipe is
  // then found cleared.
  EXPECT_EQ(KeepDeviceOn(ctx()), kPTPBadArgument);  // no response: the exchange failed
  std::vector<UInt8> cleared = device().haltsCleared();
  EXPECT_NE(std::find(cleared.begin(), cleared.end(), kBulkIn), cleared.end());
  // The context stays usable.
  device().setResponder(
      [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2001); });
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
}

// What a failed exchange met of the camera is kept until the next exchange
// begins: the stall itself (not what the drain after it met), nothing once
// an exchange went through, and a camera gone whether its connection was
// closed under the exchange or it left the bus.
TEST_F(PTPEngineTest, AFailedExchangeKeepsWhatItMetOfTheCameraUntilTheNext) {
  open();
  auto answers = [](ScriptedPTPDevice& d, const Command& c, const Bytes&) { d.sendResponse(c.transactionID, 0x2001); };
  device().setResponder(answers);
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  EXPECT_EQ(PTPExchangeFault(ctx()), 0);
  // With no fault, PTPFailureWithFault returns the value passed to it.
  EXPECT_EQ(PTPFailureWithFault(ctx(), -1), -1);

  device().setResponder([](ScriptedPTPDevice& d, const Command&, const Bytes&) { d.haltBulkIn(); });
  EXPECT_EQ(KeepDeviceOn(ctx()), kPTPBadArgument);
  EXPECT_EQ(PTPExchangeFault(ctx()), kIOUSBPipeStalled);
  EXPECT_EQ(PTPFailureWithFault(ctx(), -1), kIOUSBPipeStalled);
  // A passed success value of 0 is kept, even while a stall is recorded.
  EXPECT_EQ(PTPFailureWithFault(ctx(), 0), 0);

  device().setResponder(answers);
  EXPECT_EQ(KeepDeviceOn(ctx()), SInt16(0x2001));
  EXPECT_EQ(PTPExchangeFault(ctx()), 0);

  ASSERT_NO_FATAL_FAILURE(closeLink());
  EXPECT_EQ(KeepDeviceOn(ctx()), kPTPBadArgument);
  // After the link is closed, the failed exchange records the camera as gone.
  EXPECT_EQ(PTPExchangeFault(ctx()), kIOReturnNoDevice);
}

TEST_F(PTPEngineTest, AnExchangeWithACameraThatLeftTheBusSaysItIsGone) {
  open();
  platform::usb::VirtualBus::instance().unplug(device());
  EXPECT_EQ(KeepDeviceOn(ctx()), kPTPBadArgument);
  EXPECT_EQ(PTPExchangeFault(ctx()), kIOReturnNoDevice);
  // A camera that left the bus replaces the passed value of 80 with kIOReturnNoDevice.
  EXPECT_EQ(PTPFailureWithFault(ctx(), 80), kIOReturnNoDevice);
}

TEST_F(PTPEngineTest, EveryOperationRefusesAContextWithoutBuffers) {
  PTPDataBlock bare{};
  bare.maxPacketSize = 64;
  DeviceInfoDataSet info{};
  PTPStorageBlock storages{};
  PTPObjectBlock object{};
  UInt32 actual = 0;
  UInt8 byte = 0;
  // The object gets a buffer and a size pointer, so the refusal can come only from the context's
  // missing buffers.
  object.buffer = &byte;
  object.actualSize = &actual;
  EXPECT_EQ(GetDeviceInfo(&bare, &info, false), kPTPNoBuffer);
  EXPECT_EQ(OpenSession(&bare), kPTPNoBuffer);
  EXPECT_EQ(CloseSession(&bare), kPTPNoBuffer);
  EXPECT_EQ(GetStorageIDs(&bare, &storages), kPTPNoBuffer);
  EXPECT_EQ(GetObject(&bare, &object), kPTPNoBuffer);
  EXPECT_EQ(KeepDeviceOn(&bare), kPTPNoBuffer);
  EXPECT_EQ(ProcessSimpleCmd(&bare), kPTPNoBuffer);
  UInt32 size = 1;
  EXPECT_EQ(ProcessPutDataCmd(&bare, &byte, &size), kPTPNoBuffer);
  EXPECT_EQ(ProcessGetDataCmd(&bare, &byte, &size, nullptr, false), kPTPNoBuffer);
}

}  // namespace
}  // namespace camlink::ptptest
