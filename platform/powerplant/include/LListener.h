// A listener hears the messages of the broadcasters it was added to.
#pragma once

#include <vector>

#include "PowerPlantTypes.h"

class LBroadcaster;

class LListener {
 public:
  LListener() = default;
  LListener(const LListener&) = delete;
  LListener& operator=(const LListener&) = delete;
  // Leaves every broadcaster.
  virtual ~LListener();

  virtual void ListenToMessage(MessageT message, void* ioParam) = 0;

  bool HasBroadcaster(const LBroadcaster* broadcaster) const;
  void StartListening() { mListening = true; }
  void StopListening() { mListening = false; }
  bool IsListening() const { return mListening; }

 private:
  friend class LBroadcaster;
  std::vector<LBroadcaster*> mBroadcasters;
  bool mListening = true;
};
