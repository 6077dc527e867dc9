// The emulated reflex-camera world behind the three driver bundles
// (usbcamdrv, fwcamdrv, fwcamdrvp): the cameras plugged into each driver,
// what each driver does for every slot of its table, a record of every slot
// call, fault knobs, and events delivered through the registered callback,
// inline or from the driver's own thread. One shared library holds it, so
// the bundles and the test program see the same world.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DriverTables.h"

namespace sim::reflex {

using camlink::dsCamObj;
using camlink::dsERRORCODE;

enum class Driver { kUSB, kFireWire, kFireWireR240 };

// The drivers' own statuses (they reach the host unchanged).
constexpr dsERRORCODE kDrvNotSupported = 7;       // unknown setting tag
constexpr dsERRORCODE kDrvNoBodyID = 7;           // tag 8 of a camera without a body number
constexpr dsERRORCODE kDrvBadArgument = 0x21;     // NULL, unknown name, wrong size or room
constexpr dsERRORCODE kDrvNotOpen = 0x22;         // no camera open, or it was unplugged
constexpr dsERRORCODE kDrvNoTransfer = 0x23;      // a read with no transfer under way
constexpr dsERRORCODE kDrvReadTooLong = 0x24;     // a read longer than what remains
constexpr dsERRORCODE kDrvNotFound = 0x25;        // no such file, folder or volume
constexpr dsERRORCODE kDrvClosedObject = 0x26;    // the object of a closed camera
constexpr dsERRORCODE kDrvNoPlugin = 0x27;        // no settings plug-in for the model
constexpr dsERRORCODE kDrvNotInitialised = 0x28;  // before initialCommunicate
constexpr dsERRORCODE kDrvExists = 0x29;          // a folder or file of that name is there
constexpr dsERRORCODE kDrvNotEmpty = 0x2A;        // a folder to remove holds something
constexpr dsERRORCODE kDrvCardFull = 0x2B;        // the card has no room for the file
constexpr dsERRORCODE kDrvIsFolder = 0x2C;        // a file operation on a folder
constexpr dsERRORCODE kDrvNameTooLong = 0x2D;     // a path longer than the card holds

// The drivers' release-control codes: start and end the remote mode, and
// release the shutter while it is on (the released image is then ready).
constexpr UInt32 kReleaseStart = 1;
constexpr UInt32 kReleaseEnd = 2;
constexpr UInt32 kReleaseShutter = 3;
// The kind of image a host asks the released-data transfer for; a shot gives
// one image, whatever kind is asked.
constexpr UInt32 kImageReleased = 1;

// Events the drivers send through the callback.
constexpr UInt32 kEventReleased = 0x0101;  // data: u32 sequence number of the released image
constexpr UInt32 kEventCardChanged = 0x0102;

// The u32 at this offset of a camera's function information (entry 8 of its
// function map) tells the unit of the card sizes getVols reports: kilobytes
// when it is kFunctionInfoSpaceInKilobytes, else bytes.
constexpr std::size_t kFunctionInfoSpaceUnitOffset = 686;
constexpr UInt32 kFunctionInfoSpaceInKilobytes = 0xA0000000;

struct Volume {
  std::string name;
  UInt16 hwType = 1;
  UInt16 removable = 1;
  // In kilobytes, whatever unit getVols reports them in.
  UInt32 totalSpace = 0;
  UInt32 freeSpace = 0;
  std::map<std::string, std::vector<UInt8>> files;  // path below the volume ("DCIM/100REFLX/IMG_0001.JPG")
  std::vector<std::string> folders;
};

struct Camera {
  camlink::dsPORTDescrip port{};
  camlink::dsMODEL_DESCRIPTOR model{};
  std::string owner;
  // The owner-name field of the model's protocol: a read fills at most this
  // many bytes, without a terminating zero when the name fills them (32 on
  // the models of setui_r210).
  std::size_t ownerFieldBytes = 40;
  std::string firmware = "1.0.4";  // up to 7 characters
  UInt32 clock = 0;
  UInt32 battery = 0;
  UInt32 bodyID = 0;  // 0: none
  UInt32 remoteAPIVersion = 0x80000000;
  UInt32 kelvin = 5200;
  UInt8 functionInfo[camlink::kDsFunctionInfoBytes] = {};
  std::vector<Volume> volumes;
  // getVols writes the entries but answers no count (a driver whose count the
  // caller must not rely on).
  bool answersNoVolumeCount = false;
  std::vector<UInt8> personalFunctions;  // the dsPERSONAL_FUNCTION_DATA block
  // Records passed by size, by operation family and leading selector word.
  std::map<std::pair<std::string, UInt32>, std::vector<UInt8>> records;
  std::vector<UInt8> releasedImage;
  std::vector<UInt8> viewFinderFrame;
  std::string pluginIdentifier;  // the settings plug-in bundle of the model
  bool releaseActive = false;
  UInt32 uiLock = 0;
  UInt32 nextDCFNumber = 100;
  bool plugged = true;
};

struct RecordedCall {
  std::string op;            // the table field's name ("getVols")
  dsCamObj obj;              // the camera object passed (dsbaseAPI drivers)
  std::vector<UInt64> args;  // integer arguments in order; pointers as addresses
};

// ---- Set-up and inspection (tests)
// A camera with a card "A:" (one JPEG) of 64000 KB, 32000 KB free, reported
// in kilobytes; a model name used for both FireWire name fields, and the
// port name of its kind ("FireWire"; plug makes it "USB" for usbcamdrv).
Camera makeCamera(UInt32 modelID, const std::string& modelName);
// The same, of a model whose settings plug-in is the bundle `pluginIdentifier`,
// with that model's owner-name field (32 bytes on setui_r210's, else 40) and
// the unit its plug-in reads card sizes in: bytes on the models of
// setui_r210 and setui_r220 (which also takes kilobytes when the function
// information says so), else kilobytes.
Camera makeCamera(UInt32 modelID, const std::string& modelName, const std::string& pluginIdentifier);
// Whether a function information of kDsFunctionInfoBytes says kilobytes.
bool reportsSpaceInKilobytes(const UInt8* functionInfo);
// Makes the camera's function information say kilobytes, or bytes.
void reportSpaceInKilobytes(Camera& camera, bool kilobytes);
// Plugs a camera into the driver; answers its index.
std::size_t plug(Driver driver, Camera camera);
Camera& camera(Driver driver, std::size_t index);
void unplug(Driver driver, std::size_t index);
std::vector<RecordedCall> calls(Driver driver);
std::vector<std::string> callNames(Driver driver);
void clearCalls(Driver driver);
// The next calls of `op` answer these statuses in turn (0: behave normally).
void failNext(Driver driver, const std::string& op, std::vector<dsERRORCODE> statuses);
// `action` runs as the next call of `op` begins, on the caller's thread and
// before the call does anything, the world unlocked (it may set up another
// action): a test acts at a known point of the host's work.
void beforeNext(Driver driver, const std::string& op, std::function<void()> action);
// The table the driver hands to a settings plug-in has these slots NULL
// (until reset); the names are the table fields' ("cameraIdle"). A name that
// is not a slot the plug-ins call throws std::invalid_argument.
void hideSlots(Driver driver, const std::vector<std::string>& ops);
// The second answer of the next listing reports `extra` more cameras than the first.
void overstateNextListing(Driver driver, UInt32 extra);
// The next volume list writes and counts every volume, whatever room it was given.
void ignoreNextVolumeRoom(Driver driver);
// Delivers an event through the registered callback from the driver's thread.
void postEvent(Driver driver, UInt32 id, std::vector<UInt8> data);
// Events the callback answered, in order (its status per event).
std::vector<UInt32> deliveredEventStatuses(Driver driver);
// Waits (bounded) until `count` events were delivered; false on time-out.
bool waitForDeliveredEvents(Driver driver, std::size_t count);
// Ends the drivers' threads and forgets every camera, object and record.
void reset();

}  // namespace sim::reflex
