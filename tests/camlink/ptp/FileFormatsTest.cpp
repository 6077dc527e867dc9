// How camera objects look to the host: formats by extension, attribute bits
// and the PTP date string.
#include <gtest/gtest.h>

#include <cstring>

#include "DateTimeUtils.h"
#include "ptp/PTPFileFormats.h"
#include "tools/RemoteAPITools.h"

namespace camlink {
namespace {

struct NameFormat {
  const char* name;
  UInt16 format;
};

// Upper-case and lower-case ".JPG" both give 0x3801, but mixed case "Jpg" falls to the same code
// as "DATA.TXT". The text after the last dot decides ("A.B.JPG"). A name without an extension, or
// one that is only an extension (".JPG"), gives 0x3000, while a trailing dot ("NAME.") gives
// 0x3004.
TEST(PTPFileFormatsTest, UploadFormatComesFromTheExactlyCasedExtension) {
  const NameFormat cases[] = {
      {"IMG_0001.JPG", 0x3801}, {"img_0001.jpg", 0x3801}, {"IMG_0001.Jpg", 0x3004}, {"IMG_0001.VXR", 0xB101},
      {"MVI_0003.avi", 0x300A}, {"SND_0001.WAV", 0x3008}, {"AUTPRINT.MRK", 0x3006}, {"UPDATE.FIR", 0xBF01},
      {"DATA.TXT", 0x3004},     {"README", 0x3000},       {".JPG", 0x3000},         {"A.B.JPG", 0x3801},
      {"NAME.", 0x3004},
  };
  for (const NameFormat& c : cases) EXPECT_EQ(QLFmtToPTPObjFmt(c.name), c.format) << c.name;
  EXPECT_EQ(QLFmtToPTPObjFmt(nullptr), 0x3000);
}

TEST(PTPFileFormatsTest, AttributesOfFoldersFilesAndCameraBits) {
  EXPECT_EQ(PTPObjFmtToQLAttribute(0x3001), kQLAttributeFolder);
  EXPECT_EQ(PTPObjFmtToQLAttribute(0x3801), kQLAttributeArchive);
  // The camera bits are ORed into the attribute: 0x01 with 0x10 gives 0x11.
  EXPECT_EQ(PTPAttributeToQLAttribute(0x21, 0x01), 0x21);
  EXPECT_EQ(PTPAttributeToQLAttribute(0xC0, 0xFFFFFF00), 0);  // only bits 0 to 5
  EXPECT_EQ(PTPAttributeToQLAttribute(0x01, 0x10), 0x11);
}

// Builds the expected timestamp by a separate path, toolbox seconds from DateToSeconds then
// converted, so the parse below is checked against it.
UInt32 CameraSeconds(SInt16 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute, SInt16 second) {
  DateTimeRec date{year, month, day, hour, minute, second, 0};
  UInt32 toolbox = 0;
  DateToSeconds(&date, &toolbox);
  return ChangeToolBoxToDateTimeDE(toolbox);
}

TEST(PTPFileFormatsTest, DateStringAndSecondsRoundTrip) {
  UInt32 seconds = CaptureDateToTimeStamp("20040102T030405");
  EXPECT_EQ(seconds, CameraSeconds(2004, 1, 2, 3, 4, 5));
  DateTimeRec date{2004, 1, 2, 3, 4, 5, 0};
  char text[kCaptureDateBytes];
  // Filling the buffer with 'x' first makes the string comparison prove that TimeRecToCaptureDate
  // writes its own terminator.
  std::memset(text, 'x', sizeof text);
  TimeRecToCaptureDate(&date, text);
  EXPECT_STREQ(text, "20040102T030405");
}

TEST(PTPFileFormatsTest, OnlyAnExactDateStringGivesSeconds) {
  // Only eight digits, 'T' and six digits, with nothing after, give seconds. Each near miss below,
  // like a null pointer, gives 0.
  const char* malformed[] = {"",
                             "2004",
                             "20040102T03040",      // one character short
                             "20040102T0304056",    // one too many
                             "20040102X030405",     // no T
                             "2004-102T030405",     // not a digit
                             "20040102T03040 ",     // trailing blank
                             "20040102T030405.0"};  // tenths
  for (const char* text : malformed) EXPECT_EQ(CaptureDateToTimeStamp(text), 0u) << '"' << text << '"';
  EXPECT_EQ(CaptureDateToTimeStamp(nullptr), 0u);
}

}  // namespace
}  // namespace camlink
