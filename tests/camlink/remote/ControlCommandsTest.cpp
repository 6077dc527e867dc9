// The control-command handlers: each command's frame byte for byte and where
// its results go (one table, answered by a scripted camera), then the
// emulated camera's own answers, refusals and formatting.
#include "remote/ControlCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../usb/CompactTransportFixture.h"
#include "../usb/CompactTransportScriptedCamera.h"
#include "CompactCommandFixture.h"
#include "remote/APIRecords.h"
#include "remote/CameraInfo.h"

namespace camlink::test {
namespace {

// Pads the string with zeros to the field's size, or cuts it if it is longer. Nothing is added
// past the field, so a full-length value has no terminator.
Bytes text(const std::string& value, size_t field) {
  Bytes out(value.begin(), value.end());
  out.resize(field, 0);
  return out;
}
// The size appears in both the header and the third word: the four words' 16 bytes plus the
// arguments. SetBuzzer's single word gives 20; an empty owner name's lone terminator gives 17.
Bytes commandFrame(UInt32 messageID, UInt32 refConst, const Bytes& args) {
  UInt32 size = UInt32(16 + args.size());
  return header(size, 0x0201, 0) + words({2, messageID, size, refConst}) + args;
}
// Two's complement view of a signed value, so it can go through words(); -540 becomes 0xFFFFFDE4.
UInt32 asWord(SInt32 value) { return UInt32(value); }

// One command: what goes on the wire after the head, what the camera answers
// after errCode, and how the handler is run and its results checked.
struct CommandCase {
  const char* name;
  UInt32 messageID;
  // The frame's fourth word; only the KeepDeviceOn case sets it.
  UInt32 refConst;
  Bytes args;
  Bytes results;
  std::function<void(MyCommand&)> run;
};

// Runs the record on the command task's body and expects it to have run.
void runTask(MyCommand& cmd, MyCommandType type, void* param) {
  // The ASSERT returns from this helper only; the case lambda then goes on to its own checks.
  cmd.type = type;
  cmd.param = param;
  ASSERT_EQ(CommandTask(&cmd), 0);
}

// Twelve bytes serve as both the get command's reply and the set command's argument, so the two
// cases check the same bytes in each direction.
const Bytes kPrefix = {'A', 'B', 'C', '_', 'D', 'E', 'F', '_', 'G', 'H', 'I', '_'};

// Builds an 832-byte record. It holds a 2-byte size, the model ID, a 32-byte name, and a size
// count of 1. Next come a first size item of a 20-byte name and three words, then fifteen empty
// items and a 4-word thumbnail frame. The event map follows with count 20 and a supported first
// entry. The function map starts at 652 with count 44 and entries 0 and 1 supported, and zeros
// fill the rest.
Bytes functionInfoWire() {
  Bytes out;
  put16(out, 832);
  put32(out, 0x01000005);
  out = out + text("Quill 300", 32);
  put32(out, 1);
  out = out + text("Large", 20) + words({1536, 2048, 1});
  out.resize(out.size() + 15 * 32, 0);
  out = out + words({120, 0, 160, 0});
  put16(out, 20);
  out = out + words({0x80000000});
  out.resize(out.size() + 19 * 4, 0);
  put16(out, 44);
  out = out + words({0xC0001000, 0x80002000});
  out.resize(832, 0);
  return out;
}

const CommandCase kCommands[] = {
    {"Query",
     0x12000001,
     0,
     {},
     words({0x80140100, 0x01020304}) + text("Quill 300", 32) + text("Ann", 36),
     [](MyCommand& cmd) {
       // 0xCC in every byte shows which bytes the handler wrote. The reply carries two words, a
       // 32-byte name and a 36-byte owner field.
       UInt8 buffer[kQLQueryInfoBufferBytes];
       std::memset(buffer, 0xCC, sizeof buffer);
       auto* info = reinterpret_cast<QLQueryInfo*>(buffer);
       MyQueryParam block{info, sizeof buffer};
       runTask(cmd, kCmdQuery, &block);
       EXPECT_EQ(info->remoteAPIVersion, 0x80140100u);
       EXPECT_EQ(info->firmwareVersion, 0x01020304u);
       EXPECT_STREQ(info->modelName, "Quill 300");
       EXPECT_STREQ(reinterpret_cast<char*>(buffer + kQLQueryOwnerNameOffset), "Ann");
     }},
    {"GetFileNamePrefix",
     0x12000006,
     0,
     {},
     kPrefix,
     [](MyCommand& cmd) {
       UInt8 block[kFileNamePrefixBytes] = {};
       runTask(cmd, kCmdGetFileNamePrefix, block);
       // The whole 12-byte block must match, so the prefix is copied as raw bytes with no
       // terminator.
       EXPECT_EQ(Bytes(block, block + sizeof block), kPrefix);
     }},
    {"SetFileNamePrefix",
     0x12000007,
     0,
     kPrefix,
     {},
     [](MyCommand& cmd) {
       Bytes block = kPrefix;
       runTask(cmd, kCmdSetFileNamePrefix, block.data());
     }},
    {"GetCameraTime",
     0x12000003,
     0,
     {},
     words({1104537600, asWord(-540), 1}),
     [](MyCommand& cmd) {
       QLTimeInfo time{};
       runTask(cmd, kCmdGetCameraTime, &time);
       EXPECT_EQ(time.cameraTime, 1104537600u);
       // The signed -540 travelled as 0xFFFFFDE4 and must come back negative.
       EXPECT_EQ(time.timeZone, -540);
       EXPECT_EQ(time.timeZoneInfo, 1);
     }},
    {"SetCameraTime",
     0x12000004,
     0,
     words({1104537600, asWord(-540), 1}),
     {},
     [](MyCommand& cmd) {
       // The same three words as the get case's reply, so the frame's arguments match them.
       QLTimeInfo time{1104537600, -540, 1};
       runTask(cmd, kCmdSetCameraTime, &time);
     }},
    {"SetOwnerName",
     0x12000005,
     0,
     text("Bob", 4),
     {},
     [](MyCommand& cmd) { runTask(cmd, kCmdSetOwnerName, const_cast<char*>("Bob")); }},
    {"GetBuzzer",
     0x12000008,
     0,
     {},
     words({1}),
     [](MyCommand& cmd) {
       // Starts at 7, so the check sees the reply's 1 written over it.
       UInt32 onOff = 7;
       runTask(cmd, kCmdGetBuzzerSetting, &onOff);
       EXPECT_EQ(onOff, 1u);
     }},
    {"SetBuzzer",
     0x12000009,
     0,
     words({1}),
     {},
     [](MyCommand& cmd) {
       UInt32 onOff = 1;
       runTask(cmd, kCmdSetBuzzerSetting, &onOff);
     }},
    {"Battery",
     0x1200000A,
     0,
     {},
     words({0x20000006}),
     [](MyCommand& cmd) {
       UInt32 status = 0;
       MyBatteryStatusParam block{&status, 0};
       runTask(cmd, kCmdGetCurrentBatteryStatus, &block);
       EXPECT_EQ(status, 0x20000006u);
     }},
    {"KeepDeviceOn",
     0x1200000A,
     0x12000002,
     {},
     words({0x20000006}),
     [](MyCommand& cmd) {
       // Same message and reply as the battery case, told apart only by refConst. The keep-alive
       // takes no argument and leaves param null.
       runTask(cmd, kCmdKeepDeviceOn, nullptr);
       EXPECT_EQ(cmd.param, nullptr);
     }},
    {"GetCurrentAvail",
     0x1200000B,
     0,
     {},
     words({1, 120, 1, 80}),
     [](MyCommand& cmd) {
       UInt32 block[4] = {};
       runTask(cmd, kCmdGetCurrentAvail, block);
       EXPECT_EQ(block[0], 1u);
       EXPECT_EQ(block[1], 120u);
       EXPECT_EQ(block[2], 1u);
       EXPECT_EQ(block[3], 80u);
     }},
    {"GetCFGateStatus",
     0x1200000C,
     0,
     {},
     words({1}),
     [](MyCommand& cmd) {
       UInt32 status = 0;
       runTask(cmd, kCmdGetCFGateStatus, &status);
       EXPECT_EQ(status, 1u);
     }},
    {"GetCFInfo",
     0x1200000D,
     0,
     {},
     words({2, asWord(-1), 7, 0}) + Bytes{0x11, 0x22} + text("CF 128MB", 26),
     [](MyCommand& cmd) {
       UInt32 slotID = 0;
       SInt32 tMsg = 0;
       tagDECFInfo info{};
       // The reply's four words, two raw bytes and 26-byte product text fill the slot, the message
       // and the card record, in that order.
       MyGetCFInfoParam block{&slotID, &tMsg, &info};
       runTask(cmd, kCmdGetCFInfo, &block);
       EXPECT_EQ(slotID, 2u);
       EXPECT_EQ(tMsg, -1);
       EXPECT_EQ(info.CFID, 7);
       EXPECT_EQ(info.productInfoTruncated, 0);
       EXPECT_EQ(info.tpllv1[0], 0x11);
       EXPECT_EQ(info.tpllv1[1], 0x22);
       EXPECT_STREQ(info.productInfo, "CF 128MB");
     }},
    {"RefreshSystemEnviron",
     0x1200000E,
     0,
     {},
     {},
     [](MyCommand& cmd) { runTask(cmd, kCmdRefreshSystemEnviron, nullptr); }},
    {"SetDevelopParam",
     0x12000019,
     0,
     words({3, 1, asWord(-1), 2, asWord(-2), 3}) + Bytes(20, 0),
     {},
     [](MyCommand& cmd) {
       // Six signed values go out as words, followed by 20 zero bytes in the frame.
       MySetDvlpParam block{3, 1, -1, 2, -2, 3};
       runTask(cmd, kCmdSetDevelopParamSetting, &block);
     }},
    {"GetDevelopParam", 0x1200001A, 0, words({2, 0, 0, 0, 0, 0}) + Bytes(20, 0),
     words({2, 1, asWord(-1), 2, asWord(-2), 3}),
     [](MyCommand& cmd) {
       UInt32 valid = 0;
       SInt32 enhance = 0, noise = 0, color = 0, contrast = 0;
       // The first field, 2, is sent ahead of five zero words and 20 zero bytes. The reply's first
       // word is not stored; the next five land in valid, enhance, noise, color and contrast.
       MyDevelopParam block{2, &valid, &enhance, &noise, &color, &contrast};
       runTask(cmd, kCmdGetDevelopParamSetting, &block);
       EXPECT_EQ(valid, 1u);
       EXPECT_EQ(enhance, -1);
       EXPECT_EQ(noise, 2);
       EXPECT_EQ(color, -2);
       EXPECT_EQ(contrast, 3);
     }},
    {"SetUILock",
     0x1200001B,
     0,
     words({2}),
     {},
     [](MyCommand& cmd) {
       UInt32 lockType = 2;
       runTask(cmd, kCmdSetUILock, &lockType);
     }},
    {"ResetUILock", 0x1200001C, 0, {}, {}, [](MyCommand& cmd) { runTask(cmd, kCmdResetUILock, nullptr); }},
    {"GetBodyID",
     0x1200001D,
     0,
     {},
     words({1207001}),
     [](MyCommand& cmd) {
       UInt32 bodyID = 0;
       runTask(cmd, kCmdGetCameraBodyID, &bodyID);
       EXPECT_EQ(bodyID, 1207001u);
     }},
    {"GetFunctionInfo",
     0x1200001F,
     0,
     {},
     functionInfoWire(),
     [](MyCommand& cmd) {
       FUNCTION_INFO info{};
       runTask(cmd, kCmdGetCameraFunctionInfo, &info);
       // Packed fields are copied out before they are compared.
       UInt16 totalSize = info.totalSizeOfThisStructure;
       UInt32 modelID = info.modelSpecificID;
       UInt32 sizes = info.supportFileSize.validNumOfSize;
       UInt32 width = info.supportFileSize.kindOfFileItem[0].width;
       UInt32 right = info.supportThumbnailFrame.right;
       EXPECT_EQ(totalSize, 832);
       EXPECT_EQ(modelID, 0x01000005u);
       EXPECT_STREQ(info.modelName, "Quill 300");
       EXPECT_EQ(sizes, 1u);
       EXPECT_EQ(width, 2048u);
       EXPECT_EQ(right, 160u);
       UInt32 entry = 0;
       // Function entry 1 (0x80002000) comes back as 0x2000, and event entry 0 counts as
       // supported.
       EXPECT_TRUE(IsSupportedFunction(1, &info.supportedFunctions, &entry));
       EXPECT_EQ(entry, 0x2000u);
       EXPECT_TRUE(IsSupportedEvent(0, &info.supportrdEvents, &entry));
     }},
    {"ExitPlayBackMode",
     0x12000020,
     0,
     words({0}),
     {},
     [](MyCommand& cmd) { runTask(cmd, kCmdExitPlayBackMode, nullptr); }},
    {"GetCustomizeSpec", 0x12000021, 0, words({0}), words({1, 2, 3, 4, 5}),
     [](MyCommand& cmd) {
       qlCustomizeSpec spec{};
       // Marks the item list, so the check shows that the handler wrote only the five header
       // words.
       spec.itemList[0].kindID = 99;
       runTask(cmd, kCmdGetCustomizeSpec, &spec);
       EXPECT_EQ(spec.versionID, 1u);
       EXPECT_EQ(spec.maxAreaSize, 2u);
       EXPECT_EQ(spec.itemNum, 3u);
       EXPECT_EQ(spec.customNum, 4u);
       EXPECT_EQ(spec.startNum, 5u);
       EXPECT_EQ(spec.itemList[0].kindID, 99u);
     }},
    {"GetCustomizeItemInfo", 0x12000022, 0, words({0}), words({6, 7, 8, 9}),
     [](MyCommand& cmd) {
       qlCustomItemSpec item{};
       runTask(cmd, kCmdGetCustomizeItemInfo, &item);
       EXPECT_EQ(item.kindID, 6u);
       EXPECT_EQ(item.maxSize, 7u);
       EXPECT_EQ(item.maxMSpec, 8u);
       EXPECT_EQ(item.formatID, 9u);
     }},
};

// Each command runs twice: once with status 0 and once with a refusal status.
class ControlCommandTest : public ScriptedCameraTest,
                           public ::testing::WithParamInterface<std::tuple<CommandCase, UInt32>> {};

TEST_P(ControlCommandTest, SendsItsFrameAndStoresTheResultsWhateverTheCamerasStatus) {
  const auto& [c, status] = GetParam();
  // The scripted camera answers with the case's message ID, the status and the results.
  device->scriptReply({ScriptedCamera::reply(c.messageID, status, c.results)});
  MyCommand cmd{0, intf, nullptr, 0xFFFF};
  c.run(cmd);
  // errCode carries the camera's status in both runs. The results are stored in both runs too,
  // since the case lambda checks them either way.
  EXPECT_EQ(cmd.errCode, status);
  // Exactly one frame reached the camera, and it matches byte for byte.
  EXPECT_EQ(device->frames(), std::vector<Bytes>{commandFrame(c.messageID, c.refConst, c.args)});
}

INSTANTIATE_TEST_SUITE_P(Commands, ControlCommandTest,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::Values(0u, 0x02000086u)),
                         [](const auto& info) {
                           // The refusal runs are named by appending Refused.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Refused" : "");
                         });

TEST_F(ScriptedCameraTest, QueryCutsUnterminatedNamesToTheirFieldsAndTerminatesThem) {
  // 32 'M' bytes and 36 'O' bytes, neither one terminated.
  device->scriptReply({ScriptedCamera::reply(0x12000001, 0, words({1, 2}) + Bytes(32, 'M') + Bytes(36, 'O'))});
  UInt8 buffer[kQLQueryInfoBufferBytes];
  std::memset(buffer, 0xCC, sizeof buffer);
  MyQueryParam block{reinterpret_cast<QLQueryInfo*>(buffer), sizeof buffer};
  MyCommand cmd{kCmdQuery, intf, &block, 0};
  ASSERT_EQ(CommandTask(&cmd), 0);
  auto* info = reinterpret_cast<QLQueryInfo*>(buffer);
  // modelName is cut to 31 characters to make room for its terminator.
  EXPECT_EQ(std::string(info->modelName), std::string(31, 'M'));
  const char* owner = reinterpret_cast<char*>(buffer + kQLQueryOwnerNameOffset);
  // The owner name keeps all 36 characters. Its terminator goes at offset 36, and the byte after
  // it stays 0xCC.
  EXPECT_EQ(std::string(owner), std::string(36, 'O'));
  EXPECT_EQ(buffer[kQLQueryOwnerNameOffset + 37], 0xCC);
}

TEST_F(ScriptedCameraTest, ReplyShorterThanItsResultsStoresNothing) {
  // Two words, where GetCurrentAvail needs four.
  device->scriptReply({ScriptedCamera::reply(0x1200000B, 0, words({1, 2}))});
  UInt32 block[4] = {5, 5, 5, 5};
  MyCommand cmd{kCmdGetCurrentAvail, intf, block, 0};
  EXPECT_EQ(CommandTask(&cmd), -1);
  // The short reply gives errCode -3, and no partial copy is made: the block keeps its first 5.
  EXPECT_EQ(cmd.errCode, UInt32(-3));
  EXPECT_EQ(block[0], 5u);
}

using ControlCommandCameraTest = CompactCameraTest;

TEST_F(ControlCommandCameraTest, OwnerNameSetIsReadBackByTheQuery) {
  // Round trip through the emulated camera: the name that was set is the one the query reads back.
  wakeUp();
  MyCommand set{kCmdSetOwnerName, intf, const_cast<char*>("Alice Liddell"), 0};
  ASSERT_EQ(CommandTask(&set), 0);
  EXPECT_EQ(set.errCode, 0u);
  UInt8 buffer[kQLQueryInfoBufferBytes] = {};
  MyQueryParam block{reinterpret_cast<QLQueryInfo*>(buffer), sizeof buffer};
  MyCommand query{kCmdQuery, intf, &block, 0};
  ASSERT_EQ(CommandTask(&query), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer + kQLQueryOwnerNameOffset), "Alice Liddell");
  EXPECT_STREQ(reinterpret_cast<QLQueryInfo*>(buffer)->modelName, "Quill 300");
}

