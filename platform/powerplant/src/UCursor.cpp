/*
 * Tracks the chosen cursor as an atomic value that starts as the arrow; setting it only stores the
 * choice.
 */
#include "UCursor.h"

#include <atomic>

namespace UCursor {
namespace {

std::atomic<ECursor> sCursor{ECursor::Arrow};

}  // namespace

void InitTheCursor() { Set(ECursor::Arrow); }
void Set(ECursor cursor) { sCursor.store(cursor); }
ECursor Current() { return sCursor.load(); }

}  // namespace UCursor
