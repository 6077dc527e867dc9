// PtpCamera's test side: storages and objects, properties, customize items,
// events, capture images, fault knobs and the record of what the host did.
#include <algorithm>

#include "CameraState.h"
#include "Operations.h"
#include "sim/ptp/PtpCamera.h"

namespace sim::ptp {

namespace {

// Splits off the last backslash-separated name, so DCIM\100X\A.JPG gives name A.JPG and folder
// DCIM\100X. A path without a backslash is all name with an empty folder, and a trailing backslash
// leaves the name empty.
std::string parentPath(const std::string& path, std::string& name) {
  std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) {
    name = path;
    return {};
  }
  name = path.substr(slash + 1);
  return path.substr(0, slash);
}

}  // namespace

// Replaces any storage with the same id and drops its objects, without raising an event.
void PtpCamera::addStorage(const StorageSpec& storage) {
  std::lock_guard lock(mutex_);
  state_->store.addStorage(storage);
}

void PtpCamera::removeStorage(std::uint32_t storageId) {
  std::lock_guard lock(mutex_);
  // The store-removed event is raised only for a storage that existed. Outside polled mode it is
  // sent at once.
  if (!state_->store.removeStorage(storageId)) return;
  sim::ptp::raiseEvent(*state_, kEventStoreRemoved, {storageId});
  flushInterruptEvents(*state_, link_);
}

std::vector<StorageSpec> PtpCamera::storages() const {
  std::lock_guard lock(mutex_);
  return state_->store.storages();
}

std::uint32_t PtpCamera::addFolder(std::uint32_t storageId, const std::string& path) {
  std::lock_guard lock(mutex_);
  return state_->store.ensureFolder(storageId, path);
}

std::uint32_t PtpCamera::addFile(std::uint32_t storageId, const std::string& path, FileSpec file) {
  std::lock_guard lock(mutex_);
  std::string name;
  std::string folder = parentPath(path, name);
  // The storage is checked before any folder is made. An empty name, from an empty path or a
  // trailing backslash, gives 0.
  if (!state_->store.storage(storageId) || name.empty()) return 0;
  ObjectRecord record;
  record.storageId = storageId;
  record.parent = folder.empty() ? 0 : state_->store.ensureFolder(storageId, folder);
  record.name = name;
  // A format of 0 means one is chosen from the file name.
  record.format = file.format != 0 ? file.format : formatForName(name);
  record.readOnly = file.readOnly;
  record.archive = file.archive;
  // With a make function the bytes are produced later and madeSize stands for their size.
  // Otherwise the given data is stored now.
  if (file.make) {
    record.make = std::move(file.make);
    record.madeSize = file.madeSize;
  } else {
    record.data = std::make_shared<const Bytes>(std::move(file.data));
  }
  record.thumbnail = std::make_shared<const Bytes>(std::move(file.thumbnail));
  record.captureDate = file.captureDate;
  return state_->store.addObject(std::move(record));
}

std::optional<ObjectRecord> PtpCamera::object(std::uint32_t handle) const {
  std::lock_guard lock(mutex_);
  const ObjectRecord* found = state_->store.find(handle);
  // The caller gets its own record, while its data and thumbnail buffers stay shared through their
  // shared pointers.
  return found ? std::optional<ObjectRecord>(*found) : std::nullopt;
}

std::optional<ObjectRecord> PtpCamera::findObject(std::uint32_t storageId, const std::string& path) const {
  std::lock_guard lock(mutex_);
  const ObjectRecord* found = state_->store.findByPath(storageId, path);
  return found ? std::optional<ObjectRecord>(*found) : std::nullopt;
}

std::vector<ObjectRecord> PtpCamera::objects() const {
  std::lock_guard lock(mutex_);
  std::vector<ObjectRecord> out;
  for (const auto& [handle, object] : state_->store.all()) out.push_back(object);
  return out;
}