TEST_F(ControlCommandCameraTest, EmptyOwnerNameIsAMessageOfSeventeenBytes) {
  wakeUp();
  MyCommand set{kCmdSetOwnerName, intf, const_cast<char*>(""), 0};
  ASSERT_EQ(CommandTask(&set), 0);
  EXPECT_EQ(set.errCode, 0u);
  // An empty name still sends its terminator: 16 bytes of words plus one make the 17.
  EXPECT_EQ(commandFrames(), std::vector<Bytes>{commandFrame(0x12000005, 0, {0})});
}

TEST_F(ControlCommandCameraTest, NameTooLongForTheOutputBufferIsRefusedBeforeSending) {
  wakeUp();
  // kBlukOutBufBytes characters plus a terminator cannot fit in the output buffer. The handler
  // refuses with -1 before any transfer.
  std::string name(kBlukOutBufBytes, 'x');
  MyCommand set{kCmdSetOwnerName, intf, name.data(), 0};
  EXPECT_EQ(CommandTask(&set), -1);
  EXPECT_EQ(set.errCode, UInt32(-1));
  EXPECT_TRUE(camera().received().empty());
}

TEST_F(ControlCommandCameraTest, FunctionInformationOfTheCameraIsDecoded) {
  wakeUp();
  FUNCTION_INFO info{};
  MyCommand cmd{kCmdGetCameraFunctionInfo, intf, &info, 0};
  ASSERT_EQ(CommandTask(&cmd), 0);
  UInt16 totalSize = info.totalSizeOfThisStructure;
  EXPECT_EQ(totalSize, 832);
  EXPECT_STREQ(info.modelName, "Quill 300");
  UInt32 entry = 0;
  // The emulated camera offers block reads of 0x10000 with cancel, and has no sizes-in-kilobytes
  // entry.
  ASSERT_TRUE(IsSupportedFunction(kFunctionReadBlocks, &info.supportedFunctions, &entry));
  EXPECT_EQ(GetMaxGetFileSize(entry), 0x10000u);
  EXPECT_TRUE(IsSupportCancel(entry));
  EXPECT_FALSE(IsSupportedFunction(kFunctionSizesInKilobytes, &info.supportedFunctions, &entry));
}

