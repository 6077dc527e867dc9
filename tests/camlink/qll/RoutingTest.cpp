// The routing table by port kind: each operation reaches the reflex link of
// the open camera's kind, or the remote-API layer for a compact camera, and
// statuses come back raw from a driver and converted from the API layer.
#include <functional>

#include "QllFixture.h"

namespace qlltest {
namespace {

using sim::reflex::Driver;

// `name` labels the failures, `driverOp` is the call name expected in the driver's log, and `call`
// calls the qll function on the handle.
struct Route {
  const char* name;
  const char* driverOp;  // the driver slot it reaches
  std::function<qlError(QllLibrary&, UInt32)> call;
};

const std::vector<Route>& routes() {
  // Static because the captureless lambdas need output buffers that outlive each call; all routes
  // share these buffers.
  static UInt32 word = 0;
  static char text[300];
  static qlModelDescrip model;
  static const std::vector<Route> table = {
      {"idle", "cameraIdle", [](QllLibrary& q, UInt32 h) { return q.qllCameraIdle(h); }},
      {"model", "getModelDescrip", [](QllLibrary& q, UInt32 h) { return q.qllGetModelDescrip(h, &model); }},
      {"owner", "readSetting", [](QllLibrary& q, UInt32 h) { return q.qllReadSetting(h, 2, text); }},
      {"version", "getRemoteAPIVersion", [](QllLibrary& q, UInt32 h) { return q.qllGetRemoteAPIVersion(h, &word); }},
      {"lock", "setUILock", [](QllLibrary& q, UInt32 h) { return q.qllSetUILock(h, 3); }},
      {"unlock", "resetUILock", [](QllLibrary& q, UInt32 h) { return q.qllResetUILock(h); }},
      {"rm", "deleteFiles", [](QllLibrary& q, UInt32 h) { return q.qllDeleteFiles(h, "A:\\NONE\0"); }},
      {"times", "setFileTimes", [](QllLibrary& q, UInt32 h) { return q.qllSetFileTimes(h, "A:\\X\0", 5); }},
      {"kelvin", "getDirectWhiteBalanceSetting",
       [](QllLibrary& q, UInt32 h) { return q.qllGetDirectWhiteBalanceSetting(h, &word); }},
  };
  return table;
}

// Parameterised by the reflex descriptor type and instantiated once for each entry of
// kReflexTypes.
class ReflexRouting : public QllTest, public ::testing::WithParamInterface<UInt16> {};

TEST_P(ReflexRouting, EveryOperationReachesTheLinkOfTheOpenKindOnly) {
  plugReflexCameras();
  UInt16 type = GetParam();
  UInt32 connH = open(type);
  for (const Route& route : routes()) {
    for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) sim::reflex::clearCalls(driver);
    // The status is ignored: only which driver logged the operation is checked.
    route.call(qll, connH);
    for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) {
      auto names = sim::reflex::callNames(driver);
      bool reached = std::find(names.begin(), names.end(), route.driverOp) != names.end();
      // The operation must appear in the log of the driver for this descriptor type and in no
      // other driver's log.
      EXPECT_EQ(reached, driver == kDriverOfType(type)) << route.name << " on driver " << int(driver);
    }
  }
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_P(ReflexRouting, DriverStatusesPassUnchanged) {
  plugReflexCameras();
  UInt32 connH = open(GetParam());
  // Fails the next setFileTimes on this driver with kDrvNotFound; getting the same value back
  // shows the status was not converted.
  sim::reflex::failNext(kDriverOfType(GetParam()), "setFileTimes", {sim::reflex::kDrvNotFound});
  EXPECT_EQ(qll.qllSetFileTimes(connH, "A:\\X\0", 5), sim::reflex::kDrvNotFound);
  // The UI lock goes to a driver as type 15 whatever the host asked.
  sim::reflex::clearCalls(kDriverOfType(GetParam()));
  EXPECT_EQ(qll.qllSetUILock(connH, 3), 0u);
  auto calls = sim::reflex::calls(kDriverOfType(GetParam()));
  ASSERT_FALSE(calls.empty());
  // The first argument of the driver's last call must be 15, although the host asked for type 3.
  EXPECT_EQ(calls.back().args.at(0), 15u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReflexRouting, ::testing::ValuesIn(kReflexTypes));

TEST_F(QllTest, CompactCameraOperationsReachNoDriverAndConvertStatuses) {
  // Reflex cameras are plugged in as well, so a wrongly routed call would show up in their logs.
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) sim::reflex::clearCalls(driver);
  for (const Route& route : routes()) route.call(qll, connH);
  for (Driver driver : {Driver::kUSB, Driver::kFireWire, Driver::kFireWireR240}) {
    EXPECT_TRUE(sim::reflex::callNames(driver).empty()) << int(driver);
  }
  RecordingStream stream;
  // A missing file is converted to the library's kQLFileNotFound rather than passed through raw.
  EXPECT_EQ(download(connH, "A:\\NO\\SUCH.JPG", stream), camlink::kQLFileNotFound);
  // Operations compact cameras do not have answer 0 and send nothing.
  UInt8 record[16] = {};
  EXPECT_EQ(qll.qllSetGammaLookupTable(connH, sizeof record, record), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, FileHandlesAreRefusedForReflexCameras) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  UInt32 handle = 0;
  // The handle argument 1 used for seek and close below was never opened here.
  EXPECT_EQ(qll.qllOpenFile(connH, kReflexPicture, &handle), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllSeekFile(connH, 1, 0, 1), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllCloseFile(connH, 1), camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
