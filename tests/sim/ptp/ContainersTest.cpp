// Data phases, zero-length packets and packet sizes, on the wire.
#include "PtpFixture.h"

namespace sim::ptp::testing {
namespace {

class ContainersTest : public PtpTest, public ::testing::WithParamInterface<std::uint16_t> {
 protected:
  void SetUp() override {
    PtpCameraModel model;
    model.bulkPacketBytes = GetParam();
    plugCamera(model);
    camera().addStorage(StorageSpec{});
    openSession();
  }
  // A file whose data container (header included) is `containerBytes` long.
  std::uint32_t fileWithContainerOf(std::size_t containerBytes) {
    FileSpec file;
    file.data.resize(containerBytes - 12);
    for (std::size_t i = 0; i < file.data.size(); ++i) file.data[i] = std::uint8_t(i * 13);
    return camera().addFile(kCardA, std::string(1, 'F').append(std::to_string(containerBytes)).append(".JPG"), file);
  }
};

TEST_P(ContainersTest, DataOfOnePacketIsFollowedByAZeroLengthPacketThenTheResponse) {
  std::uint32_t handle = fileWithContainerOf(packet());
  Exchange answer = transact(0x1009, {handle});
  EXPECT_EQ(answer.reads, (std::vector<std::size_t>{packet(), 0, 12}));
  EXPECT_EQ(answer.code(), 0x2001);
  ASSERT_TRUE(answer.data);
  EXPECT_EQ(answer.data->size(), packet() - 12);
}

TEST_P(ContainersTest, ACameraWithoutZeroLengthPacketsSendsTheResponseNext) {
  camera().omitZeroLengthPackets(true);
  std::uint32_t handle = fileWithContainerOf(packet());
  Exchange answer = transact(0x1009, {handle});
  EXPECT_EQ(answer.reads, (std::vector<std::size_t>{packet(), 12}));
  EXPECT_EQ(answer.code(), 0x2001);
}

TEST_P(ContainersTest, AReadWithRoomToSpareTakesTheZeroLengthPacketWithTheData) {
  // First packet, then one block that ends the data on a packet boundary:
  // the host reads it with a packet of spare room.
  std::uint32_t handle = fileWithContainerOf(packet() * 5);
  camera().clearReceived();
  Exchange answer = transact(0x1009, {handle});
  EXPECT_EQ(answer.reads, (std::vector<std::size_t>{packet(), packet() * 4, 12}));
  EXPECT_EQ(camera().bulkInReads(), (std::vector<std::size_t>{packet(), packet() * 5, packet()}));
  EXPECT_EQ(answer.code(), 0x2001);
}

TEST_P(ContainersTest, DataInSeveralBlocksEndsOnAShortPacket) {
  std::uint32_t handle = fileWithContainerOf(packet() * 7 + 5);
  Exchange answer = transact(0x1009, {handle}, std::nullopt, packet() * 2);
  EXPECT_EQ(answer.reads, (std::vector<std::size_t>{packet(), packet() * 2, packet() * 2, packet() * 2, 5, 12}));
  ASSERT_TRUE(answer.data);
  EXPECT_EQ(*answer.data, *camera().object(handle)->data);
}

TEST_P(ContainersTest, DataOutInPiecesWithAZeroLengthPacketIsTakenWhole) {
  // A host data phase of whole packets: first packet, blocks, zero-length packet.
  Bytes name = ptpString(std::string(packet() * 2, 'x').substr(0, 20));
  name.resize(packet() * 3 - 12, 0);
  Exchange answer = transact(0x9006, {}, name, packet());
  EXPECT_EQ(answer.code(), 0x2009);  // a well-formed look-up of nothing
  ASSERT_EQ(camera().transactions().back().dataOut.size(), name.size());
}

INSTANTIATE_TEST_SUITE_P(PacketSizes, ContainersTest, ::testing::Values(64, 512));

}  // namespace
}  // namespace sim::ptp::testing
