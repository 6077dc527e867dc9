// The port descriptor the host and the library exchange: which kind of port
// a camera is on and the port's details. It has the frame of a driver's
// dsPORTDescrip (DriverRecords.h), whose descriptors the library copies whole
// into it. Host byte order, packed on 2-byte boundaries.
#pragma once

#include <cstddef>

#include "DriverRecords.h"
#include "MacTypes.h"

namespace camlink {

// The `type` word: the dsPortType values of DriverRecords.h.

#pragma pack(push, 2)
struct qlPortDescripUSB {
  UInt32 modelID;  // location address << 16 | USB product ID (a compact camera)
  char szLaunchedDeviceName[76];
};
struct qlPortDescripSrtPort {
  char modelName[32];
  char szInternalDeviceName[48];
};
union qlPortDescripUnion {
  dsPortDescripSerial serial;
  dsPortDescripParallel parallel;
  qlPortDescripUSB usb;
  qlPortDescripUSB ieee1394;
  dsPortDescripRsrvd rsrvd;
  qlPortDescripSrtPort srtPort;
};
struct qlPortDescrip {
  UInt16 type;
  char name[32];  // zero-terminated
  qlPortDescripUnion u;
};
#pragma pack(pop)

static_assert(sizeof(qlPortDescripUnion) == 80);
static_assert(sizeof(qlPortDescrip) == 114);
static_assert(sizeof(qlPortDescrip) == sizeof(dsPORTDescrip));
static_assert(offsetof(qlPortDescrip, u) == offsetof(dsPORTDescrip, u));

}  // namespace camlink
