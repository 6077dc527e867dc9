// The host's side in the PTP link's tests: its notification procedure,
// which records every notification (event, data) and answers `answer`, and
// its reading of a released image in blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "remote/RemoteAPI.h"
#include "usb/CompactTransport.h"

namespace camlink::test {

struct Notification {
  UInt32 event;
  std::vector<UInt8> data;

  // The data's 32-bit word at `index`.
  UInt32 word(size_t index) const {
    UInt32 w = 0;
    if (data.size() >= (index + 1) * 4) std::memcpy(&w, data.data() + index * 4, 4);
    return w;
  }
};

class NotificationRecorder {
 public:
  // Registers the recorder (the library's start clears any registration).
  void start() {
    current_ = this;
    SetNotificationCallBack(&record, 0);
  }
  ~NotificationRecorder() {
    NBKIT_SetUnregisterNotificationCallBack(&record, 0);
    current_ = nullptr;
  }

  std::vector<Notification> notes;
  SInt32 answer = 0;

  // The events in order.
  std::vector<UInt32> events() const {
    std::vector<UInt32> out;
    for (const Notification& n : notes) out.push_back(n.event);
    return out;
  }

 private:
  static void* record(void* param) {
    auto* p = static_cast<NotificationParam_X*>(param);
    const auto* bytes = static_cast<const UInt8*>(p->eventData);
    current_->notes.push_back(
        {p->theEvent, bytes ? std::vector<UInt8>(bytes, bytes + p->eventDataSize) : std::vector<UInt8>()});
    return reinterpret_cast<void*>(intptr_t(current_->answer));
  }

  static inline NotificationRecorder* current_ = nullptr;
};

// Reads a released image through the remote-API layer in blocks of 0x8000
// bytes, as the host does, until its total has arrived or a block is empty.
inline std::vector<UInt8> ReadReleasedImage(UInt32 kind, UInt32 handle) {
  constexpr SInt32 kBlock = 0x8000;
  std::vector<UInt8> image;
  SInt32 total = 0, offset = 0;
  do {
    std::vector<UInt8> block(kBlock);
    SInt32 size = kBlock;
    EXPECT_EQ(APITransferReleasedData(kind, handle, block.data(), &size, &total, &offset), 0);
    if (size <= 0) break;
    image.insert(image.end(), block.begin(), block.begin() + size);
  } while (SInt32(image.size()) < total);
  return image;
}

}  // namespace camlink::test
