// The newer plug-ins' settings class on a table of the test's own: the date
// window at its edges, the clock written as local seconds since 1970, the
// volume list read within its buffer whatever the driver answers, the
// card size texts, a NULL slot, and the change flags by id.
#include <cstring>
#include <vector>

#include "Resources.h"
#include "SetuiFixture.h"
#include "setui/common/CameraClock.h"
#include "setui/newer/BaseSetting.h"
#include "setui/newer/SettingUIFlag.h"

namespace setuitest {
namespace {

using setui::CBaseSetting;
using setui::VolumeEntry;

// What the test's driver answers.
struct FakeCamera {
  UInt32 clock = 0;
  std::vector<UInt32> writtenClocks;
  std::vector<UInt8> volumeReply;  // copied into the caller's buffer, at most its size
  UInt16 volumeCount = 0;
  std::size_t volumeRoom = 0;  // the bytes the caller's buffer holds (measured)
};
FakeCamera gCamera;

camlink::dsERRORCODE ReadSetting(camlink::dsCamObj, UInt32 tag, void* data) {
  if (tag != camlink::kSettingTagDateTime) return 7;
  std::memcpy(data, &gCamera.clock, 4);
  return 0;
}
camlink::dsERRORCODE WriteSetting(camlink::dsCamObj, UInt32 tag, const void* data) {
  if (tag != camlink::kSettingTagDateTime) return 7;
  UInt32 value;
  std::memcpy(&value, data, 4);
  gCamera.writtenClocks.push_back(value);
  return 0;
}
camlink::dsERRORCODE GetVols(camlink::dsCamObj, camlink::dsVOLUME_DATA* data, UInt16* count) {
  // The plug-in's buffer is 4 + 46 bytes per entry asked for.
  gCamera.volumeRoom = 4 + 46 * std::size_t(*count);
  if (!gCamera.volumeReply.empty()) {
    std::memcpy(data, gCamera.volumeReply.data(), std::min(gCamera.volumeReply.size(), gCamera.volumeRoom));
  }
  *count = gCamera.volumeCount;
  return 0;
}

class BaseSettingTest : public SetuiTest {
 protected:
  void SetUp() override {
    SetuiTest::SetUp();
    gCamera = {};
    table.readSetting = ReadSetting;
    table.writeSetting = WriteSetting;
    table.getVols = GetVols;
  }
  CBaseSetting Settings(CBaseSetting::Kind kind = CBaseSetting::Kind::kPages) {
    return CBaseSetting(setui::DriverSlots(&table, &table), kind);
  }
  static void AddVolume(std::vector<UInt8>& reply, UInt32 total, UInt32 free, const std::string& name) {
    const UInt16 head[2] = {1, 1};
    const UInt32 sizes[2] = {total, free};
    reply.insert(reply.end(), reinterpret_cast<const UInt8*>(head), reinterpret_cast<const UInt8*>(head) + 4);
    reply.insert(reply.end(), reinterpret_cast<const UInt8*>(sizes), reinterpret_cast<const UInt8*>(sizes) + 8);
    reply.insert(reply.end(), name.begin(), name.end());
    reply.push_back(0);
  }
  static std::vector<UInt8> Reply(UInt32 listed) {
    std::vector<UInt8> reply(4);
    std::memcpy(reply.data(), &listed, 4);
    return reply;
  }

