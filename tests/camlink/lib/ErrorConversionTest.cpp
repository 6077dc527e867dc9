// Statuses of the layers below the library folded into the host's code space.
#include "lib/ErrorConversion.h"

#include <gtest/gtest.h>

namespace camlink {
namespace {

// One row of a conversion table: the status given in, and the host code the conversion must return
// for it.
struct Conversion {
  SInt32 input;
  qlError expected;
};

// Every row of the camera-status table; the platform rows are checked through
// ConvertAPIError as well, since it falls back to ConvertErrorID.
constexpr Conversion kCameraStatuses[] = {
    {0, 0},
    {0x0200002B, 0},
    {0x02000005, 0x02000002},
    {0x02000085, 0x02000002},
    {0x02000020, 0x02000020},
    {0x02000029, 0x02000020},
    {0x02000041, 0x02000020},
    {0x02000044, 0x02000020},
    {0x02000021, 0x02000021},
    {0x02000022, 0x02000022},
    {0x0200002A, 0x0200002A},
    {0x02000040, 0x02000040},
    {0x02000081, 0x02000081},
    {0x02000082, 0x02000003},
    {0x02000084, 0x02000003},
    {0x02000086, 0x02000060},
    {0x02000087, 0x02000087},
    {0x02000088, 0x02000088},
    {0x02000089, 0x02000089},
};

// Many platform statuses fold into a few host codes. For example, -108 and -100 both give
// 0x02000003. Zero stays zero, as in the camera table.
constexpr Conversion kPlatformStatuses[] = {
    {0, 0},
    {-108, 0x02000003},
    {-100, 0x02000003},
    {-197, 0x020000C0},
    {-105, 0x020000C0},
    {-104, 0x020000C0},
    {-199, 0x02000080},
    {-196, 0x02000080},
    {-123, 0x02000080},
    {-110, 0x02000080},
    {-103, 0x02000080},
    {-102, 0x02000080},
    {-198, 0x020000C1},
    {-101, 0x020000C1},
    {-99, 0x020000C1},
    {-36, 0x020000C1},
    {-22, 0x020000C1},
    {-20, 0x020000C1},
    {-14, 0x020000C1},
    {-13, 0x020000C1},
    {-12, 0x020000C1},
    {-11, 0x020000C1},
    {-10, 0x020000C1},
    {-9, 0x020000C1},
    {-7, 0x020000C1},
    {-6, 0x020000C1},
    {-5, 0x020000C1},
    {-4, 0x020000C1},
    {-3, 0x020000C1},
    {-2, 0x020000C1},
    {-1, 0x020000C1},
    {-43, 0x02000022},
    {-34, 0x0200002A},
};

// Values neither table lists: they reach the host as they are.
constexpr SInt32 kUnlisted[] = {
    0x02000007, 0x020000C1, 0x02000083, 0x02000003, 0x02000060, 0x020000C0, 0x02000001, -8,         -15,
    -23,        -21,        -109,       -193,       -32768,     1,          193,        0x12345678, SInt32(0x82000086),
};

// The input is streamed in hex so that a failing row names its status. Note that 0x0200002B is a
// nonzero input that must come back as 0.
TEST(ErrorConversionTest, ConvertAPIErrorMapsEveryListedCameraStatus) {
  for (const Conversion& row : kCameraStatuses) {
    EXPECT_EQ(ConvertAPIError(row.input), row.expected) << std::hex << row.input;
  }
}

TEST(ErrorConversionTest, ConvertErrorIDMapsEveryListedPlatformStatus) {
  for (const Conversion& row : kPlatformStatuses) {
    EXPECT_EQ(ConvertErrorID(row.input), row.expected) << row.input;
    // The tag on the second expectation tells which of the two paths gave the wrong code for the
    // same row.
    EXPECT_EQ(ConvertAPIError(row.input), row.expected) << "through ConvertAPIError: " << row.input;
  }
}

// The unlisted values include codes that appear only as table outputs (0x020000C1, 0x02000003,
// 0x02000060, 0x020000C0), so a converted code converts to itself. They also include the gaps
// between listed negatives (-8, -15, -21, -23), and 0x82000086, which differs from the listed
// 0x02000086 only in its top bit, so matching depends on the whole value.
TEST(ErrorConversionTest, UnlistedValuesPassThroughBothUnchanged) {
  for (SInt32 value : kUnlisted) {
    EXPECT_EQ(ConvertAPIError(value), qlError(value)) << std::hex << value;
    EXPECT_EQ(ConvertErrorID(value), qlError(value)) << std::hex << value;
  }
}

// ConvertErrorID returns every camera-table input unchanged, including 0x0200002B, which
// ConvertAPIError turns into 0.
TEST(ErrorConversionTest, ConvertErrorIDLeavesCameraStatusesAlone) {
  for (const Conversion& row : kCameraStatuses) {
    EXPECT_EQ(ConvertErrorID(row.input), qlError(row.input)) << std::hex << row.input;
  }
}

}  // namespace
}  // namespace camlink
