/*
 * Runs the camlink library inside tests and records what it does. RecordingStream wraps
 * MemoryStream to log every open mode, read size and progress percent, and it can fail opens,
 * tells or writes, end the data early, or cancel on request. Notifications::procedure is the
 * callback passed to qllOpenCameraComm; it appends each (event, context) pair to the global
 * gNotifications under its mutex, and taken() drains them. QllTest::SetUp prepares a temporary
 * folder root and the bundle paths, binds the library, optionally opens the world resources, plugs
 * in the sample compact camera, drops stale notifications and then starts communication; TearDown
 * undoes these steps.
 */
#include "QllFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/BundlePaths.h"
#include "platform/PlatformTesting.h"
#include "platform/files/FolderRoot.h"
#include "platform/usb/VirtualDevice.h"
#include "sim/compact/Protocol.h"

namespace qlltest {

Notifications gNotifications;

qlError RecordingStream::open(UInt16 mode) {
  opens.push_back(mode);
  // The mode is recorded before the check, so a refused open still shows up in `opens`; a nonzero
  // openAnswer is returned without calling the base open.
  return openAnswer != 0 ? openAnswer : MemoryStream::open(mode);
}

qlError RecordingStream::close() {
  ++closes;
  // Only counts the close; the base close is not called, so `data` and `position` stay as they
  // were for the test to inspect.
  return 0;
}

qlError RecordingStream::read(void* buffer, UInt32* size) {
  readSizes.push_back(*size);
  // The operator is >=, so a read that only reaches the mark also ends the file. Example: position
  // 50, endOfFileAt 60, size 32 gives *size 10, copies bytes 50..59, leaves position at 60 and
  // returns kHostEndOfFile; the next read gets size 0.
  if (endOfFileAt && position + *size >= *endOfFileAt) {
    *size = UInt32(*endOfFileAt - std::min(position, *endOfFileAt));
    std::copy_n(data.begin() + std::ptrdiff_t(position), *size, static_cast<UInt8*>(buffer));
    position += *size;
    return sim::host::kHostEndOfFile;
  }
  return MemoryStream::read(buffer, size);
}

qlError RecordingStream::write(const void* buffer, UInt32* size) {
  if (failFirstWrites > 0) {
    --failFirstWrites;
    *size = 0;
    // Each refused write reports that it took no bytes.
    return kStreamFault;
  }
  // This is checked against the bytes held so far. With failWriteAfter 0x8000, a first write of
  // 0x8000 bytes is accepted (0x8000 is not greater than 0x8000) and the next one fails.
  if (failWriteAfter && data.size() + *size > *failWriteAfter) {
    *size = 0;
    return kStreamFault;
  }
  return MemoryStream::write(buffer, size);
}

UInt32 RecordingStream::tell(qlError* error) {
  // A nonzero tellAnswer is reported as the error with position 0, and the base tell is skipped.
  if (tellAnswer != 0) {
    *error = tellAnswer;
    return 0;
  }
  return MemoryStream::tell(error);
}

qlError RecordingStream::progress(UInt16 percent) {
  percents.push_back(percent);
  // Every progress call at or past cancelAt answers 1, not only the first one; the percent is
  // recorded before this check.
  return cancelAt && percent >= *cancelAt ? 1 : 0;
}

// Static, so it can be passed as a plain function pointer; it has no fixture to reach, so it
// writes to the global. The context is the value the test passed to qllOpenCameraComm, such as 7
// or 12.
void* Notifications::procedure(void* param) {
  const auto* note = static_cast<const camlink::NotificationParam_X*>(param);
  std::lock_guard<std::mutex> hold(gNotifications.lock);
  gNotifications.events.emplace_back(note->theEvent, note->notifyContextH);
  return nullptr;
}

std::vector<std::pair<UInt32, UInt32>> Notifications::taken() {
  std::lock_guard<std::mutex> hold(lock);
  // The swap empties the list under the same lock, so no event can arrive between the copy and the
  // clear.
  return std::exchange(events, {});
}

void QllTest::SetUp() {
  // mkdtemp replaces the XXXXXX in place, so afterwards `pattern` holds the created folder's path.
  char pattern[] = "/tmp/camlink-qll-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  folderRoot = pattern;
  platform::files::setFolderRootForTests(folderRoot);
  platform::cf::setBundleSearchPath({CAMLINK_BUNDLES_DIR});
  platform::cf::setMainBundleDirectory(std::filesystem::path(SIM_REFLEX_HOSTS_DIR) / "standard");
  std::string error;
  ASSERT_TRUE(qll.bind(&error)) << error;
  // A fixture must clear withWorldResources before this point, that is, before it calls
  // QllTest::SetUp.
  if (withWorldResources) {
    world.emplace(SIM_WORLD_RESOURCES);
    ASSERT_TRUE(world->isOpen());
  }
  ASSERT_NE(platform::usb::VirtualBus::instance().plug(compact), 0u);
  // gNotifications outlives each fixture, so events from an earlier test are thrown away before
  // the library starts.
  gNotifications.taken();
  ASSERT_EQ(qll.qllInitialCommunicate(), 0u);
  // The answer is not checked.
  qll.qllSetFWConnectModelList(0, nullptr);
}

void QllTest::TearDown() {
  // Guarded because the function pointer stays empty if bind failed. The library is stopped before
  // the world, the bus and the emulators are reset under it.
  if (qll.qllTerminateCommunication) qll.qllTerminateCommunication();
  world.reset();
  platform::usb::VirtualBus::instance().unplugAll();
  sim::reflex::reset();
  platform::resetForTests();
  std::filesystem::remove_all(folderRoot);
}

void QllTest::plugReflexCameras() {
  sim::reflex::Camera usb = sim::reflex::makeCamera(0xA001, "Vorel Orva R300");
  usb.port.type = camlink::kDsPortTypeReflexUSB;
  sim::reflex::plug(sim::reflex::Driver::kUSB, std::move(usb));
  // The FireWire camera keeps the port type that makeCamera gives it; only the other two are set
  // here.
  sim::reflex::plug(sim::reflex::Driver::kFireWire, sim::reflex::makeCamera(0xB001, "Vorel Orva R220"));
  sim::reflex::Camera r240 = sim::reflex::makeCamera(0xC001, "Vorel Orva R240");
  r240.port.type = camlink::kDsPortTypeFireWireR240;
  sim::reflex::plug(sim::reflex::Driver::kFireWireR240, std::move(r240));
}

std::vector<qlPortDescrip> QllTest::devices() {
  SInt16 count = 0;
  // A count query with no buffer, then a second call fills `count` descriptors.
  EXPECT_EQ(qll.qllGetPluggedDeviceList(nullptr, &count), 0u);
  std::vector<qlPortDescrip> ports(static_cast<std::size_t>(count));
  if (count > 0) {
    EXPECT_EQ(qll.qllGetPluggedDeviceList(ports.data(), &count), 0u);
  }
  // Trims the list to the count the second call reports; if the first call fails, count stays 0
  // and the list is empty.
  ports.resize(std::size_t(count));
  return ports;
}

UInt32 QllTest::open(UInt16 type, UInt32 context) {
  for (qlPortDescrip& port : devices()) {
    if (port.type != type) continue;
    UInt32 connH = 0;
    // The handle is returned even if the open failed, so a failed open gives both an expectation
    // failure and that handle.
    qlError status = qll.qllOpenCameraComm(&port, Notifications::procedure, context, &connH);
    EXPECT_EQ(status, 0u) << "open of type " << type;
    return connH;
  }
  ADD_FAILURE() << "no camera of type " << type;
  return 0;
}

UInt32 QllTest::openPtp(const std::shared_ptr<sim::ptp::VirtualPtpCamera>& ptp) {
  EXPECT_NE(platform::usb::VirtualBus::instance().plug(ptp), 0u);
  for (qlPortDescrip& port : devices()) {
    // Matches on the low 16 bits of the model ID only.
    if ((port.u.usb.modelID & 0xFFFF) != sim::ptp::kDefaultProductId) continue;
    UInt32 connH = 0;
    EXPECT_EQ(qll.qllOpenCameraComm(&port, Notifications::procedure, 7, &connH), 0u);
    return connH;
  }
  ADD_FAILURE() << "no PTP camera listed";
  return 0;
}

qlError QllTest::download(UInt32 connH, const std::string& path, RecordingStream& stream) {
  // `record` lives until qllGetFile returns, and its callbacks reach `stream`.
  qllStream record = stream.record();
  return qll.qllGetFile(connH, path.c_str(), &record);
}

std::vector<UInt8> cardFile(sim::compact::VirtualCompactCamera& camera, const std::string& path) {
  auto card = camera.camera().card(sim::host::kSampleDrive);
  // substr(3) drops the drive prefix: "A:\DCIM\100QUILL\IMG_0001.JPG" is looked up as
  // "DCIM\100QUILL\IMG_0001.JPG". A missing card, a missing file or absent bytes all give an empty
  // vector.
  const sim::compact::CardFile* file = card ? card->findFile(path.substr(3)) : nullptr;
  // A sample picture's bytes are made when first read.
  return file && file->bytes() ? *file->bytes() : std::vector<UInt8>{};
}

void recordFromNow(sim::compact::VirtualCompactCamera& camera) {
  camera.camera().setRecording(true);
  // The log is cleared after recording is switched on, so counts start from this call.
  camera.camera().clearReceived();
}

std::size_t bulkInResets(sim::compact::VirtualCompactCamera& camera) {
  constexpr UInt16 kResetBulkInRequest = 0x05;
  std::size_t count = 0;
  for (const sim::compact::ReceivedTransfer& transfer : camera.camera().received()) {
    // Counts control transfers (endpoint 0) whose setup wValue is the reset request; the bool adds
    // 0 or 1.
    count += transfer.endpoint == 0 && transfer.setup.wValue == kResetBulkInRequest;
  }
  return count;
}

std::size_t commandsReceived(sim::compact::VirtualCompactCamera& camera, std::uint32_t id) {
  // Commands come as control requests, their frames in the data stage.
  constexpr std::size_t kMessageIDOffset = sim::compact::kFrameHeaderBytes + 4;
  std::size_t count = 0;
  for (const sim::compact::ReceivedTransfer& transfer : camera.camera().received()) {
    // The message ID is the u32 four bytes past the frame header, so anything shorter than the
    // header plus eight bytes cannot carry one and is skipped.
    if (transfer.data.size() < kMessageIDOffset + 4) continue;
    count += wordAt(transfer.data, kMessageIDOffset) == id;
  }
  return count;
}

}  // namespace qlltest
