// The translation of PTP response codes and exchange statuses into the
// library's status codes, as one table.
#include <gtest/gtest.h>

#include "ptp/PTPStatus.h"

namespace camlink {
namespace {

struct Mapping {
  UInt32 input;
  UInt32 expected;
};

constexpr UInt32 kFailure = 0xFFFFFFFF;

constexpr Mapping kMappings[] = {
    {0x2001, 0},
    {0x201E, 0},  // session already open counts as success
    {0x2002, 0x02000085},
    {0x2005, 0x02000086},
    {0x2006, 0x02000086},
    {0x201D, 0x02000086},
    {0x200C, 0x0200002A},
    {0x200D, 0x02000029},
    {0x200E, 0x02000029},
    {0x200F, 0x02000088},
    {0x2013, 0x02000087},
    {0x2019, 0x02000081},
    {0x201F, 0x02000005},
    {0xA008, 0x02000083},
    {0xFFFFA008, 0x02000083},  // sign-extended vendor code
    {0x2000, kFailure},
    {0x2003, kFailure},
    {0x2004, kFailure},
    {0x2007, kFailure},
    {0x200B, kFailure},
    {0x2010, kFailure},
    {0x2012, kFailure},
    {0x2014, kFailure},
    {0x2018, kFailure},
    {0x201A, kFailure},
    {0x201C, kFailure},
    {0x2020, kFailure},
    {0xA000, kFailure},
    {0xA005, kFailure},
    {0xFFFFA005, kFailure},
    {0xA007, kFailure},
    // Codes outside both tables and exchange statuses pass unchanged.
    {0xA009, 0xA009},
    {0xFFFFA009, 0xFFFFA009},
    {0x2021, 0x2021},
    {0x1FFF, 0x1FFF},
    {0, 0},
    {UInt32(-1), UInt32(-1)},
    {UInt32(-2), UInt32(-2)},
    {UInt32(-3), UInt32(-3)},
    {UInt32(-4), UInt32(-4)},
    {UInt32(-5), UInt32(-5)},
    {UInt32(-8), UInt32(-8)},
    {UInt32(-108), UInt32(-108)},
    {0x12001, 0x12001},  // a response code in a wider value is not one
};

TEST(ResponseCodeMappingTest, MapsEveryCodeAsTheTableSays) {
  for (const Mapping& m : kMappings)
    EXPECT_EQ(PTPResponseCodeToQLErrorCode(m.input), m.expected) << std::hex << "input 0x" << m.input;
}

}  // namespace
}  // namespace camlink
