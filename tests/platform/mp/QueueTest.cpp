/*
 * Checks Multiprocessing message queues on their own. Each test gets a fresh queue from SetUp and
 * posts messages of three pointer parameters whose numbers are made with tag. It takes them back
 * with MPWaitOnQueue, mostly with kDurationImmediate so that an empty queue answers kMPTimeoutErr
 * at once. The tests cover FIFO order, which out pointers get written, reserves and their limit,
 * deletion, and several producer threads feeding one consumer.
 */
#include <vector>

#include "MPTestSupport.h"

namespace {

using mptest::MPTest;
using mptest::tag;

class QueueTest : public MPTest {
 protected:
  // A failed create stops the test before it runs on a null queue; the inherited TearDown's reset
  // deletes the queue afterwards.
  void SetUp() override { ASSERT_EQ(MPCreateQueue(&queue), noErr); }
  MPQueueID queue = nullptr;
};

TEST_F(QueueTest, NotificationsArriveInFifoOrder) {
  // Message i carries i, i + 100 and i + 200, so a swapped parameter or a reordered message shows
  // up below.
  for (std::uintptr_t i = 1; i <= 40; ++i) ASSERT_EQ(MPNotifyQueue(queue, tag(i), tag(i + 100), tag(i + 200)), noErr);
  for (std::uintptr_t i = 1; i <= 40; ++i) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    void* p3 = nullptr;
    ASSERT_EQ(MPWaitOnQueue(queue, &p1, &p2, &p3, kDurationImmediate), noErr);
    EXPECT_EQ(p1, tag(i));
    EXPECT_EQ(p2, tag(i + 100));
    EXPECT_EQ(p3, tag(i + 200));
  }
  // All 40 were taken, so the queue is empty.
  EXPECT_EQ(MPWaitOnQueue(queue, nullptr, nullptr, nullptr, kDurationImmediate), kMPTimeoutErr);
}

TEST_F(QueueTest, WaitFillsOnlyTheParametersAskedFor) {
  ASSERT_EQ(MPNotifyQueue(queue, tag(1), tag(2), tag(3)), noErr);
  void* p2 = nullptr;
  // Null out pointers are skipped, and p2 alone receives the second parameter.
  ASSERT_EQ(MPWaitOnQueue(queue, nullptr, &p2, nullptr, kDurationImmediate), noErr);
  EXPECT_EQ(p2, tag(2));
}

TEST_F(QueueTest, FailedWaitLeavesParametersUntouched) {
  void* p1 = tag(7);
  // No message is pending, so the wait times out and must leave p1 at 7.
  EXPECT_EQ(MPWaitOnQueue(queue, &p1, nullptr, nullptr, kDurationImmediate), kMPTimeoutErr);
  EXPECT_EQ(p1, tag(7));
}

TEST_F(QueueTest, ReservedQueueTakesReserveAndMoreInOrder) {
  constexpr std::uintptr_t kReserve = 1500;
  ASSERT_EQ(MPSetQueueReserve(queue, kReserve), noErr);
  // Beyond the reserve the queue grows; lowering the reserve loses nothing pending.
  for (std::uintptr_t i = 0; i < kReserve + 10; ++i) ASSERT_EQ(MPNotifyQueue(queue, tag(i), nullptr, nullptr), noErr);
  // The 1510 pending messages survive the reserve dropping to 0 and still come back in order.
  ASSERT_EQ(MPSetQueueReserve(queue, 0), noErr);
  for (std::uintptr_t i = 0; i < kReserve + 10; ++i) {
    void* p1 = nullptr;
    ASSERT_EQ(MPWaitOnQueue(queue, &p1, nullptr, nullptr, kDurationImmediate), noErr);
    ASSERT_EQ(p1, tag(i));
  }
}

TEST_F(QueueTest, ReserveAboveTheLimitIsRefused) {
  // One past the limit and the largest 32-bit count are refused; exactly the limit is accepted.
  EXPECT_EQ(MPSetQueueReserve(queue, platform::mp::kMaxQueueReserveMessages + 1), kMPInsufficientResourcesErr);
  EXPECT_EQ(MPSetQueueReserve(queue, 0xFFFFFFFF), kMPInsufficientResourcesErr);
  EXPECT_EQ(MPSetQueueReserve(queue, platform::mp::kMaxQueueReserveMessages), noErr);
}

TEST_F(QueueTest, MessagesPostedInterleavedWithWaitsStayInOrder) {
  // Wraps the ring around its end several times.
  std::uintptr_t next = 0;
  std::uintptr_t expected = 0;
  for (int round = 0; round < 50; ++round) {
    // Each round posts 7 and takes 5, leaving 2 behind: after 50 rounds, 350 were posted, 250
    // taken and 100 remain.
    for (int i = 0; i < 7; ++i) ASSERT_EQ(MPNotifyQueue(queue, tag(next++), nullptr, nullptr), noErr);
    for (int i = 0; i < 5; ++i) {
      void* p1 = nullptr;
      ASSERT_EQ(MPWaitOnQueue(queue, &p1, nullptr, nullptr, kDurationImmediate), noErr);
      ASSERT_EQ(p1, tag(expected++));
    }
  }
}

TEST_F(QueueTest, DeletedQueueDropsPendingMessagesAndItsId) {
  ASSERT_EQ(MPNotifyQueue(queue, tag(1), nullptr, nullptr), noErr);
  ASSERT_EQ(MPDeleteQueue(queue), noErr);
  // The pending message is dropped with the queue; the old ID now names nothing, so even a second
  // delete is refused.
  EXPECT_EQ(MPWaitOnQueue(queue, nullptr, nullptr, nullptr, kDurationImmediate), kMPInvalidIDErr);
  EXPECT_EQ(MPDeleteQueue(queue), kMPInvalidIDErr);
}

TEST_F(QueueTest, ManyProducersLoseNothing) {
  constexpr int kProducers = 4;
  constexpr std::uintptr_t kEach = 2000;
  std::vector<std::future<void>> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.push_back(std::async(std::launch::async, [this, p] {
      // p1 names the producer and p2 counts its messages. Statuses are not checked here; a lost
      // message shows up as a timed-out wait below.
      for (std::uintptr_t i = 0; i < kEach; ++i) MPNotifyQueue(queue, tag(std::uintptr_t(p)), tag(i), nullptr);
    }));
  }
  // Each producer's messages arrive complete and in that producer's order.
  std::vector<std::uintptr_t> nextOf(kProducers, 0);
  // 4 producers of 2000 each make 8000 messages; each wait is bounded by kExpectedWait because
  // producers may still be posting.
  for (std::uintptr_t n = 0; n < kProducers * kEach; ++n) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    ASSERT_EQ(MPWaitOnQueue(queue, &p1, &p2, nullptr, mptest::kExpectedWait), noErr);
    auto producer = reinterpret_cast<std::uintptr_t>(p1);
    ASSERT_LT(producer, std::uintptr_t(kProducers));
    // Messages of different producers may interleave, but each producer's count must rise by
    // exactly one each time.
    ASSERT_EQ(p2, tag(nextOf[producer]++));
  }
  // Exactly 8000 were posted and taken, so nothing is left.
  EXPECT_EQ(MPWaitOnQueue(queue, nullptr, nullptr, nullptr, kDurationImmediate), kMPTimeoutErr);
}

}  // namespace
