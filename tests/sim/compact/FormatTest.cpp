// Formatting a memory card: the card is emptied and labelled, unless it is
// write-protected or not there.
#include <gtest/gtest.h>

#include "CameraFixture.h"

namespace sim::compact::testing {
namespace {

// Message id that both the request frame and the expected reply carry; each test sends it through
// commandFrame and compares against plainReply under the same id.
constexpr std::uint32_t kFormat = 0x12000011;

// eraseSelector 1, bootDisk 0, the label in a 32-byte field, 128 reserved
// bytes, then the drive name.
Bytes formatArguments(const std::string& label, const std::string& drive) {
  // Builds 4 + 4 + 32 + 128 = 168 bytes before the drive name, so the name always starts at offset
  // 168 of the arguments.
  Bytes out;
  put32(out, 1);
  put32(out, 0);
  Bytes field(label.begin(), label.end());
  // Pads a short label with zeros and cuts a longer one to 32 bytes; a label of exactly 32
  // characters leaves the field with no zero byte.
  field.resize(32, 0);
  out.insert(out.end(), field.begin(), field.end());
  out.resize(out.size() + 128, 0);
  putString(out, drive);
  return out;
}

// One 32-bit word that the reply carries after the status: 100 when the format ran, 0 when it was
// refused.
Bytes progress(std::uint32_t percent) {
  Bytes out;
  put32(out, percent);
  return out;
}

class FormatTest : public CameraTest {
 protected:
  void SetUp() override {
    // 8 << 20 is 8388608 bytes, the value freeBytes must return after a successful format.
    MemoryCard card("A:\\", 8 << 20);
    ASSERT_TRUE(card.addFolder("DCIM\\100TEST"));
    // The 5000-byte file gives a format something to remove; the refused cases check that these
    // 5000 bytes are still there.
    ASSERT_TRUE(card.addFile("DCIM\\100TEST\\PIC_0001.JPG", Bytes(5000, 7)));
    camera.insertCard(card);
  }
};

TEST_F(FormatTest, FormatEmptiesTheCardAndLabelsIt) {
  Bytes frame = commandFrame(kFormat, formatArguments("HOLIDAY", "A:\\"));
  // Offset 64 + 8 is the message size in the head that follows the 64-byte header: 16-byte head +
  // 168 argument bytes = 184, plus "A:\" and its terminator = 188.
  ASSERT_EQ(get32(frame, 64 + 8), 188u);  // message size: 184 + "A:\" + terminator
  EXPECT_EQ(exchange(frame), plainReply(kFormat, 0, progress(100)));
  std::optional<MemoryCard> card = camera.card("A:\\");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->label(), "HOLIDAY");
  EXPECT_EQ(card->usedBytes(), 0u);
  EXPECT_EQ(card->freeBytes(), 8u << 20);
  EXPECT_EQ(card->findFolder("DCIM"), nullptr);
}

TEST_F(FormatTest, DriveNamesMatchWithoutRegardToCase) {
  // Empty label and a lower-case drive name still reach the card inserted as "A:\".
  EXPECT_EQ(status(exchange(commandFrame(kFormat, formatArguments("", "a:\\")))), 0u);
  EXPECT_EQ(camera.card("A:\\")->usedBytes(), 0u);
}

TEST_F(FormatTest, RefusedFormatsLeaveTheCardAsItWas) {
  MemoryCard locked = *camera.card("A:\\");
  locked.setWriteProtected(true);
  camera.insertCard(locked);
  Bytes longLabel(33, 'L');
  Bytes unterminatedLabel = formatArguments("", "A:\\");
  // Offsets 8 to 40 are the label field, so filling it with 'L' leaves the label unterminated
  // while the drive name stays valid.
  std::fill(unterminatedLabel.begin() + 8, unterminatedLabel.begin() + 40, 'L');
  struct Case {
    const char* what;
    Bytes arguments;
    std::uint32_t status;
  } cases[] = {
      {"write-protected card", formatArguments("X", "A:\\"), 0x02000044},
      {"no card in that drive", formatArguments("X", "B:\\"), 0x02000087},
      {"label without terminator", unterminatedLabel, 0x02000086},
      {"drive name missing", Bytes(8 + 32 + 128, 0), 0x02000086},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every refusal answers with progress 0 and leaves the card untouched.
    EXPECT_EQ(exchange(commandFrame(kFormat, c.arguments)), plainReply(kFormat, c.status, progress(0)));
    EXPECT_EQ(camera.card("A:\\")->usedBytes(), 5000u);
  }
}

}  // namespace
}  // namespace sim::compact::testing
