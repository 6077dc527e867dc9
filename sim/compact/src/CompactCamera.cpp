/*
 * Wraps a CameraSession behind two mutexes. stateMutex_ guards the session and its camera state.
 * sendMutex_ orders what goes onto the link: a control or data-out exchange holds it while the
 * session runs under stateMutex_, and then while the gathered LinkActions are performed on the
 * link after stateMutex_ is released. Fault, settings, card and inspection calls take only
 * stateMutex_, and either change the session's state or copy it out. readRecorded_ wakes
 * waitForBulkInReads whenever a read is recorded.
 */
#include "sim/compact/CompactCamera.h"

#include <algorithm>
#include <stdexcept>

#include "CameraSession.h"

namespace sim::compact {

// The session's camera state keeps a reference to model_, so model_ must outlive session_ and must
// not be replaced. The model is validated before the session is built from it.
CompactCamera::CompactCamera(CameraModel model, CameraLink& link) : model_(std::move(model)), link_(link) {
  validateModel(model_);
  session_ = std::make_unique<CameraSession>(model_);
}

CompactCamera::~CompactCamera() = default;

template <class Step>
platform::usb::Reply CompactCamera::exchange(Step step) {
  // Held across both the step and performOn, so the replies and queued data of one exchange reach
  // the link before those of the next. stateMutex_ is released first, so the session's state is
  // not locked while the link acts.
  std::lock_guard sending(sendMutex_);
  LinkActions actions;
  platform::usb::Reply reply;
  {
    std::lock_guard guard(stateMutex_);
    reply = step(*session_, actions);
  }
  actions.performOn(link_);
  return reply;
}

platform::usb::Reply CompactCamera::control(const platform::usb::SetupPacket& setup,
                                            std::span<const std::uint8_t> outData) {
  return exchange(
      [&](CameraSession& session, LinkActions& actions) { return session.control(setup, outData, actions); });
}

platform::usb::Reply CompactCamera::dataOut(std::uint8_t endpoint, std::span<const std::uint8_t> data) {
  return exchange(
      [&](CameraSession& session, LinkActions& actions) { return session.dataOut(endpoint, data, actions); });
}

void CompactCamera::disconnected() {
  std::lock_guard guard(stateMutex_);
  // Only session state changes and nothing goes onto the link, so sendMutex_ is not taken.
  session_->fallAsleep();
}

void CompactCamera::readStarted(std::uint8_t endpoint, std::size_t length) {
  LinkActions actions;
  {
    std::lock_guard guard(stateMutex_);
    session_->readStarted(endpoint, length, actions);
    // Notified while still holding the lock after the session has handled the read, so a waiter in
    // waitForBulkInReads rechecks the count.
    readRecorded_.notify_all();
  }
  // Actions, such as those of an unplugOnRead fault, are performed after the state lock is
  // released; unlike exchange, sendMutex_ is not held here.
  actions.performOn(link_);
}

void CompactCamera::transfersAborted(std::uint8_t endpoint) {
  std::lock_guard guard(stateMutex_);
  session_->transfersAborted(endpoint);
}

bool CompactCamera::raiseEvent(std::uint32_t messageId, std::span<const std::uint8_t> data) {
  // When interruptRecord gives nothing, nothing is queued and the call returns false. The record
  // goes straight to the interrupt-in endpoint under sendMutex_ alone, without touching session
  // state.
  std::optional<std::vector<std::uint8_t>> record = interruptRecord(messageId, data);
  if (!record) return false;
  std::lock_guard sending(sendMutex_);
  link_.queueIn(kInterruptInEndpoint, std::move(*record), 0);
  return true;
}

void CompactCamera::refuseWakeUp(std::uint8_t answer) {
  std::lock_guard guard(stateMutex_);
  session_->faults().refuseWakeUp(answer);
}

void CompactCamera::delayWakeUp(platform::clock::Nanoseconds duration) {
  std::lock_guard guard(stateMutex_);
  session_->faults().delayWakeUp(duration);
}

void CompactCamera::failNextControlRequests(unsigned count, platform::usb::Response failure) {
  // Checked before locking: ack is not a failure, so passing it throws and no fault is armed.
  if (failure == platform::usb::Response::ack) throw std::invalid_argument("a failure is a stall or no answer");
  std::lock_guard guard(stateMutex_);
  session_->faults().failControlRequests(count, failure);
}

void CompactCamera::stallEndpoint(std::uint8_t endpoint) {
  // Under sendMutex_, so the halt is ordered against the data an exchange queues.
  std::lock_guard sending(sendMutex_);
  link_.haltEndpoint(endpoint);
}

void CompactCamera::addReplyFault(const ReplyFault& fault) {
  std::lock_guard guard(stateMutex_);
  session_->faults().addReplyFault(fault);
}

void CompactCamera::faultReplyTo(std::uint32_t messageId, const ReplyFault& fault) {
  std::lock_guard guard(stateMutex_);
  // Kept by message ID on the camera state, not in the session's FaultPlan; clearFaults empties
  // both.
  session_->camera().commandFaults.add(messageId, fault);
}

void CompactCamera::clearFaults() {
  std::lock_guard guard(stateMutex_);
  session_->faults().clear();
  // Reassigning default-constructed objects drops every armed develop-parameter, release-control
  // and per-command fault.
  session_->camera().developFaults = {};
  session_->camera().releaseFaults = {};
  session_->camera().commandFaults = {};
}

CameraSettings CompactCamera::settings() const {
  std::lock_guard guard(stateMutex_);
  return session_->camera().settings;
}

void CompactCamera::setSettings(const CameraSettings& settings) {
  // Checked before anything changes: a name longer than its field throws, and the settings stay as
  // they were.
  if (settings.ownerName.size() > kOwnerNameFieldBytes) throw std::invalid_argument("owner name too long");
  std::lock_guard guard(stateMutex_);
  session_->camera().settings = settings;
}

void CompactCamera::insertCard(MemoryCard card) {
  std::lock_guard guard(stateMutex_);
  CameraState& camera = session_->camera();
  // A card whose drive matches one already present replaces it in its slot; otherwise it is
  // appended after the others.
  if (MemoryCard* slot = camera.findCard(card.driveName())) {
    *slot = std::move(card);
  } else {
    camera.cards.push_back(std::move(card));
  }
}

bool CompactCamera::removeCard(std::string_view driveName) {
  std::lock_guard guard(stateMutex_);
  std::vector<MemoryCard>& cards = session_->camera().cards;
  // remove_if followed by erase drops every card with that drive, even if several match, and keeps
  // the order of the rest.
  auto gone = std::remove_if(cards.begin(), cards.end(),
                             [&](const MemoryCard& card) { return sameDrive(card.driveName(), driveName); });
  bool removed = gone != cards.end();
  cards.erase(gone, cards.end());
  return removed;
}

std::optional<MemoryCard> CompactCamera::card(std::string_view driveName) const {
  std::lock_guard guard(stateMutex_);
  const MemoryCard* card = session_->camera().findCard(driveName);
  // Returns a copy, so the caller holds no pointer into state that stateMutex_ guards.
  return card ? std::optional(*card) : std::nullopt;
}

SessionState CompactCamera::sessionState() const {
  std::lock_guard guard(stateMutex_);
  return session_->state();
}

unsigned CompactCamera::keepAliveCount() const {
  std::lock_guard guard(stateMutex_);
  return session_->camera().keepAliveCount;
}

CommandInProgress CompactCamera::commandInProgress() const {
  std::lock_guard guard(stateMutex_);
  return session_->commandInProgress();
}

std::vector<ReceivedTransfer> CompactCamera::received() const {
  std::lock_guard guard(stateMutex_);
  return session_->received();
}

std::vector<std::size_t> CompactCamera::bulkInReads() const {
  std::lock_guard guard(stateMutex_);
  return session_->bulkInReads();
}

bool CompactCamera::waitForBulkInReads(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(stateMutex_);
  // wait_for releases stateMutex_ while it waits, and the predicate guards against spurious
  // wakeups. The result is false when the timeout passes before count reads have been recorded.
  return readRecorded_.wait_for(lock, timeout, [&] { return session_->bulkInReads().size() >= count; });
}

std::vector<std::uint8_t> CompactCamera::abortedEndpoints() const {
  std::lock_guard guard(stateMutex_);
  return session_->abortedEndpoints();
}

void CompactCamera::clearReceived() {
  std::lock_guard guard(stateMutex_);
  // All three logs are cleared together under one lock.
  session_->received().clear();
  session_->bulkInReads().clear();
  session_->abortedEndpoints().clear();
}

void CompactCamera::setRecording(bool on) {
  std::lock_guard guard(stateMutex_);
  session_->setRecording(on);
}

}  // namespace sim::compact
