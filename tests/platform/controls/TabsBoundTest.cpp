// A tabs control whose maximum names far more tabs than anyone can give a
// title: no more than part codes can address, measured once per drawing, so
// drawing and hit tests stay quick and no maximum asks for unbounded memory.
#include <chrono>

#include "ControlsFixture.h"
#include "platform/controls/ControlGeometry.h"

namespace {

using namespace controlstest;

TEST_F(ControlsTest, TabsOfAHugeMaximumDrawQuicklyAndKeepTheirFirstTab) {
  ControlRef tabs = make(kControlTabLargeProc, rect(20, 20, 380, 200), "\x00", 1, 0, 2);
  ControlTabInfoRec info{kControlTabInfoVersionZero, 0, "\x05"
                                                        "First"};
  ASSERT_EQ(SetControlData(tabs, 1, kControlTabInfoTag, sizeof(info), &info), noErr);
  for (SInt32 maximum : {SInt32(19817), SInt32(0x7FFFFFFF)}) {
    SCOPED_TRACE(maximum);
    SetControl32BitMaximum(tabs, maximum);
    const auto start = std::chrono::steady_clock::now();
    Draw1Control(tabs);
    Draw1Control(tabs);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(TestControl(tabs, platform::controls::valuePoint(tabs, 1)), kControlTabPart);
    // The last tab a part code can name is there; none beyond it.
    EXPECT_EQ(SetControlData(tabs, 32767, kControlTabInfoTag, sizeof(info), &info),
              maximum >= 32767 ? noErr : errInvalidPartCode);
    ControlTabInfoRec read{};
    ASSERT_EQ(GetControlData(tabs, 1, kControlTabInfoTag, sizeof(read), &read, nullptr), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(read.name + 1), read.name[0]), "First");
  }
}

}  // namespace
