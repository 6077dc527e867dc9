// One request for notifications (first match or termination): the services it
// has yet to report, and the callback armed once the caller has walked them
// all. Its iterator number is the one handed to the caller.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "IOKit/IOKitLib.h"
#include "Iterator.h"
#include "MatchingCriteria.h"
#include "RegistryEntry.h"
#include "RunLoopMailbox.h"

namespace platform::usb {

enum class NotificationKind { firstMatch, terminated };

class MatchingNotification final : public Iterator, public std::enable_shared_from_this<MatchingNotification> {
 public:
  MatchingNotification(NotificationKind kind, MatchingCriteria criteria, std::weak_ptr<RunLoopMailbox> mailbox,
                       IOServiceMatchingCallback callback, void* refCon);

  NotificationKind kind() const { return kind_; }
  bool wants(const RegistryEntry& entry) const { return criteria_.matches(entry); }
  // The number the caller holds; set once when the notification is made.
  void setName(io_iterator_t name) { name_ = name; }

  // A service to report; when the callback is armed it is queued on the
  // port's run loop, and disarmed until the caller walks to the end again.
  void report(std::shared_ptr<RegistryEntry> entry);

  std::shared_ptr<IOObject> next() override;
  // Reports nothing twice: a walk goes on from where it is.
  void reset() override {}

 private:
  const NotificationKind kind_;
  const MatchingCriteria criteria_;
  const std::weak_ptr<RunLoopMailbox> mailbox_;
  const IOServiceMatchingCallback callback_;
  void* const refCon_;
  io_iterator_t name_ = 0;

  std::mutex mutex_;
  std::deque<std::shared_ptr<RegistryEntry>> pending_;  // guarded by mutex_
  bool armed_ = false;                                  // guarded by mutex_
};

}  // namespace platform::usb
