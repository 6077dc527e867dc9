// A broadcaster tells each of its listeners every message it sends.
// Listeners may be added and removed, or deleted, while a message is sent.
#pragma once

#include <vector>

#include "PowerPlantTypes.h"

class LListener;

class LBroadcaster {
 public:
  LBroadcaster() = default;
  LBroadcaster(const LBroadcaster&) = delete;
  LBroadcaster& operator=(const LBroadcaster&) = delete;
  // Tells the listeners msg_BroadcasterDied and lets go of them.
  virtual ~LBroadcaster();

  void AddListener(LListener* listener);
  void RemoveListener(LListener* listener);
  bool HasListener(const LListener* listener) const;
  const std::vector<LListener*>& GetListeners() const { return mListeners; }

  void StartBroadcasting() { mBroadcasting = true; }
  void StopBroadcasting() { mBroadcasting = false; }
  bool IsBroadcasting() const { return mBroadcasting; }

  virtual void BroadcastMessage(MessageT message, void* ioParam = nullptr);

 private:
  friend class LListener;
  std::vector<LListener*> mListeners;
  bool mBroadcasting = true;
};
