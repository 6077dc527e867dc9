/*
 * Queues the services reported for one notification and hands them out through the iterator;
 * report posts the callback only while armed, and next arms it again once the queue runs dry, so
 * the caller gets one callback per walk rather than one per service.
 */
#include "MatchingNotification.h"

namespace platform::usb {

MatchingNotification::MatchingNotification(NotificationKind kind, MatchingCriteria criteria,
                                           std::weak_ptr<RunLoopMailbox> mailbox, IOServiceMatchingCallback callback,
                                           void* refCon)
    : kind_(kind), criteria_(std::move(criteria)), mailbox_(std::move(mailbox)), callback_(callback), refCon_(refCon) {}

void MatchingNotification::report(std::shared_ptr<RegistryEntry> entry) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(entry));
  if (!armed_ || !callback_) return;
  std::shared_ptr<RunLoopMailbox> mailbox = mailbox_.lock();
  if (!mailbox) return;
  armed_ = false;
  // The caller may release the iterator before the loop runs: then nothing is called.
  mailbox->post([weak = weak_from_this()] {
    if (std::shared_ptr<MatchingNotification> self = weak.lock()) self->callback_(self->refCon_, self->name_);
  });
}

std::shared_ptr<IOObject> MatchingNotification::next() {
  std::lock_guard lock(mutex_);
  // An empty queue ends the walk and arms the callback, so the next report posts it.
  if (pending_.empty()) {
    armed_ = true;
    return nullptr;
  }
  std::shared_ptr<IOObject> entry = std::move(pending_.front());
  pending_.pop_front();
  return entry;
}

}  // namespace platform::usb
