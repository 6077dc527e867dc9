/*
 * Helpers that build PTP USB containers and a fixture that drives the virtual camera over the bus
 * the way a host would. plugCamera must run first: it sets packetBytes from the model and takes
 * the device id that every transfer uses. transact writes the command container, then optionally
 * the data phase through sendData, then collects the data container and response through
 * readAnswer. Both sides follow the same packet rules: a transfer that ends on a whole number of
 * packets is followed by a zero-length packet. nextTransactionId is the only counter shared across
 * calls.
 */
#include "PtpFixture.h"

namespace sim::ptp::testing {

// The 12-byte header holds the total length (header included), type, code and transaction id, all
// little-endian, so a command with one parameter is 16 bytes long.
Bytes container(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId, const Bytes& payload) {
  Bytes out;
  put32(out, std::uint32_t(12 + payload.size()));
  put16(out, type);
  put16(out, code);
  put32(out, transactionId);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Type 1 is a command; each parameter is one 32-bit value.
Bytes commandContainer(std::uint16_t code, std::uint32_t transactionId, const std::vector<std::uint32_t>& params) {
  Bytes payload;
  for (std::uint32_t p : params) put32(payload, p);
  return container(1, code, transactionId, payload);
}

// The count byte includes the terminator, and each character is widened from its single byte to
// two, so "Ab" gives {3, 'A', 0, 'b', 0, 0, 0}. Empty text is the lone count byte 0.
Bytes ptpString(const std::string& text) {
  Bytes out;
  if (text.empty()) return {0};
  out.push_back(std::uint8_t(text.size() + 1));
  for (char c : text) put16(out, std::uint8_t(c));
  put16(out, 0);
  return out;
}

// The listener goes on before plugging so the arrival is caught. The ASSERTs here return only from
// plugCamera, so a test that goes on after a failure does so with id still 0.
void PtpTest::plugCamera(PtpCameraModel model) {
  activeBus().listen(&listener);
  packetBytes = model.bulkPacketBytes;
  device = std::make_shared<VirtualPtpCamera>(std::move(model));
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(device), 0u);
  ASSERT_FALSE(listener.arrived().empty());
  id = listener.arrived().back().id;
}

// The default StorageSpec is card A, since the folders and files below are placed on kCardA.
std::vector<std::uint32_t> PtpTest::addTypicalCard() {
  camera().addStorage(StorageSpec{});
  std::uint32_t dcim = camera().addFolder(kCardA, "DCIM");
  std::uint32_t folder = camera().addFolder(kCardA, "DCIM\\100VOREL");
  FileSpec image;
  image.data.assign(1000, 0x11);
  std::uint32_t jpeg = camera().addFile(kCardA, "DCIM\\100VOREL\\IMG_0001.JPG", image);
  FileSpec movie;
  movie.data.assign(3000, 0x22);
  movie.thumbnail.assign(700, 0x33);
  std::uint32_t avi = camera().addFile(kCardA, "DCIM\\100VOREL\\MVI_0002.AVI", movie);
  return {dcim, folder, jpeg, avi};
}

// 0x81 is the bulk IN endpoint. The buffer's size caps the read and is trimmed to what arrived.
// status is set even when the read fails.
std::optional<Bytes> PtpTest::read(std::size_t size, Timeouts timeouts, TransferStatus* status) {
  Bytes buffer(size);
  TransferResult result = activeBus().transfer(id, 0x81, buffer, timeouts, std::nullopt);
  if (status) *status = result.status;
  if (result.status != TransferStatus::ok) return std::nullopt;
  buffer.resize(result.bytes);
  return buffer;
}

// Type 2 is a data container. The first write is at most one packet, and the rest goes in blocks.
// With 64-byte packets, a 52-byte payload makes 64 bytes in one write, and so a zero-length packet
// follows. A 100-byte payload makes 112 bytes: 64, then 48, and no zero-length packet.
void PtpTest::sendData(std::uint16_t code, std::uint32_t transactionId, const Bytes& payload, std::size_t block) {
  Bytes all = container(2, code, transactionId, payload);
  std::size_t first = std::min(all.size(), packetBytes);
  std::size_t last = first;
  EXPECT_EQ(write(Bytes(all.begin(), all.begin() + std::ptrdiff_t(first))).status, TransferStatus::ok);
  for (std::size_t at = first; at < all.size(); at += last) {
    last = std::min(block, all.size() - at);
    EXPECT_EQ(write(Bytes(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + last))).status,
              TransferStatus::ok);
  }
  if (last % packetBytes == 0) {
    EXPECT_EQ(write({}).status, TransferStatus::ok);
  }
}

// The first read takes one packet; a type 3 container there means there was no data phase.
// Otherwise the length in the header drives block reads until the container is complete. An empty
// or failed read stops the loop, and data then holds whatever arrived. reads records each read's
// size.
Exchange PtpTest::readAnswer(std::size_t block) {
  Exchange exchange;
  std::optional<Bytes> first = read(packetBytes);
  if (!first) return exchange;
  exchange.reads.push_back(first->size());
  if (first->size() >= 12 && get16(*first, 4) == 3) {
    exchange.response = *first;
    return exchange;
  }
  if (first->size() < 12) return exchange;
  std::uint32_t length = get32(*first, 0);
  Bytes all = *first;
  while (all.size() < length) {
    std::size_t chunk = std::min<std::size_t>(block, length - all.size());
    bool last = chunk == length - all.size();
    // When the last chunk is a whole number of packets, the buffer is one packet larger, so the
    // zero-length packet that follows can end this read.
    std::optional<Bytes> more = read(last && chunk % packetBytes == 0 ? chunk + packetBytes : chunk);
    if (!more || more->empty()) break;
    exchange.reads.push_back(more->size());
    all.insert(all.end(), more->begin(), more->end());
  }
  exchange.data = Bytes(all.begin() + 12, all.end());
  // A container of exactly one packet also gets a zero-length packet; the extra read takes it. If
  // the extra read already holds 12 bytes or more, it is the response.
  if (length == packetBytes) {
    std::optional<Bytes> extra = read(packetBytes);
    if (extra) exchange.reads.push_back(extra->size());
    if (extra && extra->size() >= 12) {
      exchange.response = *extra;
      return exchange;
    }
  }
  if (std::optional<Bytes> response = read(packetBytes)) {
    exchange.reads.push_back(response->size());
    exchange.response = *response;
  }
  return exchange;
}

Exchange PtpTest::transact(std::uint16_t code, const std::vector<std::uint32_t>& params,
                           const std::optional<Bytes>& dataOut, std::size_t block) {
  // 0x1001 always goes with transaction id 0 and takes no number; every other command takes the
  // next id, counting up from 1.
  std::uint32_t transactionId = code == 0x1001 ? 0 : nextTransactionId++;
  EXPECT_EQ(write(commandContainer(code, transactionId, params)).status, TransferStatus::ok);
  if (dataOut) sendData(code, transactionId, *dataOut, block);
  return readAnswer(block);
}

}  // namespace sim::ptp::testing
