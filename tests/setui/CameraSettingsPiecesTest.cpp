// What the plug-ins' settings windows share: the camera clock's date
// window, the driver's volume list read within its buffer, and card-size
// texts from resource formats.
#include <cstring>
#include <vector>

#include "DateTimeUtils.h"
#include "SetuiFixture.h"
#include "setui/common/CameraClock.h"
#include "setui/common/CardSizeText.h"
#include "setui/common/VolumeList.h"

namespace setuitest {
namespace {

// Builds the computer-clock seconds for a calendar moment through DateToSeconds, with the
// day-of-week field left at 0.
UInt32 secondsOf(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
  DateTimeRec date{year, month, day, hour, minute, second, 0};
  UInt32 seconds = 0;
  DateToSeconds(&date, &seconds);
  return seconds;
}

// The window runs 31 years from 1 January of the first year: with 2000, the last second of 2030
// gives 0 and the first of 2031 gives 96, as does any moment before 2000.
TEST(CameraClockTest, TheDateWindowKeepsItsFirstMomentAndNotItsEnd) {
  const struct {
    std::int64_t seconds;
    SInt16 firstYear;
    UInt32 answer;
  } kRows[] = {
      {secondsOf(1999, 12, 31, 23, 59, 59), 2000, 96},
      {secondsOf(2000, 1, 1, 0, 0, 0), 2000, 0},
      {secondsOf(2030, 12, 31, 23, 59, 59), 2000, 0},
      {secondsOf(2031, 1, 1, 0, 0, 0), 2000, 96},
      {secondsOf(2003, 12, 31, 23, 59, 59), 2004, 96},
      {secondsOf(2004, 1, 1, 0, 0, 0), 2004, 0},
      // A camera time past the computer clock's end does not wrap into the window.
      {setui::ChangeDateTimeDEToToolBox(0xFFFFFFFF), 2000, 96},
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(setui::CheckFilter_Date(row.seconds, row.firstYear), row.answer) << row.seconds;
  }
  // Camera seconds count from the start of 1970, so camera second 86400 is 2 January 1970.
  EXPECT_EQ(setui::ChangeDateTimeDEToToolBox(0), secondsOf(1970, 1, 1, 0, 0, 0));
  EXPECT_EQ(setui::ChangeToolBoxToDateTimeDE(secondsOf(1970, 1, 2, 0, 0, 0)), 86400u);
}

// A volume list as a driver writes it: the count, then each entry's fixed
// bytes and its zero-terminated name.
std::vector<UInt8> volumeList(UInt32 count, const std::vector<std::pair<std::string, UInt32>>& entries) {
  // The count takes the first four bytes, copied in host byte order.
  std::vector<UInt8> bytes(4);
  std::memcpy(bytes.data(), &count, 4);
  for (const auto& [name, total] : entries) {
    // Each entry starts with 12 fixed bytes: two 16-bit ones set to 1, then the total and half of
    // it as the free space. An "A:" entry is 12 + 2 + 1 = 15 bytes, so a list of one is 19.
    const UInt16 head16[2] = {1, 1};
    const UInt32 head32[2] = {total, total / 2};
    bytes.insert(bytes.end(), reinterpret_cast<const UInt8*>(head16), reinterpret_cast<const UInt8*>(head16) + 4);
    bytes.insert(bytes.end(), reinterpret_cast<const UInt8*>(head32), reinterpret_cast<const UInt8*>(head32) + 8);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
  }
  return bytes;
}

TEST(VolumeListTest, EntriesAreReadWithinTheBuffer) {
  // A 40-byte name is expected back as 31 characters, so the reader cuts names to that length.
  const std::string longName(40, 'N');
  const struct {
    const char* name;
    std::vector<UInt8> bytes;
    std::size_t index;
    const char* volume;  // empty: an all-zero entry
    UInt32 total;
  } kRows[] = {
      {"first", volumeList(2, {{"A:", 64000}, {"B:", 128000}}), 0, "A:", 64000},
      {"second after a packed name", volumeList(2, {{"CF", 64000}, {"B:", 128000}}), 1, "B:", 128000},
      {"past the count", volumeList(1, {{"A:", 64000}, {"B:", 128000}}), 1, "", 0},
      {"count without entries", volumeList(3, {{"A:", 64000}}), 1, "", 0},
      {"no volumes", volumeList(0, {}), 0, "", 0},
      {"long name cut", volumeList(1, {{longName, 500}}), 0, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", 500},
      {"too short for the count", {1, 0}, 0, "", 0},
  };
  // Rows past the count, past the written entries, or in a buffer too short for the count all read
  // as an all-zero entry; the free space then checks as 0 / 2 = 0.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    setui::VolumeEntry entry = setui::ReadVolumeEntry(row.bytes, row.index);
    EXPECT_STREQ(entry.name, row.volume);
    EXPECT_EQ(entry.totalSpace, row.total);
    EXPECT_EQ(entry.freeSpace, row.total / 2);
  }
  // A name without its zero inside the buffer, or fixed bytes cut short.
  std::vector<UInt8> unterminated = volumeList(1, {{"A:", 64000}});
  // Dropping the last byte removes the name's terminating zero, so the name runs to the buffer's
  // end.
  unterminated.pop_back();
  EXPECT_EQ(setui::ReadVolumeEntry(unterminated, 0).totalSpace, 0u);
  std::vector<UInt8> cut = volumeList(1, {{"A:", 64000}});
  // Ten bytes hold the count and only 6 of the entry's 12 fixed bytes.
  cut.resize(10);
  EXPECT_EQ(setui::ReadVolumeEntry(cut, 0).totalSpace, 0u);
}

// Taken formats have exactly one f or e conversion, with %% allowed beside it; a star width, a
// missing letter, a length modifier, %n, %s or a second conversion refuses the format.
TEST(CardSizeTextTest, OnlyAFormatOfOneFloatingConversionIsTaken) {
  const struct {
    const char* format;
    bool taken;
  } kRows[] = {
      {"%.1f KB", true}, {"%f", true},         {"%8.2e", true},  {"%.2f GB 100%%", true},
      {"%s KB", false},  {"%.1f %.1f", false}, {"100%%", false}, {"%n", false},
      {"%*f", false},    {"%", false},         {"%.1", false},   {"%lf", false},
  };
  for (const auto& row : kRows) EXPECT_EQ(setui::IsOneDoubleFormat(row.format), row.taken) << row.format;
}

class CardSizeTextResourcesTest : public SetuiTest {};

std::string sizeText(UInt64 bytes, ResIDT formats, bool withGigabytes) {
  Str255 text;
  setui::MakeCardSizeText(text, bytes, formats, withGigabytes);
  // Str255 holds its length in byte 0 and the text after it.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST_F(CardSizeTextResourcesTest, SizesInKilobytesMegabytesAndGigabytes) {
  // 1048575 bytes are 1023.999 KB, shown to one decimal as 1024.0 KB; one byte more switches to
  // megabytes.
  EXPECT_EQ(sizeText(1048575, 4010, true), "1024.0 KB");
  EXPECT_EQ(sizeText(1048576, 4010, true), "1.0 MB");
  EXPECT_EQ(sizeText(0x3FFFFFFF, 4010, true), "1024.0 MB");
  // From 2^30 bytes the size is shown in gigabytes to two decimals, but only when gigabytes are
  // asked for.
  EXPECT_EQ(sizeText(0x40000000, 4010, true), "1.00 GB");
  EXPECT_EQ(sizeText(0x40000000, 4010, false), "1024.0 MB");
  EXPECT_EQ(sizeText(UInt64{5} << 30, 4010, true), "5.00 GB");
  // Formats that are not one floating conversion are replaced.
  EXPECT_EQ(sizeText(2048, 4011, true), "2.0");
  EXPECT_EQ(sizeText(UInt64{3} << 30, 4011, true), "3.0");
}

}  // namespace
}  // namespace setuitest
