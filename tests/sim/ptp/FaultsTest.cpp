// The container faults, seen on the engine's link; and the faults that only
// the bus shows (an unplug in the middle of a transfer, a stalled data phase).
#include "PtpFixture.h"
#include "sim/common/RecordingLink.h"

namespace sim::ptp::testing {
namespace {

using sim::common::RecordingLink;

// Checks container faults at two levels. EngineFaultsTest drives a PtpCamera directly over a
// RecordingLink: commands go in through dataOut, and each readStarted releases what the camera
// queued on 0x81. The test then compares the exact transfers, their delays, halts and unplugs.
// BusFaultsTest uses the full bus fixture to show what the host sees when the camera unplugs
// mid-transfer or answers with a stale response. kLate (1500 ms) is the delay expected on the last
// transfer of the late case.
constexpr platform::clock::Nanoseconds kLate = 1500 * platform::clock::kNanosecondsPerMillisecond;

class EngineFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera.addStorage(StorageSpec{});
    camera.addFolder(kCardA, "DCIM");
    camera.addFolder(kCardA, "DCIM\\100VOREL");
    // Opens session 1, then reads and discards its response, so each test starts with an empty
    // link.
    command(0x1002, 1, {1});
    camera.readStarted(0x81, 64);
    link.take(0x81);
  }
  void command(std::uint16_t code, std::uint32_t transactionId, const std::vector<std::uint32_t>& params) {
    camera.dataOut(0x02, commandContainer(code, transactionId, params));
  }
  // The host reads each transfer whole, so that nothing is held back.
  std::vector<RecordingLink::Sent> answerOf(std::uint16_t code, std::uint32_t transactionId,
                                            const std::vector<std::uint32_t>& params) {
    command(code, transactionId, params);
    std::vector<RecordingLink::Sent> all;
    // Four reads of 0x10000 bytes are enough to drain a data container, a stale response and the
    // real response.
    for (int reads = 0; reads < 4; ++reads) {
      camera.readStarted(0x81, 0x10000);
      for (RecordingLink::Sent& sent : link.take(0x81)) all.push_back(std::move(sent));
    }
    return all;
  }

  RecordingLink link;
  PtpCamera camera{PtpCameraModel(), link};
};

// GetObjectHandles of the whole card: data {count 2, handle 1, handle 2}.
Bytes handlesData(std::uint32_t transactionId) {
  Bytes payload;
  for (std::uint32_t word : {2u, 1u, 2u}) put32(payload, word);
  // Type 2 is a data container; the payload is the count 2 followed by handles 1 and 2.
  return container(2, 0x1007, transactionId, payload);
}

TEST_F(EngineFaultsTest, EachFaultBendsItsContainerOnce) {
  struct Case {
    const char* what;
    ContainerFault fault;
    std::vector<Bytes> transfers;  // of transaction 5
    platform::clock::Nanoseconds delay;
  };
  Bytes data = handlesData(5);
  Bytes response = container(3, 0x2001, 5, {});
  auto on = [](FaultTarget target, auto change) {
    ContainerFault fault = target == FaultTarget::data ? ContainerFault::onData(0x1007) : ContainerFault::onResponse();
    change(fault);
    return fault;
  };
  Bytes countTooLarge = data;
  // Byte 12 is the first payload word, the count, right after the 12-byte header.
  countTooLarge[12] = 100;
  Bytes longer = data;
  longer[0] = 200;
  Bytes padded = data;
  padded.insert(padded.end(), 3, 0xEE);
  Bytes otherTransaction = response;
  // Byte 8 is the low byte of the header's transaction id.
  otherTransaction[8] = 4;
  Bytes busy = response;
  // Bytes 6 and 7 hold the response code little-endian, so 0x19 and 0x20 make 0x2019.
  busy[6] = 0x19;
  busy[7] = 0x20;
  const Case cases[] = {
      {"data withheld", on(FaultTarget::data, [](auto& f) { f.withheld = true; }), {response}, 0},
      {"response withheld", on(FaultTarget::response, [](auto& f) { f.withheld = true; }), {data}, 0},
      {"short data",
       on(FaultTarget::data, [](auto& f) { f.truncatedTo = 14; }),
       {Bytes(data.begin(), data.begin() + 14), response},
       0},
      {"count misstated",
       on(FaultTarget::data,
          [](auto& f) {
            f.payloadWords = {{0, 100}};
          }),
       {countTooLarge, response},
       0},
      {"length misstated", on(FaultTarget::data, [](auto& f) { f.lengthStatedAs = 200; }), {longer, response}, 0},
      {"padded", on(FaultTarget::data, [](auto& f) { f.paddedBy = 3; }), {padded, response}, 0},
      {"another transaction",
       on(FaultTarget::response, [](auto& f) { f.transactionIdAs = 4; }),
       {data, otherTransaction},
       0},
      {"other code", on(FaultTarget::response, [](auto& f) { f.codeAs = 0x2019; }), {data, busy}, 0},
      {"stale response first",
       on(FaultTarget::response, [](auto& f) { f.staleResponseFirst = true; }),
       {data, container(3, 0x2001, 4, {}), response},
       0},
      {"late", on(FaultTarget::response, [](auto& f) { f.delay = kLate; }), {data, response}, kLate},
  };
  // Every case and its follow-up reuse transaction id 5, so the expected containers built above
  // stay valid.
  std::uint32_t transactionId = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera.addFault(c.fault);
    std::vector<RecordingLink::Sent> sent = answerOf(0x1007, transactionId, {kCardA, 0, 0});
    ASSERT_EQ(sent.size(), c.transfers.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].data, c.transfers[i]) << i;
    // Only the late case carries a delay, and the delay lands on its last transfer, the response.
    EXPECT_EQ(sent.back().delay, c.delay);
    // The fault is spent: the next transaction is normal.
    std::vector<RecordingLink::Sent> next = answerOf(0x1007, transactionId, {kCardA, 0, 0});
    ASSERT_EQ(next.size(), 2u);
    // The next transaction's data equals the unfaulted container, which shows the fault applied
    // once and was then spent.
    EXPECT_EQ(next[0].data, data);
  }
}

