// The control commands: each answered by one plain reply on bulk in, with the
// camera's status and the command's results.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

using ControlCommandsTest = CameraTest;

// Drives the simulated camera's control commands. Each test builds a command frame, passes it
// through exchange, and compares the whole reply with a hand-built frame or with plainReply.
// Camera settings are set beforehand, or read afterwards, to show what a command kept or changed.
// text builds a fixed-width string field: the characters, zero-filled up to field bytes, so
// text("Ann", 36) is three letters and 33 zeros, and a longer string is cut to field bytes. A
// subclass with remoteApiVersion 0x0100 checks that the commands it lacks are answered as
// unsupported, with their usual result sizes.
Bytes text(const std::string& s, std::size_t field) {
  Bytes out(s.begin(), s.end());
  out.resize(field, 0);
  return out;
}

TEST_F(ControlCommandsTest, QueryReportsVersionFirmwareModelAndOwner) {
  CameraSettings settings = camera.settings();
  settings.ownerName = "Ann";
  camera.setSettings(settings);

  // Built by hand: a 64-byte header whose first byte 0x10 counts the 16 body bytes, then address
  // 2, messageID 0x12000001 in little-endian order, messageSize 16 and a zero echo word.
  const Bytes frame =
      concat({{0x10, 0x00, 0x00, 0x00, 0x01, 0x02},
              Bytes(58, 0),
              {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x12, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}});
  // Sizes add up as 64 header bytes, 28 bytes of fixed words, a 32-byte model field and a 36-byte
  // owner field. So 64 + 28 + 32 = 124 is where the owner starts and 160 is the total; messageSize
  // 0x60 = 96 is that total less the header.
  const Bytes expected = concat({{0x60, 0x00, 0x00, 0x00, 0x01, 0x02},
                                 Bytes(58, 0),
                                 {0x02, 0x00, 0x00, 0x00,   // address
                                  0x01, 0x00, 0x00, 0x12,   // messageID
                                  0x60, 0x00, 0x00, 0x00,   // messageSize
                                  0x00, 0x00, 0x00, 0x00,   // echoBackConst
                                  0x00, 0x00, 0x00, 0x00,   // errCode
                                  0x00, 0x01, 0x5C, 0x80,   // remote-interface version
                                  0x00, 0x02, 0x00, 0x01},  // firmware 1.0.2.0
                                 text("Test Compact 10", 32),
                                 text("Ann", 36)});
  Bytes reply = exchange(frame);
  // Checking the size first gives a readable failure when only the length is off.
  EXPECT_EQ(reply.size(), 160u);
  EXPECT_EQ(reply, expected);
}

