// The capture-mode gate of the extended release parameters: the mode is taken
// only from an answer buffer the host gave, and the gate looks at the remote
// layer's camera type, so it also holds a reflex camera's codes back.
#include <algorithm>
#include <cstring>

#include "QllFixture.h"
#include "sim/compact/ReleaseProtocol.h"

namespace qlltest {
namespace {

namespace release = sim::compact;
constexpr UInt8 kExtendedCaptureMode = 0x20;

TEST_F(QllTest, CaptureModeIsTakenOnlyFromAGivenAnswer) {
  UInt32 connH = open(camlink::kDsPortTypeCompactUSB);
  ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseStart, 0, nullptr, 0, nullptr), 0u);
  UInt8 params[release::kReleaseParamsBytes] = {kExtendedCaptureMode};
  ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseSetParams, sizeof params, params, 0, nullptr), 0u);
  UInt8 ext[release::kExtReleaseParamsBytes] = {};
  // Asked without an answer buffer: refused, the mode stays unknown, the gate shut.
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetParams, 0, nullptr, 0, nullptr),
            camlink::kQLBadArgument);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetExtParams, 0, nullptr, sizeof ext, ext),
            camlink::kQLNotSupported);
  // Asked with a buffer of no size: refused too, and nothing is read from it.
  UInt8 noRoom[1] = {kExtendedCaptureMode};
  EXPECT_NE(qll.qllReleaseControlEx(connH, release::kReleaseGetParams, 0, nullptr, 0, noRoom), 0u);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetExtParams, 0, nullptr, sizeof ext, ext),
            camlink::kQLNotSupported);
  // Asked with one: the camera's mode opens it.
  UInt8 answer[release::kReleaseParamsBytes] = {};
  ASSERT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseGetParams, 0, nullptr, sizeof answer, answer), 0u);
  ASSERT_EQ(answer[0], kExtendedCaptureMode);
  EXPECT_NE(qll.qllReleaseControlEx(connH, release::kReleaseGetExtParams, 0, nullptr, sizeof ext, ext),
            camlink::kQLNotSupported);
  EXPECT_EQ(qll.qllReleaseControlEx(connH, release::kReleaseEnd, 0, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllTest, CaptureModeGateHoldsReflexCodesBackToo) {
  plugReflexCameras();
  UInt32 connH = open(camlink::kDsPortTypeReflexUSB);
  sim::reflex::clearCalls(sim::reflex::Driver::kUSB);
  UInt8 answer[release::kExtReleaseParamsBytes] = {};
  for (UInt32 code : {UInt32(release::kReleaseGetExtParams), UInt32(release::kReleaseSetExtParams)}) {
    EXPECT_EQ(qll.qllReleaseControlEx(connH, code, 0, nullptr, sizeof answer, answer), camlink::kQLNotSupported);
  }
  EXPECT_EQ(std::count(answer, answer + sizeof answer, 0xFF), std::ptrdiff_t(sizeof answer));
  EXPECT_TRUE(sim::reflex::callNames(sim::reflex::Driver::kUSB).empty());
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

}  // namespace
}  // namespace qlltest