void PtpCamera::setAssociationType(std::uint32_t handle, std::uint16_t type) {
  std::lock_guard lock(mutex_);
  if (ObjectRecord* object = state_->store.find(handle)) object->associationType = type;
}

void PtpCamera::addChildLink(std::uint32_t folder, std::uint32_t child) {
  std::lock_guard lock(mutex_);
  // The child handle is not checked. childrenOf lists it after the real children, and the next
  // remove or clearStorage drops it if no object has that handle.
  if (ObjectRecord* object = state_->store.find(folder)) object->extraChildren.push_back(child);
}

std::optional<PropertyDesc> PtpCamera::property(std::uint16_t code) const {
  std::lock_guard lock(mutex_);
  auto it = state_->properties.find(code);
  if (it == state_->properties.end()) return std::nullopt;
  PropertyDesc desc = it->second;
  // Reports the running clock rather than the stored value.
  if (code == kPropClock) desc.current = std::int64_t(state_->currentClock());
  return desc;
}

void PtpCamera::setProperty(const PropertyDesc& desc) {
  std::lock_guard lock(mutex_);
  // Replaces the whole descriptor. An int64 clock value also resets the running clock.
  state_->properties[desc.code] = desc;
  if (desc.code == kPropClock) {
    if (const auto* seconds = std::get_if<std::int64_t>(&desc.current)) state_->setClock(std::uint32_t(*seconds));
  }
}

void PtpCamera::setPropertyValue(std::uint16_t code, const PropertyValue& value) {
  std::lock_guard lock(mutex_);
  if (PropertyDesc* desc = state_->property(code)) desc->current = value;
  // The running clock is set from an int64 value even when no clock descriptor is registered. The
  // value itself is stored only for a known code.
  if (code == kPropClock) {
    if (const auto* seconds = std::get_if<std::int64_t>(&value)) state_->setClock(std::uint32_t(*seconds));
  }
}

void PtpCamera::markPropertiesChanged(const std::vector<std::uint16_t>& codes) {
  std::lock_guard lock(mutex_);
  for (std::uint16_t code : codes) state_->markChanged(code);
}

std::uint32_t PtpCamera::clockSeconds() const {
  std::lock_guard lock(mutex_);
  return state_->currentClock();
}

Bytes PtpCamera::customizeItem(std::uint32_t wireId) const {
  std::lock_guard lock(mutex_);
  auto it = state_->customizeItems.find(wireId);
  // An unknown id gives empty bytes.
  return it == state_->customizeItems.end() ? Bytes() : it->second;
}

void PtpCamera::setCustomizeItem(std::uint32_t wireId, Bytes item) {
  std::lock_guard lock(mutex_);
  state_->customizeItems[wireId] = std::move(item);
}

void PtpCamera::raiseEvent(std::uint16_t code, std::vector<std::uint32_t> params) {
  std::lock_guard lock(mutex_);
  // Takes the same path as handler events: held for polling in polled mode, and otherwise sent on
  // the interrupt endpoint at once.
  sim::ptp::raiseEvent(*state_, code, params);
  flushInterruptEvents(*state_, link_);
}

std::size_t PtpCamera::pendingEvents() const {
  std::lock_guard lock(mutex_);
  // Counts only events held for polling, since interrupt events are flushed as they are raised.
  return state_->polledEvents.size();
}

void PtpCamera::setCaptureImages(Bytes thumbnail, Bytes fullView) {
  // The size is taken before the move. The image is kept in a shared pointer, and each call of the
  // maker returns a copy of it.
  const std::uint64_t bytes = fullView.size();
  setCaptureImages(std::move(thumbnail), bytes,
                   [fullView = std::make_shared<const Bytes>(std::move(fullView))] { return *fullView; });
}

void PtpCamera::setCaptureImages(Bytes thumbnail, std::uint64_t fullViewBytes, std::function<Bytes()> makeFullView) {
  std::lock_guard lock(mutex_);
  state_->capture.thumbnail = std::make_shared<const Bytes>(std::move(thumbnail));
  state_->capture.fullViewBytes = fullViewBytes;
  state_->capture.makeFullView = std::move(makeFullView);
}

