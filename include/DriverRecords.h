// The records that travel through the reflex drivers' function tables
// (DriverTables.h): port descriptors, the model descriptor, volume lists,
// folder arguments, the setting tags and the records passed by size. The
// library, the emulated drivers and the settings plug-ins share them. Host
// byte order, packed on 2-byte boundaries as the drivers lay them out.
#pragma once

#include <cstddef>

#include "MacTypes.h"

namespace camlink {

typedef UInt32 dsERRORCODE;
constexpr dsERRORCODE kDsNoErr = 0;
// What a forwarder answers for an operation the driver does not offer.
constexpr dsERRORCODE kDsNotOffered = 7;
// What a forwarder answers when its link has no table.
constexpr dsERRORCODE kDsNoTable = 3;

// The camera object a table driver makes when a port is opened; opaque.
typedef void* dsCamObj;
// The `port` argument of getCameraPort and getOpenCameraPort; opaque.
typedef void* tPORT_DESCRIPTOR;
typedef UInt32 dsCAMERA_MODEL_ID;

#pragma pack(push, 2)

// ---- Port descriptors: how a driver lists a camera and how one is opened.
enum : UInt16 {
  kDsPortTypeSerial = 1,
  kDsPortTypeCompactUSB = 3,
  kDsPortTypeFireWire = 4,      // fwcamdrv
  kDsPortTypeReflexUSB = 5,     // usbcamdrv
  kDsPortTypeFireWireR240 = 6,  // fwcamdrvp
};

typedef UInt16 dsPortType;
typedef char dsPORT_NAME_STR[32];

struct dsPortDescripSerial {
  UInt8 address;
  UInt8 databits;
  UInt8 stopbits;
  UInt8 parity;
  UInt8 flowControl;
  UInt8 pad;
  UInt32 baudrate;
};
struct dsPortDescripParallel {
  UInt16 address;
};
struct dsPortDescripUSB {
  UInt32 modelID;
  char szLaunchedDeviceName[76];
};
struct dsPortDescripIEEE1394 {
  UInt32 modelID;
  char szLaunchedDeviceName[40];
  char szDeviceModelName[36];
};
struct dsPortDescripRsrvd {
  char info[80];
};
union dsPortDescripUnion {
  dsPortDescripSerial serial;
  dsPortDescripParallel parallel;
  dsPortDescripUSB usb;
  dsPortDescripIEEE1394 ieee1394;
  dsPortDescripRsrvd rsrvd;
};
struct dsPORTDescrip {
  dsPortType type;
  dsPORT_NAME_STR name;  // zero-terminated
  dsPortDescripUnion u;
};

// ---- The model descriptor of getModelDescrip.
typedef char dsMODEL_NAME_STR[32];
struct dsMODEL_DESCRIPTOR {
  dsCAMERA_MODEL_ID ModelID;
  dsMODEL_NAME_STR NameStr;  // zero-terminated
};

// ---- Volumes of getVols: a count, then entries packed back to back, each
// its 12 fixed bytes, the name and its terminating zero (the next entry
// starts right after the zero). The declared entry holds a one-character
// name; a real entry is as long as its name, so entries after the first lie
// on any byte and are read and written with memcpy.
typedef UInt16 dsVOLUME_HW_TYPE;
typedef UInt16 dsREMOVABLE_FLAG;
struct dsVOLUME_INFO {
  dsVOLUME_HW_TYPE VolumeHWType;
  dsREMOVABLE_FLAG IsRemovableFlag;
  UInt32 dwTotalSpace;
  UInt32 dwFreeSpace;
  char cNameStr[2];
};
struct dsVOLUME_DATA {
  UInt32 dwNumVolumes;
  dsVOLUME_INFO sVolumeInfo;  // the first entry; the others follow packed
};
constexpr std::size_t kDsVolumeEntryFixedBytes = 12;
constexpr std::size_t kDsVolumeDataHeadBytes = 4;
// The bytes one volume entry takes in a volume list.
constexpr std::size_t dsVolumeEntryBytes(std::size_t nameLength) { return kDsVolumeEntryFixedBytes + nameLength + 1; }
// The room the library gives getVols: two entries.
constexpr UInt16 kDsVolumeRoom = 2;

// ---- The argument of getDir: a depth, then the zero-terminated folder path
// from byte 1 (as long as the path).
struct dsDIR_SUBTREE {
  UInt8 byDepth;
  char cPathNameStr[1];
};
constexpr std::size_t kDsDirSubtreePathOffset = 1;

// A DCF folder name: eight characters and the terminating zero.
typedef char dsDCFDIR_NAME_STR[9];

#pragma pack(pop)

static_assert(sizeof(dsPortDescripSerial) == 10);
static_assert(sizeof(dsPortDescripUnion) == 80);
static_assert(sizeof(dsPORTDescrip) == 114);
static_assert(offsetof(dsPORTDescrip, name) == 2);
static_assert(offsetof(dsPORTDescrip, u) == 34);
static_assert(offsetof(dsPortDescripIEEE1394, szLaunchedDeviceName) == 4);
static_assert(offsetof(dsPortDescripIEEE1394, szDeviceModelName) == 44);
static_assert(sizeof(dsMODEL_DESCRIPTOR) == 36);
static_assert(offsetof(dsMODEL_DESCRIPTOR, NameStr) == 4);
static_assert(sizeof(dsVOLUME_INFO) == 14);
static_assert(offsetof(dsVOLUME_INFO, cNameStr) == kDsVolumeEntryFixedBytes);
static_assert(offsetof(dsVOLUME_DATA, sVolumeInfo) == kDsVolumeDataHeadBytes);
static_assert(offsetof(dsDIR_SUBTREE, cPathNameStr) == kDsDirSubtreePathOffset);
static_assert(sizeof(dsDCFDIR_NAME_STR) == 9);

// ---- Setting tags of readSetting and writeSetting.
enum : UInt32 {
  kSettingTagBuzzer = 1,
  kSettingTagOwnerName = 2,  // zero-terminated text
  kSettingTagDateTime = 3,   // u32 local seconds since 1970-01-01
  kSettingTagFileNamePrefix = 4,
  kSettingTagFirmwareVersion = 5,   // zero-terminated text
  kSettingTagBatteryStatus = 6,     // u32, read only
  kSettingTagRemoteAPIVersion = 7,  // u32
  kSettingTagBodyID = 8,            // u32
  kSettingTagFunctionInfo = 9,
  kSettingTagDriverFunctionInfo = 25,  // FUNCTION_INFO
};
// The sizes the library's buffers for driver reads always have.
constexpr std::size_t kDsFunctionInfoBytes = 832;
constexpr std::size_t kDsFirmwareVersionBytes = 8;

// ---- Records passed by size (the library passes size and address through
// unchanged; the caller presets the leading selector word before a read).
struct dsDEVELOP_PARAM_SETTING {
  UInt32 setNumber;  // 1 to 3
  UInt32 bValid;
  UInt32 toneCurve;
  UInt32 intensity;
  UInt32 edgeFrequency;
  UInt32 normal;
  UInt32 fine;
};
struct tagDS_DEVELOP_R230 {
  SInt32 setNumber;
  SInt32 valid;
  SInt32 toneCurve;
  SInt32 firstLevel;
  SInt32 reserved[3];
  SInt32 secondLevel;
};
struct tagDS_DEV_LUTPOINT {
  UInt16 point[4][2];  // four (x, y) control points
};
struct tagDS_DEV_GAMMA_LUT_R210 {
  UInt32 tableNumber;
  UInt32 bValid;
  tagDS_DEV_LUTPOINT red;
  tagDS_DEV_LUTPOINT green;
  tagDS_DEV_LUTPOINT blue;
};
struct tagLUTPOINT {
  UInt16 count;
  UInt16 point[12][2];
};
#pragma pack(push, 2)
struct tagDS_DEV_GAMMA_SETTING {
  UInt32 tableNumber;
  UInt32 valid;
  tagLUTPOINT red;
  tagLUTPOINT green;
  tagLUTPOINT blue;
};
#pragma pack(pop)
struct dsWHITE_BALANCE_PARAMS {
  UInt32 registerNumber;  // 1 to 3
  UInt32 registered;
  char caption[32];
  UInt16 values[24];
};
struct dsWHITE_BALANCE_PARAMS2 {
  UInt32 registerNumber;
  UInt32 registered;
  char caption[32];
  UInt8 data[8];
};
struct dsPERSONAL_FUNCTION_SETTING {
  UInt16 lengthA;  // 64
  UInt16 stateA[31];
  UInt16 lengthB;  // 50
  UInt16 optionB[24];
};
struct dsUSER_COLOR_MATRIX {
  SInt32 matrixNumber;  // 6 or 7
  SInt32 colorSpace;
  SInt32 firstLevel;
  SInt32 secondLevel;
};
struct dsJPEG_QUALITY {
  UInt16 quality[4];  // large, middle 1, middle 2, small; 1 to 10
};
// dsPERSONAL_FUNCTION_DATA: a u16 item count, then the items back to back,
// each beginning with its u16 length in bytes (that word included).
struct dsPERSONAL_FUNCTION_ITEM_HEAD {
  UInt16 length;
  UInt16 reserved;
  UInt16 functionNumber;
  UInt16 onOff;
  UInt16 settingFlag;
  UInt16 valueCount;
  UInt16 valueType;
};

static_assert(sizeof(dsDEVELOP_PARAM_SETTING) == 28);
static_assert(sizeof(tagDS_DEVELOP_R230) == 32);
static_assert(sizeof(tagDS_DEV_GAMMA_LUT_R210) == 56);
static_assert(sizeof(tagLUTPOINT) == 50);
static_assert(sizeof(tagDS_DEV_GAMMA_SETTING) == 158);
static_assert(offsetof(tagDS_DEV_GAMMA_SETTING, green) == 58);
static_assert(sizeof(dsWHITE_BALANCE_PARAMS) == 88);
static_assert(sizeof(dsWHITE_BALANCE_PARAMS2) == 48);
static_assert(sizeof(dsPERSONAL_FUNCTION_SETTING) == 114);
static_assert(offsetof(dsPERSONAL_FUNCTION_SETTING, lengthB) == 64);
static_assert(sizeof(dsUSER_COLOR_MATRIX) == 16);
static_assert(sizeof(dsJPEG_QUALITY) == 8);
static_assert(sizeof(dsPERSONAL_FUNCTION_ITEM_HEAD) == 14);

}  // namespace camlink
