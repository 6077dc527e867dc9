// What an IONotificationPortRef points to: the mailbox through which the
// port's notifications reach the run loop its source was added to.
#pragma once

#include <memory>

#include "RunLoopMailbox.h"

struct IONotificationPort {
  // Notifications hold it weakly: once the port is destroyed they post nothing.
  std::shared_ptr<platform::usb::RunLoopMailbox> mailbox = std::make_shared<platform::usb::RunLoopMailbox>();
};
