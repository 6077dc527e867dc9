// One driver asked for its cameras: the count, then the descriptors; the list
// holds what the driver wrote, never more than the array it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drivers/PortListing.h"

namespace camlink::test {
namespace {

// A driver that announces `announced` cameras, then writes `written` of them
// (model IDs 1, 2, ...), answering how many it wrote.
struct FakeDriver {
  static inline UInt32 announced = 0;
  static inline UInt32 written = 0;
  static dsERRORCODE ask(UInt32* count, dsPORTDescrip* list) {
    if (list == nullptr) {
      *count = announced;
      return 0;
    }
    UInt32 writes = std::min(written, *count);
    for (UInt32 i = 0; i < writes; ++i) list[i].u.ieee1394.modelID = i + 1;
    *count = written;
    return 0;
  }
};

TEST(PortListingTest, TheListCountsWhatTheDriverWroteWithinItsArray) {
  struct Row {
    UInt32 announced, written, listed;
  };
  const Row rows[] = {{2, 1, 1}, {2, 2, 2}, {2, 5, 2}, {3, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.announced << " announced, " << row.written << " written");
    FakeDriver::announced = row.announced;
    FakeDriver::written = row.written;
    DriverListing listing = askDriverForPorts(FakeDriver::ask);
    EXPECT_EQ(listing.status, 0);
    ASSERT_TRUE(listing.allocated);
    ASSERT_EQ(listing.list.count, row.listed);
    for (UInt32 i = 0; i < listing.list.count; ++i) {
      const UInt32 model = listing.list.entries[i].u.ieee1394.modelID;  // packed: read by value
      EXPECT_EQ(model, i + 1);
    }
    disposePortList(listing.list);
  }
}

}  // namespace
}  // namespace camlink::test
