/*
 * Heap set-up only checks its argument: a negative moreMasters throws paramErr.
 */
#include "UMemoryMgr.h"

#include "LException.h"
#include "MacErrors.h"

void InitializeHeap(SInt16 moreMasters) {
  if (moreMasters < 0) Throw_(paramErr);
}