TEST_F(EngineFaultsTest, AFaultWaitsForItsOperation) {
  camera.addFault([] {
    ContainerFault fault = ContainerFault::onResponse(0x1007);
    fault.codeAs = 0x2002;
    return fault;
  }());
  // The fault targets 0x1007, so the 0x9003 exchange passes untouched and the fault stays queued
  // for the next matching operation.
  EXPECT_EQ(get16(answerOf(0x9003, 5, {}).back().data, 6), 0x2001);
  EXPECT_EQ(get16(answerOf(0x1007, 6, {kCardA, 0, 0}).back().data, 6), 0x2002);
}

TEST_F(EngineFaultsTest, AStalledDataPhaseHaltsBulkInAndSendsNothingMore) {
  ContainerFault fault = ContainerFault::onData(0x1007);
  fault.stall = true;
  camera.addFault(fault);
  EXPECT_TRUE(answerOf(0x1007, 5, {kCardA, 0, 0}).empty());
  // The stall halts 0x81 on the link and sends neither data nor response.
  EXPECT_EQ(link.halted(), (std::vector<std::uint8_t>{0x81}));
}

TEST_F(EngineFaultsTest, UnplugAfterSendsPartOfTheContainerThenLeavesAtTheNextRead) {
  ContainerFault fault = ContainerFault::onData(0x1007);
  fault.unplugAfter = 16;
  camera.addFault(fault);
  command(0x1007, 5, {kCardA, 0, 0});
  camera.readStarted(0x81, 64);
  std::vector<RecordingLink::Sent> sent = link.take(0x81);
  ASSERT_EQ(sent.size(), 1u);
  Bytes whole = handlesData(5);
  // Only the first 16 bytes of the data container go out, and the unplug waits for the host's next
  // read.
  EXPECT_EQ(sent[0].data, Bytes(whole.begin(), whole.begin() + 16));
  EXPECT_EQ(link.unplugs(), 0);
  camera.readStarted(0x81, 64);
  EXPECT_EQ(link.unplugs(), 1);
}

TEST_F(EngineFaultsTest, AnsweringOperationsWithACodeCountsDown) {
  camera.answerNextOperations(2, 0x2019);
  // The count of 2 covers two operations, and the third is answered normally with 0x2001.
  EXPECT_EQ(get16(answerOf(0x9003, 5, {}).back().data, 6), 0x2019);
  EXPECT_EQ(get16(answerOf(0x9003, 6, {}).back().data, 6), 0x2019);
  EXPECT_EQ(get16(answerOf(0x9003, 7, {}).back().data, 6), 0x2001);
}

using BusFaultsTest = CardTest;

TEST_F(BusFaultsTest, ACameraPulledOutMidTransferFailsTheHostsNextRead) {
  ContainerFault fault = ContainerFault::onData(0x1009);
  fault.unplugAfter = 64;
  camera().addFault(fault);
  ASSERT_EQ(write(commandContainer(0x1009, 9, {handles[3]})).status, TransferStatus::ok);
  std::optional<Bytes> first = read(64);
  ASSERT_TRUE(first);
  // The first 64 bytes go through, and their header states the whole container as 3012 bytes.
  EXPECT_EQ(get32(*first, 0), 3012u);
  TransferStatus status = TransferStatus::ok;
  EXPECT_FALSE(read(0x8000, kOneSecond, &status));
  // Either status counts, depending on whether the bus notices the unplug as no response or as a
  // missing device.
  EXPECT_TRUE(status == TransferStatus::notResponding || status == TransferStatus::noDevice);
  EXPECT_FALSE(device->isPlugged());
}

TEST_F(BusFaultsTest, AResponseOfAnotherTransactionComesBeforeTheRightOne) {
  ContainerFault fault = ContainerFault::onResponse(0x9003);
  fault.staleResponseFirst = true;
  camera().addFault(fault);
  nextTransactionId = 20;
  Exchange stale = transact(0x9003);
  // The stale response carries the id one below the current transaction, 19, and transact returns
  // it as the answer.
  EXPECT_EQ(stale.transactionId(), 19u);
  std::optional<Bytes> right = read(64);
  ASSERT_TRUE(right);
  // The correct response, with id 20, is still queued and arrives on the next read.
  EXPECT_EQ(get32(*right, 8), 20u);
}

}  // namespace
}  // namespace sim::ptp::testing
