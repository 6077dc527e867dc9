// Numbers: integer round trips and lossy reads.
#include <cstdint>
#include <limits>

#include "CfTestSupport.h"

namespace {

using cftest::Owned;

TEST(CFNumber, IntegersRoundTripThroughEveryWidth) {
  const SInt16 short16 = -12345;
  const SInt32 long32 = -2000000000;
  const SInt64 wide64 = std::numeric_limits<SInt64>::min();
  const long nativeLong = 0x12345678;

  // Each number is created with one type name and read back below with another of the same width:
  // Short with SInt16, SInt32 with Int, and SInt64 with LongLong.
  Owned<CFNumberRef> a(CFNumberCreate(nullptr, kCFNumberShortType, &short16));
  Owned<CFNumberRef> b(CFNumberCreate(nullptr, kCFNumberSInt32Type, &long32));
  Owned<CFNumberRef> c(CFNumberCreate(nullptr, kCFNumberSInt64Type, &wide64));
  Owned<CFNumberRef> d(CFNumberCreate(nullptr, kCFNumberLongType, &nativeLong));

  SInt16 outShort = 0;
  SInt32 outLong = 0;
  SInt64 outWide = 0;
  long outNative = 0;
  EXPECT_TRUE(CFNumberGetValue(a, kCFNumberSInt16Type, &outShort));
  // This read of b into outLong is confirmed only by its true result, because the next read
  // overwrites outLong.
  EXPECT_TRUE(CFNumberGetValue(b, kCFNumberIntType, &outLong));
  EXPECT_TRUE(CFNumberGetValue(c, kCFNumberLongLongType, &outWide));
  // The value 0x12345678 fits in 32 bits, so reading the native long d into SInt32 succeeds and
  // outLong ends up equal to nativeLong.
  EXPECT_TRUE(CFNumberGetValue(d, kCFNumberSInt32Type, &outLong));
  // Widening the short -12345 into a long keeps its sign.
  EXPECT_TRUE(CFNumberGetValue(a, kCFNumberLongType, &outNative));
  EXPECT_EQ(outShort, short16);
  EXPECT_EQ(outWide, wide64);
  EXPECT_EQ(outLong, nativeLong);
  EXPECT_EQ(outNative, short16);
}

TEST(CFNumber, ReadIntoNarrowerTypeStoresLowBitsAndAnswersFalse) {
  // The value 0x12345 needs 17 bits. An SInt16 read stores only the low 16 bits, 0x2345, and
  // returns false to report the loss.
  const SInt32 big = 0x12345;
  Owned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &big));
  SInt16 narrow = 0;
  EXPECT_FALSE(CFNumberGetValue(number, kCFNumberSInt16Type, &narrow));
  EXPECT_EQ(narrow, 0x2345);
  SInt8 tiny = 0;
  const SInt32 minusOne = -1;
  Owned<CFNumberRef> negative(CFNumberCreate(nullptr, kCFNumberSInt32Type, &minusOne));
  // Narrowing is judged by value rather than by declared width: -1 fits in SInt8, so this read is
  // exact and returns true.
  EXPECT_TRUE(CFNumberGetValue(negative, kCFNumberSInt8Type, &tiny));
  EXPECT_EQ(tiny, -1);
}

TEST(CFNumber, FloatingTypesAndMissingPointersAreRefused) {
  const double value = 1.5;
  // Floating types are refused at creation, and so is a missing value pointer; each returns
  // nullptr.
  EXPECT_EQ(CFNumberCreate(nullptr, kCFNumberDoubleType, &value), nullptr);
  EXPECT_EQ(CFNumberCreate(nullptr, kCFNumberSInt32Type, nullptr), nullptr);
  const SInt32 one = 1;
  Owned<CFNumberRef> number(CFNumberCreate(nullptr, kCFNumberSInt32Type, &one));
  double out = 0;
  // Reads are refused for a floating output type, a null output pointer, or a null number, and
  // return false.
  EXPECT_FALSE(CFNumberGetValue(number, kCFNumberFloat64Type, &out));
  EXPECT_FALSE(CFNumberGetValue(number, kCFNumberSInt32Type, nullptr));
  EXPECT_FALSE(CFNumberGetValue(nullptr, kCFNumberSInt32Type, &out));
}

TEST(CFNumber, NumbersOfDifferentWidthsButOneValueAreEqual) {
  const SInt16 small = 1193;
  const SInt64 wide = 1193;
  Owned<CFNumberRef> a(CFNumberCreate(nullptr, kCFNumberSInt16Type, &small));
  Owned<CFNumberRef> b(CFNumberCreate(nullptr, kCFNumberSInt64Type, &wide));
  // Equal values must also hash equally, so numbers of any width can serve as interchangeable
  // dictionary keys.
  EXPECT_TRUE(CFEqual(a, b));
  EXPECT_EQ(CFHash(a), CFHash(b));
}

}  // namespace
