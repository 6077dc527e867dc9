/*
 * Detaches a listener, when it is destroyed, from every broadcaster it is recorded with.
 */
#include "LListener.h"

#include <algorithm>

#include "LBroadcaster.h"

// The loop ends only if each RemoveListener call takes that broadcaster off mBroadcasters.
LListener::~LListener() {
  while (!mBroadcasters.empty()) mBroadcasters.back()->RemoveListener(this);
}

bool LListener::HasBroadcaster(const LBroadcaster* broadcaster) const {
  return std::find(mBroadcasters.begin(), mBroadcasters.end(), broadcaster) != mBroadcasters.end();
}
