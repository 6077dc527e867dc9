#include "LBroadcaster.h"

#include <algorithm>

#include "LListener.h"

namespace {

template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

}  // namespace

LBroadcaster::~LBroadcaster() {
  BroadcastMessage(msg_BroadcasterDied, this);
  for (LListener* listener : mListeners) Erase(listener->mBroadcasters, static_cast<const LBroadcaster*>(this));
}

void LBroadcaster::AddListener(LListener* listener) {
  if (listener == nullptr || HasListener(listener)) return;
  mListeners.push_back(listener);
  listener->mBroadcasters.push_back(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
  if (!HasListener(listener)) return;
  Erase(mListeners, static_cast<const LListener*>(listener));
  Erase(listener->mBroadcasters, static_cast<const LBroadcaster*>(this));
}

bool LBroadcaster::HasListener(const LListener* listener) const {
  return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

// A listener may remove itself or others, or be deleted, while it hears the
// message: each one is asked for only while it is still a listener.
void LBroadcaster::BroadcastMessage(MessageT message, void* ioParam) {
  if (!mBroadcasting) return;
  for (LListener* listener : std::vector<LListener*>(mListeners)) {
    if (HasListener(listener) && listener->IsListening()) listener->ListenToMessage(message, ioParam);
  }
}
