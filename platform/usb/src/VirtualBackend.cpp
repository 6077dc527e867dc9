/*
 * Keeps the devices plugged into the virtual bus and routes each transfer to its AttachedDevice.
 * plug checks the descriptor, takes a free port and address under stateMutex_, links the
 * attachment and tells the listener. unplug removes it, detaches it and tells the listener, all
 * under eventMutex_, and notifies the device only after releasing that mutex. Each change to
 * plugged_ moves generation_, which lets find reuse a per-thread look-up without locking.
 * Transfers, aborts and abort marks all look their device up by DeviceId through find.
 */
#include "VirtualBackend.h"

#include <algorithm>

#include "DescriptorEncoding.h"

namespace platform::usb {

namespace {

constexpr std::uint8_t kMaxUsbAddress = 127;
// Bus 1 on port 3 gives the location 0x01300000.
constexpr unsigned kPortShiftBits = 20;  // the port is the location's first nibble below the bus number
constexpr unsigned kBusShiftBits = 24;

}  // namespace

VirtualBackend& VirtualBackend::instance() {
  static VirtualBackend backend;
  return backend;
}

unsigned VirtualBackend::freePort(unsigned wanted) const {
  auto taken = [this](unsigned port) {
    return std::any_of(plugged_.begin(), plugged_.end(), [port](const Plugged& p) { return p.port == port; });
  };
  // A requested port is used only when it is in range and free; a taken port returns 0 rather than
  // falling back to another.
  if (wanted != 0) return wanted <= VirtualBus::kPortCount && !taken(wanted) ? wanted : 0;
  for (unsigned port = 1; port <= VirtualBus::kPortCount; ++port)
    if (!taken(port)) return port;
  return 0;
}

std::uint8_t VirtualBackend::freeAddress() const {
  // Address 0 is never handed out; 0 comes back when all 127 addresses are in use.
  for (std::uint8_t address = 1; address <= kMaxUsbAddress; ++address) {
    bool taken = std::any_of(plugged_.begin(), plugged_.end(),
                             [address](const Plugged& p) { return p.device->info().address == address; });
    if (!taken) return address;
  }
  return 0;
}

std::uint32_t VirtualBackend::plug(std::shared_ptr<VirtualDevice> device, const std::shared_ptr<DeviceLink>& link,
                                   unsigned port) {
  if (!device || !isEncodable(device->descriptor())) return 0;
  std::lock_guard events(eventMutex_);
  // A link already on the bus refuses a second plug.
  if (link->attached()) return 0;
  std::shared_ptr<AttachedDevice> attached;
  {
    std::lock_guard state(stateMutex_);
    port = freePort(port);
    std::uint8_t address = freeAddress();
    if (port == 0 || address == 0) return 0;
    // nextId_ moves only when a plug succeeds, so one run never hands out the same id twice.
    DeviceInfo info{nextId_++, kBusNumber, address,
                    std::uint32_t(kBusNumber) << kBusShiftBits | std::uint32_t(port) << kPortShiftBits,
                    device->descriptor()};
    attached = std::make_shared<AttachedDevice>(std::move(info), std::move(device));
    plugged_.push_back(Plugged{attached, link, port});
    generation_.fetch_add(1, std::memory_order_release);
  }
  link->attach(attached);
  if (listener_) listener_->deviceArrived(attached->info());
  return attached->info().locationId;
}

bool VirtualBackend::unplug(DeviceLink& link) {
  std::shared_ptr<AttachedDevice> attached;
  {
    std::lock_guard events(eventMutex_);
    attached = link.attached();
    // Unplugging a link that is not plugged returns false and changes nothing.
    if (!attached) return false;
    {
      std::lock_guard state(stateMutex_);
      std::erase_if(plugged_, [&attached](const Plugged& p) { return p.device == attached; });
      generation_.fetch_add(1, std::memory_order_release);
    }
    link.detach();
    attached->detach();
    if (listener_) listener_->deviceLeft(attached->info().id);
  }
  // The local shared_ptr keeps the device alive here, after plugged_ and the link have dropped it.
  attached->device().unplugged();
  return true;
}

void VirtualBackend::unplugAll() {
  std::vector<std::shared_ptr<DeviceLink>> links;
  {
    std::lock_guard state(stateMutex_);
    // Copies the links, then unplugs each one with stateMutex_ released, because unplug takes
    // eventMutex_ before stateMutex_.
    for (const Plugged& p : plugged_) links.push_back(p.link);
  }
  for (const auto& link : links) unplug(*link);
}

std::size_t VirtualBackend::pluggedCount() const {
  std::lock_guard state(stateMutex_);
  return plugged_.size();
}

void VirtualBackend::listen(BusListener* listener) {
  std::lock_guard events(eventMutex_);
  listener_ = listener;
  if (!listener_) return;
  std::vector<std::shared_ptr<AttachedDevice>> present;
  {
    std::lock_guard state(stateMutex_);
    for (const Plugged& p : plugged_) present.push_back(p.device);
  }
  // Replays devices already present in arrival order, so a late listener sees the same arrivals as
  // one present from the start.
  for (const auto& device : present) listener_->deviceArrived(device->info());
}

// Every transfer looks its device up: the calling thread keeps its last
// answer, and only after a plug or unplug takes the mutex to look again.
std::shared_ptr<AttachedDevice> VirtualBackend::find(DeviceId id) const {
  struct LastLookUp {
    DeviceId id = 0;
    std::uint64_t generation = 0;
    std::weak_ptr<AttachedDevice> device;  // empty when there was none
  };
  thread_local LastLookUp last;
  // A hit needs the same id and an unchanged generation. The cached pointer may be empty or
  // expired, and lock then yields null.
  if (last.id == id && last.generation == generation_.load(std::memory_order_acquire)) return last.device.lock();

  std::lock_guard state(stateMutex_);
  auto found =
      std::find_if(plugged_.begin(), plugged_.end(), [id](const Plugged& p) { return p.device->info().id == id; });
  std::shared_ptr<AttachedDevice> device = found == plugged_.end() ? nullptr : found->device;
  // The relaxed load is enough here because the generation only moves under stateMutex_, which
  // this look-up holds.
  last = LastLookUp{id, generation_.load(std::memory_order_relaxed), device};
  return device;
}

TransferResult VirtualBackend::control(DeviceId id, const SetupPacket& setup, std::span<std::uint8_t> data,
                                       Timeouts timeouts) {
  std::shared_ptr<AttachedDevice> device = find(id);
  if (!device) return {TransferStatus::noDevice, 0};
  return device->control(setup, data, timeouts);
}

TransferResult VirtualBackend::transfer(DeviceId id, std::uint8_t endpoint, std::span<std::uint8_t> data,
                                        Timeouts timeouts, std::optional<AbortMark> since) {
  std::shared_ptr<AttachedDevice> device = find(id);
  // A transfer with a mark was under way since the mark was taken.
  if (!device) return {since ? TransferStatus::notResponding : TransferStatus::noDevice, 0};
  return device->transfer(endpoint, data, timeouts, since);
}

void VirtualBackend::abort(DeviceId id, std::uint8_t endpoint) {
  if (std::shared_ptr<AttachedDevice> device = find(id)) device->abort(endpoint);
}

AbortMark VirtualBackend::abortMark(DeviceId id, std::uint8_t endpoint) {
  std::shared_ptr<AttachedDevice> device = find(id);
  // An unknown device gives mark 0.
  return device ? device->abortMark(endpoint) : 0;
}

}  // namespace platform::usb