struct RefusalCase {
  const char* name;
  std::function<UInt32(MyCommand&)> run;  // the status the camera gives
};

class CameraRefusalTest : public CompactCameraTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CameraRefusalTest, CamerasStatusReachesTheRecordUnchanged) {
  wakeUp();
  MyCommand cmd{0, intf, nullptr, 0};
  // Each case runs its command and returns the status it expects the camera to give.
  UInt32 expected = GetParam().run(cmd);
  EXPECT_EQ(cmd.errCode, expected);
}

// Static storage: the case lambdas capture nothing and use these after the table is built.
UInt32 gTwo = 2;
MySetDvlpParam gBadDevelopSet{4, 1, 0, 0, 0, 0};
// Formats a drive the emulated camera does not have; this refusal status differs from the range
// refusals.
MyFormatDiskParam gFormatMissingDrive{"", "Z:\\", nullptr, 0};

INSTANTIATE_TEST_SUITE_P(Refusals, CameraRefusalTest,
                         ::testing::Values(RefusalCase{"BuzzerOutOfRange",
                                                       [](MyCommand& cmd) {
                                                         runTask(cmd, kCmdSetBuzzerSetting, &gTwo);
                                                         return 0x02000086u;
                                                       }},
                                           RefusalCase{"DevelopParamSetOutOfRange",
                                                       [](MyCommand& cmd) {
                                                         runTask(cmd, kCmdSetDevelopParamSetting, &gBadDevelopSet);
                                                         return 0x02000086u;
                                                       }},
                                           RefusalCase{"OwnerNameOverThirtyOneCharacters",
                                                       [](MyCommand& cmd) {
                                                         runTask(
                                                             cmd, kCmdSetOwnerName,
                                                             const_cast<char*>("0123456789012345678901234567890123"));
                                                         return 0x02000086u;
                                                       }},
                                           RefusalCase{"FormatOfAMissingDrive",
                                                       [](MyCommand& cmd) {
                                                         runTask(cmd, kCmdFormatDisk, &gFormatMissingDrive);
                                                         return 0x02000087u;
                                                       }}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ControlCommandCameraTest, CommandsTheCameraDoesNotOfferAnswerNotSupportedWithoutSending) {
  wakeUp();
  MyEraseAllParam erase{nullptr, 0, "A:\\"};
  // Each command runs, so CommandTask answers 0, but errCode is kQLUSBNotSupported and no frame is
  // sent.
  for (auto [type, param] : {std::pair<MyCommandType, void*>{kCmdEraseAll, &erase},
                             {kCmdStopEraseAll, nullptr},
                             {kCmdStopFormatDisk, nullptr}}) {
    MyCommand cmd{type, intf, param, 0};
    EXPECT_EQ(CommandTask(&cmd), 0);
    EXPECT_EQ(cmd.errCode, kQLUSBNotSupported);
  }
  EXPECT_TRUE(camera().received().empty());
}

}  // namespace
}  // namespace camlink::test
