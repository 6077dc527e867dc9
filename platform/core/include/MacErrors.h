// Status codes of the platform's services.
#pragma once

#include "MacTypes.h"

// Every status code here is negative; success is noErr (0) from MacTypes.h.
enum : OSErr {
  // The Memory Manager stores these in the calling thread's MemError(): paramErr for a negative
  // size, memFullErr when memory cannot be had (the result is then nullptr), nilHandleErr for a
  // null handle.
  paramErr = -50,
  memFullErr = -108,
  nilHandleErr = -109,
  memWZErr = -111,
  memLockedErr = -117,

  // File Manager
  dirFulErr = -33,
  dskFulErr = -34,
  nsvErr = -35,
  ioErr = -36,
  bdNamErr = -37,
  fnOpnErr = -38,
  eofErr = -39,
  posErr = -40,
  tmfoErr = -42,
  fnfErr = -43,
  wPrErr = -44,
  fLckdErr = -45,
  vLckdErr = -46,
  fBsyErr = -47,
  dupFNErr = -48,
  opWrErr = -49,
  rfNumErr = -51,
  permErr = -54,
  wrPermErr = -61,
  dirNFErr = -120,
  afpAccessDenied = -5000,

  // Resource Manager
  resNotFound = -192,
  resFNotFound = -193,
  addResFailed = -194,
  rmvResFailed = -196,
  resAttrErr = -198,
  mapReadErr = -199,

  // Multiprocessing Services
  kMPInsufficientResourcesErr = -29450,
  kMPTimeoutErr = -29290,
  kMPTaskCreatedErr = -29291,
  kMPTaskBlockedErr = -29292,
  kMPTaskStoppedErr = -29293,
  kMPDeletedErr = -29295,
  kMPInvalidIDErr = -29298,

};