  camlink::dsbaseAPI table{};
};

TEST_F(BaseSettingTest, TheDateWindowAtItsEdges) {
  struct Case {
    CBaseSetting::Kind kind;
    SInt16 year, month, day, hour, minute, second;
    UInt32 status;
  };
  const Case cases[] = {
      {CBaseSetting::Kind::kPages, 1999, 12, 31, 23, 59, 59, 96},
      {CBaseSetting::Kind::kPages, 2000, 1, 1, 0, 0, 0, 0},
      {CBaseSetting::Kind::kPages, 2030, 12, 31, 23, 59, 59, 0},
      {CBaseSetting::Kind::kPages, 2031, 1, 1, 0, 0, 0, 96},
      {CBaseSetting::Kind::kOnePage, 2003, 12, 31, 23, 59, 59, 96},
      {CBaseSetting::Kind::kOnePage, 2004, 1, 1, 0, 0, 0, 0},
      {CBaseSetting::Kind::kOnePage, 2031, 1, 1, 0, 0, 0, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " kind " << int(c.kind));
    CBaseSetting settings = Settings(c.kind);
    UInt32 mac = setui::SecondsOfDate(c.year, c.month, c.day) + c.hour * 3600u + c.minute * 60u + c.second;
    gCamera.clock = setui::ChangeToolBoxToDateTimeDE(mac);
    LongDateRec date{};
    LongDateRec time{};
    double offset = 0;
    EXPECT_EQ(settings.GetDateAndTime(date, time, offset), c.status);
    EXPECT_EQ(setui::CheckFilter_Date(mac, settings.FirstYear()), c.status);
    if (c.status == 0) {
      EXPECT_EQ(date.ld.year, c.year);
      EXPECT_EQ(time.ld.second, c.second);
    }
  }
  // A camera clock past the Mac clock's range does not wrap into the window.
  gCamera.clock = 0xFFFFFFF0;
  LongDateRec date{};
  LongDateRec time{};
  double offset = 0;
  EXPECT_EQ(Settings().GetDateAndTime(date, time, offset), 96u);
}

// The clock goes to the camera as the fields' local time since 1970;
// setui_r250's kind refuses a time outside its window with 0xFFFF, writing
// nothing.
TEST_F(BaseSettingTest, TheClockIsWrittenAsLocalSecondsSince1970) {
  const UInt32 mac = setui::SecondsOfDate(2024, 2, 29);
  EXPECT_EQ(Settings().WriteDateAndTime(mac + 3600), 0u);
  EXPECT_EQ(Settings(CBaseSetting::Kind::kOnePage).WriteDateAndTime(setui::SecondsOfDate(2003, 6, 1)),
            setui::kStatusClockNotWritten);
  EXPECT_EQ(gCamera.writtenClocks, (std::vector<UInt32>{1709164800u + 3600}));
}

// The reply is read only as far as the driver wrote it and the buffer
// holds it: records it does not fill are zero, long names are cut.
TEST_F(BaseSettingTest, TheVolumeListIsReadWithinItsBuffer) {
  struct Case {
    const char* name;
    std::vector<UInt8> reply;
    UInt16 answeredCount;
    std::vector<std::string> names;  // per record asked for; "" for a zero record
  };
  std::vector<UInt8> two = Reply(2);
  AddVolume(two, 64000, 32000, "A:");
  AddVolume(two, 128, 0, "B:");
  std::vector<UInt8> one = Reply(1);
  AddVolume(one, 64000, 32000, "A:");
  std::vector<UInt8> overstated = one;
  std::memset(overstated.data(), 9, 1);  // lists 9 entries, wrote one
  std::vector<UInt8> longName = Reply(1);
  AddVolume(longName, 1, 1, std::string(33, 'N'));  // fills the buffer to its end
  std::vector<UInt8> unterminated = Reply(2);
  AddVolume(unterminated, 1, 1, std::string(80, 'U'));
  const Case cases[] = {
      {"two cards", two, 2, {"A:", "B:"}},
      {"one card", one, 1, {"A:", ""}},
      {"listed more than written", overstated, 9, {"A:", ""}},
      {"answered count above the room", two, 7, {"A:", "B:"}},
      {"a name cut to 31 characters", longName, 1, {std::string(31, 'N'), ""}},
      {"a name running past the buffer", unterminated, 2, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gCamera.volumeReply = c.reply;
    gCamera.volumeCount = c.answeredCount;
    VolumeEntry info[2];
    std::memset(static_cast<void*>(info), 0xAB, sizeof info);  // stale bytes the read must clear
    UInt16 count = 2;
    EXPECT_EQ(Settings().GetVols(info, count), 0u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(std::string(info[i].name), c.names[i]) << i;
      if (c.names[i] == "A:") {
        EXPECT_EQ(info[i].freeSpace, 32000u);
      }
      if (c.names[i].empty()) {
        EXPECT_EQ(info[i].totalSpace, 0u) << i;
      }
    }
  }
}

// Below 1 MB in KB, from 1 MB in MB (the plug-in's STR# 503); setui_r250
// always in MB. Sizes of 4 GB and more are shown as they are.
TEST_F(BaseSettingTest, CardSizeTexts) {
  CFStringRef identifier = CFStringCreateWithCString(nullptr, kPlugins[0].identifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  SInt16 map = CFBundleOpenBundleResourceMap(bundle);
  struct Case {
    CBaseSetting::Kind kind;
    UInt64 kilobytes;
    const char* shown;
  };
  const Case cases[] = {
      {CBaseSetting::Kind::kPages, 1023, "1023 KB"},
      {CBaseSetting::Kind::kPages, 1024, "1.00 MB"},
      {CBaseSetting::Kind::kPages, 4 * 1024 * 1024, "4096.00 MB"},
      {CBaseSetting::Kind::kOnePage, 512, "0.50 MB"},
  };
  for (const Case& c : cases) {
    Str255 text;
    Settings(c.kind).MakeMemoryCardString(text, c.kilobytes * 1024);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), c.shown) << c.kilobytes;
  }
  CFBundleCloseBundleResourceMap(bundle, map);
}

TEST_F(BaseSettingTest, AMissingSlotAnswersSeven) {
  table.readSetting = nullptr;
  char owner[setui::kOwnerNameBytes];
  UInt32 id = 0;
  EXPECT_EQ(Settings().GetOwnerName(owner), 7u);
  EXPECT_EQ(Settings().GetBodyID(&id), 7u);
  EXPECT_EQ(Settings().FormatMemoryCard(0), 7u) << "no formatVol";
}

TEST(SettingUIFlagTest, FlagsByIdWithinOneToFourteen) {
  setui::CSettingUIFlag flags;
  flags.SetFlag(15, 1);
  flags.SetFlag(0, 1);
  for (UInt16 id = 0; id <= 15; ++id) EXPECT_EQ(flags.GetFlag(id), 0) << id;
  flags.SetFlag(setui::kJpegQualityFlag, 1);
  flags.SetFlag(setui::kOwnerNameChangeFlag, 5);
  EXPECT_EQ(flags.GetFlag(14), 1);
  EXPECT_EQ(flags.GetFlag(1), 1);
  flags.SetFlag(1, 0);
  EXPECT_EQ(flags.GetFlag(1), 0);
}

}  // namespace
}  // namespace setuitest