TEST_F(ControlCommandsTest, CameraClockRunsWithPlatformTimeAndCanBeSet) {
  // Manual time freezes the platform clock, so the camera clock moves only through
  // advanceMilliseconds and the read-back can be exact.
  platform::clock::useManualTime();
  // The set command takes three words; the second and third come back unchanged from the get
  // below.
  EXPECT_EQ(exchange(commandFrame(0x12000004, words({1700000000, 0xFFFFFFC4, 1}))), plainReply(0x12000004, 0));
  platform::clock::advanceMilliseconds(90'500);
  // 90 500 ms moves the reported time by 90 whole seconds, 1700000000 + 90, with the extra half
  // second not counted.
  EXPECT_EQ(exchange(commandFrame(0x12000003)), plainReply(0x12000003, 0, words({1700000090, 0xFFFFFFC4, 1})));
}

TEST_F(ControlCommandsTest, SetCameraTimeWithoutAllItsArgumentsIsRefused) {
  // Two words where three are needed are refused with 0x02000086. The clock may tick between the
  // two reads, hence the check allows under 2 seconds of change rather than demanding equality.
  const std::uint32_t before = camera.settings().clock.secondsSince1970();
  EXPECT_EQ(exchange(commandFrame(0x12000004, words({1700000000, 0}))), plainReply(0x12000004, 0x02000086));
  EXPECT_LT(camera.settings().clock.secondsSince1970() - before, 2u);
}

TEST_F(ControlCommandsTest, EmptyOwnerNameIsASeventeenByteMessage) {
  CameraSettings settings = camera.settings();
  // An owner is set first so that clearing it shows.
  settings.ownerName = "Ann";
  camera.setSettings(settings);
  // messageSize 0x11 = 17: the 16 fixed bytes plus one zero byte, which is the whole empty name.
  const Bytes frame =
      concat({{0x11, 0x00, 0x00, 0x00, 0x01, 0x02},
              Bytes(58, 0),
              {0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x12, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}});
  EXPECT_EQ(exchange(frame), plainReply(0x12000005, 0));
  EXPECT_EQ(camera.settings().ownerName, "");
}

TEST_F(ControlCommandsTest, OwnerNameIsStoredAndReportedByTheQuery) {
  Bytes name;
  putString(name, "Jo Bloggs");
  EXPECT_EQ(status(exchange(commandFrame(0x12000005, name))), 0u);
  EXPECT_EQ(camera.settings().ownerName, "Jo Bloggs");
  Bytes query = exchange(commandFrame(0x12000001));
  // From byte 124 on lies the 36-byte owner field of the query reply.
  EXPECT_EQ(Bytes(query.begin() + 124, query.end()), text("Jo Bloggs", 36));
}

TEST_F(ControlCommandsTest, OwnerNameFillingItsFieldGoesWithoutTerminator) {
  CameraSettings settings = camera.settings();
  // 36 characters fill the field exactly, so no zero byte follows them in the reply; a 37th makes
  // setSettings throw.
  settings.ownerName = std::string(36, 'o');
  camera.setSettings(settings);
  Bytes query = exchange(commandFrame(0x12000001));
  EXPECT_EQ(Bytes(query.begin() + 124, query.end()), text(settings.ownerName, 36));
  settings.ownerName += 'o';
  EXPECT_THROW(camera.setSettings(settings), std::invalid_argument);
}

TEST_F(ControlCommandsTest, BadOwnerNamesAreRefusedAndTheNameKept) {
  Bytes tooLong;
  // The command accepts fewer characters than the 36 settings can hold: 32 characters are refused,
  // while 31 are accepted below.
  putString(tooLong, std::string(32, 'x'));
  const Bytes unterminated = {'J', 'o'};
  // Too long, unterminated and empty arguments are each refused with 0x02000086, and the name
  // stays empty.
  for (const Bytes& arguments : {tooLong, unterminated, Bytes{}}) {
    EXPECT_EQ(exchange(commandFrame(0x12000005, arguments)), plainReply(0x12000005, 0x02000086));
    EXPECT_EQ(camera.settings().ownerName, "");
  }
  Bytes longest;
  putString(longest, std::string(31, 'x'));
  EXPECT_EQ(status(exchange(commandFrame(0x12000005, longest))), 0u);
}

TEST_F(ControlCommandsTest, FileNamePrefixIsKeptAsTwelveBytes) {
  // Twelve bytes, including zeros and non-text bytes, are stored and returned verbatim.
  const Bytes prefix = {'A', 'B', 'C', 'D', 'E', 'F', 0, 0, 1, 2, 3, 4};
  EXPECT_EQ(exchange(commandFrame(0x12000007, prefix)), plainReply(0x12000007, 0));
  EXPECT_EQ(exchange(commandFrame(0x12000006)), plainReply(0x12000006, 0, prefix));
  // Eleven bytes are refused, and the earlier prefix stays, as the next read shows.
  EXPECT_EQ(exchange(commandFrame(0x12000007, Bytes(11, 'z'))), plainReply(0x12000007, 0x02000086));
  EXPECT_EQ(exchange(commandFrame(0x12000006)), plainReply(0x12000006, 0, prefix));
}

TEST_F(ControlCommandsTest, BuzzerIsOnOrOff) {
  // The buzzer starts at 1; 0 is accepted, and a refused 2 leaves the 0 that was set before it.
  EXPECT_EQ(exchange(commandFrame(0x12000008)), plainReply(0x12000008, 0, words({1})));
  EXPECT_EQ(exchange(commandFrame(0x12000009, words({0}))), plainReply(0x12000009, 0));
  EXPECT_EQ(exchange(commandFrame(0x12000009, words({2}))), plainReply(0x12000009, 0x02000086));
  EXPECT_EQ(exchange(commandFrame(0x12000008)), plainReply(0x12000008, 0, words({0})));
}

TEST_F(ControlCommandsTest, BatteryRequestReportsTheStatusAndCountsKeepAlives) {
  CameraSettings settings = camera.settings();
  settings.batteryStatus = 0x10000003;
  camera.setSettings(settings);
  EXPECT_EQ(exchange(commandFrame(0x1200000A)), plainReply(0x1200000A, 0, words({0x10000003})));
  // A plain battery request is not counted as a keep-alive.
  EXPECT_EQ(camera.keepAliveCount(), 0u);
  // commandFrame's third argument comes back as plainReply's fourth; 0x12000002 there makes the
  // camera count the request as a keep-alive.
  EXPECT_EQ(exchange(commandFrame(0x1200000A, {}, 0x12000002)),
            plainReply(0x1200000A, 0, words({0x10000003}), 0x12000002));
  EXPECT_EQ(camera.keepAliveCount(), 1u);
}

TEST_F(ControlCommandsTest, DevelopParamSetsAreKeptPerIndex) {
  Bytes reserved(20, 0);
  // Words are index, valid flag and four values, then 20 reserved bytes; here set 2 is registered
  // as valid.
  EXPECT_EQ(exchange(commandFrame(0x12000019, concat({words({2, 1, 3, 0xFFFFFFFE, 1, 0}), reserved}))),
            plainReply(0x12000019, 0));
  // A read uses the same layout with only the index filled, and is answered with the stored set.
  EXPECT_EQ(exchange(commandFrame(0x1200001A, concat({words({2, 0, 0, 0, 0, 0}), reserved}))),
            plainReply(0x1200001A, 0, concat({words({2, 1, 3, 0xFFFFFFFE, 1, 0}), reserved})));
  // Set 1 was never registered, so it reads back as zeros with its index kept.
  EXPECT_EQ(exchange(commandFrame(0x1200001A, concat({words({1, 0, 0, 0, 0, 0}), reserved}))),
            plainReply(0x1200001A, 0, concat({words({1, 0, 0, 0, 0, 0}), reserved})));
  // Registering a set as not valid removes its values.
  exchange(commandFrame(0x12000019, concat({words({2, 0, 3, 3, 3, 3}), reserved})));
  // Indices start at 1, so set 2 lives in developParams[1]; all its values are back to the
  // default.
  EXPECT_EQ(camera.settings().developParams[1], DevelopParams{});
}

TEST_F(ControlCommandsTest, DevelopParamIndexOutsideTheSetsIsRefusedWithAFullSizeReply) {
  Bytes reserved(20, 0);
  for (std::uint32_t index : {0u, 4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(exchange(commandFrame(0x12000019, concat({words({index, 1, 1, 1, 1, 1}), reserved}))),
              plainReply(0x12000019, 0x02000086));
    Bytes reply = exchange(commandFrame(0x1200001A, concat({words({index, 0, 0, 0, 0, 0}), reserved})));
    // A refused read still carries 44 zero result bytes (six words plus 20 reserved), giving 64 +
    // 20 + 44 = 128 bytes in all.
    EXPECT_EQ(reply, plainReply(0x1200001A, 0x02000086, Bytes(44, 0)));
    EXPECT_EQ(reply.size(), 128u);
  }
  // Three words instead of the full 44 argument bytes are refused too.
  EXPECT_EQ(exchange(commandFrame(0x12000019, words({1, 1, 1}))), plainReply(0x12000019, 0x02000086));
}

// Each kind of fault hits only its own command, as often as asked, and the
// refused command changes nothing.
TEST_F(ControlCommandsTest, DevelopParamFaultsRefuseReadsRegistrationsAndDeletes) {
  Bytes reserved(20, 0);
  Bytes registerSet2 = commandFrame(0x12000019, concat({words({2, 1, 1, 2, 0, 0xFFFFFFFF}), reserved}));
  Bytes deleteSet2 = commandFrame(0x12000019, concat({words({2, 0, 0, 0, 0, 0}), reserved}));
  Bytes readSet2 = commandFrame(0x1200001A, concat({words({2, 0, 0, 0, 0, 0}), reserved}));
  Bytes set2 = concat({words({2, 1, 1, 2, 0, 0xFFFFFFFF}), reserved});

  // Writes are set to fail twice with 0x02000086. The fault counts only registrations, so the
  // delete below passes and uses up no failure.
  camera.failDevelopParams(DevelopParamCommand::write, 0x02000086, 2);
  EXPECT_EQ(exchange(deleteSet2), plainReply(0x12000019, 0)) << "a delete is not a registration";
  EXPECT_EQ(exchange(registerSet2), plainReply(0x12000019, 0x02000086));
  EXPECT_EQ(exchange(registerSet2), plainReply(0x12000019, 0x02000086));
  // The refused registrations stored nothing.
  EXPECT_EQ(camera.settings().developParams[1], DevelopParams{});
  // On the third try both failures are spent, and the registration goes through.
  EXPECT_EQ(exchange(registerSet2), plainReply(0x12000019, 0));

  camera.failDevelopParams(DevelopParamCommand::remove, 0x02000007);
  EXPECT_EQ(exchange(deleteSet2), plainReply(0x12000019, 0x02000007));
  EXPECT_EQ(camera.settings().developParams[1].valid, 1u) << "the set is kept";

  // With no count given, the fault hits one read; the second read returns the stored set.
  camera.failDevelopParams(DevelopParamCommand::read, 0x02000086);
  EXPECT_EQ(exchange(readSet2), plainReply(0x1200001A, 0x02000086, Bytes(44, 0)));
  EXPECT_EQ(exchange(readSet2), plainReply(0x1200001A, 0, set2));

  camera.failDevelopParams(DevelopParamCommand::read, 0x02000086);
  // clearFaults drops a pending fault before any command uses it.
  camera.clearFaults();
  EXPECT_EQ(exchange(readSet2), plainReply(0x1200001A, 0, set2));
}

TEST_F(ControlCommandsTest, UiLockHoldsItsTypeUntilReset) {
  EXPECT_EQ(exchange(commandFrame(0x1200001B, words({3}))), plainReply(0x1200001B, 0));
  EXPECT_EQ(camera.settings().uiLock, 3u);
  EXPECT_EQ(exchange(commandFrame(0x1200001C)), plainReply(0x1200001C, 0));
  // Reset empties the optional rather than storing a value in it.
  EXPECT_FALSE(camera.settings().uiLock.has_value());
}

TEST_F(ControlCommandsTest, BodyIdIsTheModelsSerialNumber) {
  EXPECT_EQ(exchange(commandFrame(0x1200001D)), plainReply(0x1200001D, 0, words({1207001})));
}

TEST_F(ControlCommandsTest, ExitPlaybackLeavesPlaybackMode) {
  // The fixture's camera starts in playback mode; the exit command takes one word.
  ASSERT_TRUE(camera.settings().inPlaybackMode);
  EXPECT_EQ(exchange(commandFrame(0x12000020, words({0}))), plainReply(0x12000020, 0));
  EXPECT_FALSE(camera.settings().inPlaybackMode);
}

TEST_F(ControlCommandsTest, UnknownCommandIsNotSupported) {
  // 0x1200000C and an arbitrary ID both get 0x02000007 with no result bytes; the echo word 9 is
  // still returned.
  EXPECT_EQ(exchange(commandFrame(0x1200000C)), plainReply(0x1200000C, 0x02000007));
  EXPECT_EQ(exchange(commandFrame(0x7777, words({1, 2}), 9)), plainReply(0x7777, 0x02000007, {}, 9));
}

class CameraWithoutCapabilities : public CameraTest {
 protected:
  // The same test model, with only the remote API version lowered to 0x0100.
  CameraWithoutCapabilities() : CameraTest(model()) {}
  static CameraModel model() {
    CameraModel m = testModel();
    m.remoteApiVersion = 0x0100;
    return m;
  }
};

TEST_F(CameraWithoutCapabilities, CommandsOfCapabilitiesItLacksAreNotSupported) {
  // Each ID is paired with the count of zero result bytes its refusal carries: none for
  // 0x12000019, and 44 for 0x1200001A, the size of a develop-param set.
  struct Case {
    std::uint32_t messageId;
    std::size_t resultBytes;
  } cases[] = {{0x12000011, 4}, {0x12000019, 0}, {0x1200001A, 44}, {0x1200001D, 4}, {0x1200001F, 832}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messageId);
    // The same 44 zero argument bytes go to each command. The status is 0x02000007, unlike the
    // 0x02000086 a full camera gives a bad develop-param index.
    EXPECT_EQ(exchange(commandFrame(c.messageId, Bytes(44, 0))),
              plainReply(c.messageId, 0x02000007, Bytes(c.resultBytes, 0)));
  }
}

}  // namespace
}  // namespace sim::compact::testing