void PtpCamera::refuseCaptures(std::optional<std::uint32_t> status) {
  std::lock_guard lock(mutex_);
  // nullopt lets captures through again.
  state_->capture.refusal = status;
}

void PtpCamera::setViewFinderFrames(std::vector<Bytes> frames) {
  std::lock_guard lock(mutex_);
  state_->capture.viewFinderFrames = std::move(frames);
  // Restarts the frame sequence at its first frame.
  state_->capture.nextFrame = 0;
}

bool PtpCamera::releaseControlActive() const {
  std::lock_guard lock(mutex_);
  return state_->releaseControl;
}

bool PtpCamera::viewFinderActive() const {
  std::lock_guard lock(mutex_);
  return state_->viewFinder;
}

bool PtpCamera::sessionOpen() const {
  std::lock_guard lock(mutex_);
  return state_->sessionOpen;
}

std::uint32_t PtpCamera::sessionId() const {
  std::lock_guard lock(mutex_);
  return state_->sessionId;
}

std::uint16_t PtpCamera::eventEmulateMode() const {
  std::lock_guard lock(mutex_);
  return state_->emulateMode();
}

void PtpCamera::addFault(const ContainerFault& fault) {
  std::lock_guard lock(mutex_);
  state_->faults.push_back(fault);
}

void PtpCamera::answerNextOperations(std::size_t n, std::uint16_t code) {
  std::lock_guard lock(mutex_);
  // The next n operations, known or not, fail with this code before the session check or handler
  // runs. A later call replaces the count.
  state_->forcedAnswers = n;
  state_->forcedCode = code;
}

void PtpCamera::stallEndpoint(std::uint8_t endpoint) {
  std::lock_guard lock(mutex_);
  link_.haltEndpoint(endpoint);
  // Halted on the link and recorded, so GetDeviceStatus lists it until the halt is cleared.
  state_->haltedEndpoints.insert(endpoint);
}

void PtpCamera::omitZeroLengthPackets(bool omit) {
  std::lock_guard lock(mutex_);
  state_->omitZeroLengthPackets = omit;
}

void PtpCamera::keepPartialUploads(bool keep) {
  std::lock_guard lock(mutex_);
  state_->keepsPartialUploads = keep;
}

void PtpCamera::clearFaults() {
  // Leaves halted endpoints and capture refusal as they are.
  std::lock_guard lock(mutex_);
  state_->faults.clear();
  state_->forcedAnswers = 0;
  state_->omitZeroLengthPackets = false;
  state_->keepsPartialUploads = false;
}

std::vector<ReceivedTransfer> PtpCamera::received() const {
  std::lock_guard lock(mutex_);
  return state_->record.received;
}

std::vector<Transaction> PtpCamera::transactions() const {
  std::lock_guard lock(mutex_);
  return state_->record.transactions;
}

std::vector<std::size_t> PtpCamera::bulkInReads() const {
  std::lock_guard lock(mutex_);
  return state_->record.bulkInReads;
}

std::vector<std::uint8_t> PtpCamera::abortedEndpoints() const {
  std::lock_guard lock(mutex_);
  return state_->record.abortedEndpoints;
}

bool PtpCamera::waitForTransactions(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Woken by the notifications after control requests, data writes and read starts, and returns
  // false on timeout. Transactions are only recorded while recording is on.
  return recorded_.wait_for(lock, timeout, [&] { return state_->record.transactions.size() >= count; });
}

void PtpCamera::clearReceived() {
  std::lock_guard lock(mutex_);
  // Empties every list but keeps the recording flag.
  state_->record = Record{state_->record.on, {}, {}, {}, {}};
}

void PtpCamera::setRecording(bool on) {
  std::lock_guard lock(mutex_);
  // Turning recording off stops new entries but keeps those already recorded.
  state_->record.on = on;
}

}  // namespace sim::ptp
