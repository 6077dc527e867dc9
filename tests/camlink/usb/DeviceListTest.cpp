// The connected-camera list, read from the registry of the virtual bus, and
// JudgeConnectDevice.
#include <string>
#include <vector>

#include "InterruptTestDevice.h"
#include "UsbRuntimeFixture.h"
#include "testing/PTPProductsForTests.h"
#include "tools/CameraCatalogue.h"

namespace camlink::usbtest {
namespace {

// Reads a Pascal string: pascal[0] is the length, and that many bytes follow it. For example, {3,
// 'x', 'y', 'z'} gives "xyz" and a zeroed Str31 gives "".
std::string text(ConstStringPtr pascal) { return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]); }

// The list name of a product: its driver name without the kind tag.
std::string listName(SInt16 product) {
  Str255 driverName;
  ChangeProductIDToDriverName(product, driverName);
  // substr(1) throws std::out_of_range if the driver name comes back empty, so every product
  // passed here must have a driver name of at least one character.
  return text(driverName).substr(1);
}

// The USB address of the device plugged at locationID, read from the registry.
int usbAddressAt(UInt32 locationID) { return locatAddrAt(locationID) & 0xFF; }

// One list row as the accessors give it back. The defaulted == lets EXPECT_EQ compare whole
// vectors of rows, field by field.
struct Entry {
  std::string name;
  SInt16 productID;
  SInt16 locatAddr;
  bool operator==(const Entry&) const = default;
};

// Walks indexes 0 to count - 1, so the rows come out in the list's current order, sorted or not.
// Each name starts zeroed, so a name that is never written reads as "".
std::vector<Entry> listEntries() {
  std::vector<Entry> entries;
  for (SInt16 i = 0; i < GetDeviceArrayCount(); ++i) {
    Str31 name = {};
    Entry entry{};
    GetDeviceArrayName(name, i);
    GetDeviceArrayID(&entry.productID, &entry.locatAddr, i);
    entry.name = text(name);
    entries.push_back(entry);
  }
  return entries;
}

// Builds a row for AppendDeviceArray with no bus behind it. The name becomes a Pascal string whose
// length byte is name.size(). Product defaults to 1 and location to 0.
MyDeviceTable table(const std::string& name, SInt16 product = 1, SInt16 location = 0) {
  MyDeviceTable entry{};
  entry.name[0] = UInt8(name.size());
  name.copy(reinterpret_cast<char*>(entry.name + 1), name.size());
  entry.productID = product;
  entry.locatAddr = location;
  return entry;
}

using DeviceListTest = UsbRuntimeTest;

TEST_F(DeviceListTest, EachServedCameraGivesOneEntryWithNameProductAndLocation) {
  // The two Quill300 cameras differ only in where they are plugged, so only the "@address" suffix
  // and the location tell them apart.
  UInt32 first = plugCameraAt(1);
  UInt32 second = plugCameraAt(2);
  UInt32 third = plug(std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel(kProductIDQuill500)), 3);
  // Not listed: a camera the library does not serve, another maker's device.
  plug(std::make_shared<InterruptTestDevice>("Quill 200", SInt16(0x3105)), 4);
  // Same product ID as a served camera but a different vendor, so the vendor check alone is what
  // keeps this device out.
  plug(std::make_shared<InterruptTestDevice>("Other", kProductIDQuill300, UInt16(kMakerVendorID + 1)), 5);

  // The list must exist before it can be filled; every fill and read below works on the list this
  // call creates.
  ASSERT_NE(CreateDeviceArray(kCFAllocatorMalloc), nullptr);
  SetDeviceArrayDeviceInfo();
  // Three of the five plugged devices qualify: the 0x3105 device is not a camera product, and the
  // device at port 5 has another vendor ID.
  ASSERT_EQ(GetDeviceArrayCount(), 3);
  // Rows come out in registry order until they are sorted, so the comparison only holds after this
  // call.
  SortDeviceArray();
  std::vector<Entry> expected = {
      {listName(kProductIDQuill300) + "@" + std::to_string(usbAddressAt(first)), kProductIDQuill300,
       locatAddrAt(first)},
      {listName(kProductIDQuill300) + "@" + std::to_string(usbAddressAt(second)), kProductIDQuill300,
       locatAddrAt(second)},
      {listName(kProductIDQuill500) + "@" + std::to_string(usbAddressAt(third)), kProductIDQuill500,
       locatAddrAt(third)},
  };
  // std::string's < compares characters as unsigned bytes, which is the order SortDeviceArray is
  // expected to produce (see the next test).
  std::sort(expected.begin(), expected.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  EXPECT_EQ(listEntries(), expected);
  EXPECT_NE(expected[0].locatAddr, expected[1].locatAddr);
  // Shifting the 16-bit location right by 8 keeps its high byte, which must be 1 for the cameras
  // on this bus.
  EXPECT_EQ(expected[0].locatAddr >> 8, 1) << "bus number in the high byte";
}

TEST_F(DeviceListTest, RefillingReplacesTheEntries) {
  auto camera = plugCamera(1);
  CreateDeviceArray(kCFAllocatorMalloc);
  SetDeviceArrayDeviceInfo();
  // A second fill on the same bus must leave one row, not two, so each fill replaces the rows
  // rather than appending to them.
  SetDeviceArrayDeviceInfo();
  EXPECT_EQ(GetDeviceArrayCount(), 1);
  // After the unplug the registry no longer has the camera, so the next fill empties the list.
  platform::usb::VirtualBus::instance().unplug(*camera);
  SetDeviceArrayDeviceInfo();
  EXPECT_EQ(GetDeviceArrayCount(), 0);
}

TEST_F(DeviceListTest, NamesSortBytewiseWithPrefixesFirstAndTiesInOrder) {
  CreateDeviceArray(kCFAllocatorMalloc);
  // Ties and prefixes are both covered: the two "A" rows differ only in product (1, then 2), and
  // "A" is a prefix of "A@12", "A@3" and "AB".
  for (const MyDeviceTable& entry : {table("B@3"), table("A@3"), table("A@12"), table("AB"), table("A", 1),
                                     table("A", 2), table("\xC0"), table("a")})
    AppendDeviceArray(&entry);
  SortDeviceArray();
  std::vector<std::string> names;
  std::vector<SInt16> products;
  for (const Entry& entry : listEntries()) {
    names.push_back(entry.name);
    products.push_back(entry.productID);
  }
  // The order is bytewise. '@' (0x40) comes before 'B' (0x42), so "A@12" comes before "AB". '1'
  // comes before '3', so "A@12" comes before "A@3", the reverse of numeric order. 'a' (0x61) comes
  // before 0xC0 only when bytes are compared unsigned.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A", "A@12", "A@3", "AB", "B@3", "a", "\xC0"}));
  // Product 1 was appended before product 2, so equal names must keep the order they were appended
  // in.
  EXPECT_EQ(products[0], 1);
  EXPECT_EQ(products[1], 2);
}

TEST_F(DeviceListTest, SortNeedsAsManyPassesAsTheListHasEntries) {
  struct Row {
    std::vector<std::string> appended;
    std::vector<std::string> sorted;
  };
  // Each row is fully reversed or rotated, so a sort that makes fewer passes than there are rows
  // leaves some rows out of place.
  for (const Row& row : {Row{{"C", "B", "A"}, {"A", "B", "C"}}, Row{{"B", "C", "A"}, {"A", "B", "C"}},
                         Row{{"D@4", "C@3", "B@2", "A@1"}, {"A@1", "B@2", "C@3", "D@4"}}}) {
    // Each row builds a fresh list. The expectation that only that row's names come back depends
    // on CreateDeviceArray starting empty.
    CreateDeviceArray(kCFAllocatorMalloc);
    for (const std::string& name : row.appended) {
      MyDeviceTable entry = table(name);
      AppendDeviceArray(&entry);
    }
    SortDeviceArray();
    std::vector<std::string> names;
    for (const Entry& entry : listEntries()) names.push_back(entry.name);
    // Streams the row's first appended name, so a failure shows which row broke.
    EXPECT_EQ(names, row.sorted) << row.appended.front();
  }
}

TEST_F(DeviceListTest, IndexesAreClampedToTheList) {
  CreateDeviceArray(kCFAllocatorMalloc);
  for (const MyDeviceTable& entry : {table("first", 1, 11), table("second", 2, 22)}) AppendDeviceArray(&entry);
  struct Row {
    SInt16 index;
    const char* name;
    SInt16 product;
  };
  // Out-of-range indexes are clamped rather than rejected: -1 reads row 0, and 2 or 0x7FFF (the
  // largest SInt16) read the last row.
  for (const Row& row : {Row{-1, "first", 1}, Row{0, "first", 1}, Row{1, "second", 2}, Row{2, "second", 2},
                         Row{SInt16(0x7FFF), "second", 2}}) {
    Str31 name = {};
    SInt16 product = 0;
    SInt16 location = 0;
    GetDeviceArrayName(name, row.index);
    GetDeviceArrayID(&product, &location, row.index);
    EXPECT_EQ(text(name), row.name) << row.index;
    EXPECT_EQ(product, row.product) << row.index;
    EXPECT_EQ(location, row.product * 11) << row.index;
  }
  // Null output pointers are allowed: the call must return without writing through them.
  GetDeviceArrayID(nullptr, nullptr, 0);
}

TEST_F(DeviceListTest, EmptyListWritesZerosAndLeavesTheNameAlone) {
  CreateDeviceArray(kCFAllocatorMalloc);
  EXPECT_EQ(GetDeviceArrayCount(), 0);
  SInt16 product = 5;
  SInt16 location = 5;
  // With no rows there is nothing to clamp to, so both outputs are overwritten with 0. The name,
  // by contrast, is left untouched, as the next lines check.
  GetDeviceArrayID(&product, &location, 0);
  EXPECT_EQ(product, 0);
  EXPECT_EQ(location, 0);
  Str31 name = {3, 'x', 'y', 'z'};
  GetDeviceArrayName(name, 0);
  EXPECT_EQ(text(name), "xyz");
}

TEST_F(DeviceListTest, WithoutAListNothingHappens) {
  // Once the list is released, every list call below must do nothing: the append adds nothing, the
  // count stays 0, and the product output keeps its 5.
  ReleaseDeviceArray();
  MyDeviceTable entry = table("A");
  AppendDeviceArray(&entry);
  SetDeviceArrayDeviceInfo();
  SortDeviceArray();
  AllRemoveDeviceArray();
  EXPECT_EQ(GetDeviceArrayCount(), 0);
  SInt16 product = 5;
  GetDeviceArrayID(&product, nullptr, 0);
  EXPECT_EQ(product, 5);
}

TEST_F(DeviceListTest, LongNamesAreCutSoThatTheWholeAddressFits) {
  CreateDeviceArray(kCFAllocatorMalloc);
  MyDeviceTable entry = table(std::string(31, 'N'));
  // The name holds 31 bytes, but its length byte claims 200. Reading it back must give 31, the
  // most a Str31 holds.
  entry.name[0] = 200;  // a length beyond the name's room is cut, not copied
  AppendDeviceArray(&entry);
  Str31 name = {};
  GetDeviceArrayName(name, 0);
  EXPECT_EQ(name[0], 31);

  std::string product(40, 'P');
  UInt32 location = plug(std::make_shared<InterruptTestDevice>(product), 7);
  // The address suffix is '@' plus the USB address in decimal. Its length decides how much of the
  // product name is kept.
  std::string address = std::string(1, '@').append(std::to_string(usbAddressAt(location)));
  io_iterator_t iterator = 0;
  // Only one device is on the bus in this test, so the first device service is the 40-character
  // one.
  IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBDeviceClassName), &iterator);
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  Str31 built = {};
  EXPECT_EQ(GetDeviceProperty(built, service, nullptr), KERN_SUCCESS);
  IOObjectRelease(service);
  // The product name is cut to 31 minus the suffix length, so the suffix always fits whole. For
  // example, a suffix "@5" leaves 29 'P's, 31 characters in all.
  EXPECT_EQ(text(built), product.substr(0, 31 - address.size()) + address);
}

TEST_F(DeviceListTest, EntryThatCannotBeAllocatedIsLeftOut) {
  CFAllocatorContext context{};
  // Every allocation through this allocator fails, so the append below has no memory for its row.
  context.allocate = [](CFIndex, CFOptionFlags, void*) -> void* { return nullptr; };
  CFAllocatorRef failing = CFAllocatorCreate(kCFAllocatorDefault, &context);
  CreateDeviceArray(failing);
  MyDeviceTable entry = table("A");
  AppendDeviceArray(&entry);
  // The failed append is skipped without error, and the list stays empty.
  EXPECT_EQ(GetDeviceArrayCount(), 0);
  // The list was created with this allocator, so the list is released before the allocator.
  ReleaseDeviceArray();
  CFRelease(failing);
}

TEST_F(DeviceListTest, MissingAddressCountsZeroInTheLocation) {
  UInt32 location = plugCameraAt(1);
  // An interface service carries the location but no USB address.
  io_iterator_t iterator = 0;
  // An interface service is used on purpose: it has a location ID but no USB address.
  IOServiceGetMatchingServices(kIOMasterPortDefault, IOServiceMatching(kIOUSBInterfaceClassName), &iterator);
  io_service_t service = IOIteratorNext(iterator);
  IOObjectRelease(iterator);
  SInt16 locatAddr = -1;
  Str31 name = {2, 'a', 'b'};
  EXPECT_EQ(GetDeviceProperty(name, service, &locatAddr), KERN_SUCCESS);
  IOObjectRelease(service);
  // The location's top byte becomes the high byte and the missing address counts as 0. For
  // example, location 0x01100000 gives 0x0100.
  EXPECT_EQ(locatAddr, SInt16((location >> 24) << 8));
  // With no address, nothing is appended and the caller's existing "ab" is kept.
  EXPECT_EQ(text(name), "ab") << "no address to append";
  // Service 0 is no service: the call returns 1 instead of KERN_SUCCESS.
  EXPECT_EQ(GetDeviceProperty(name, 0, &locatAddr), 1);
}

TEST_F(DeviceListTest, CameraProductIDsAreTheServedAndThePTPOnes) {
  struct Row {
    SInt16 product;
    bool camera;
  };
  for (const Row& row : {Row{kProductIDQuill300, true}, Row{kProductIDQuill550, true}, Row{SInt16(0x3105), false},
                         Row{SInt16(0x3337), false}, Row{0, false}, Row{-1, false}}) {
    EXPECT_EQ(bool(IsCameraProductID(row.product)), row.camera) << row.product;
  }
  // Adding 0x3337 to the PTP list is enough to make it count as a camera product.
  usePTPProducts({0x3337});
  EXPECT_TRUE(IsCameraProductID(0x3337));
}

// --- JudgeConnectDevice --------------------------------------------------------

using JudgeConnectDeviceTest = UsbRuntimeTest;

TEST_F(JudgeConnectDeviceTest, FindsTheCameraAndGivesItsNameAndLocation) {
  UInt32 location = plugCameraAt(1);
  Str31 name = {};
  SInt16 locatAddr = 0;
  // A zero location, as here, finds any camera of the model. The name has the same form as a list
  // row.
  EXPECT_TRUE(JudgeConnectDevice(kProductIDQuill300, name, &locatAddr));
  EXPECT_EQ(locatAddr, locatAddrAt(location));
  EXPECT_EQ(text(name), listName(kProductIDQuill300) + "@" + std::to_string(usbAddressAt(location)));
  // Name and location outputs are optional: nulls must still give the answer.
  EXPECT_TRUE(JudgeConnectDevice(kProductIDQuill300, nullptr, nullptr));
}

TEST_F(JudgeConnectDeviceTest, FindsACameraPluggedAfterOtherDevices) {
  // A device from another vendor with the same product ID, plugged first, must be passed over.
  plug(std::make_shared<InterruptTestDevice>("Other", kProductIDQuill300, UInt16(kMakerVendorID + 1)), 1);
  plugCameraAt(2);
  UInt32 wanted = plug(std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel(kProductIDQuill500)), 3);
  SInt16 locatAddr = 0;
  EXPECT_TRUE(JudgeConnectDevice(kProductIDQuill500, nullptr, &locatAddr));
  EXPECT_EQ(locatAddr, locatAddrAt(wanted));
}

TEST_F(JudgeConnectDeviceTest, LocationGivenSelectsAmongCamerasOfOneModel) {
  plugCameraAt(1);
  UInt32 second = plugCameraAt(2);
  // A nonzero location on input selects the camera plugged there. On success the same value is
  // written back.
  SInt16 locatAddr = locatAddrAt(second);
  Str31 name = {};
  EXPECT_TRUE(JudgeConnectDevice(kProductIDQuill300, name, &locatAddr));
  EXPECT_EQ(locatAddr, locatAddrAt(second));
  EXPECT_EQ(text(name), listName(kProductIDQuill300) + "@" + std::to_string(usbAddressAt(second)));

  // Adding 0x40 changes only the low byte, the USB address, so no camera matches and the call
  // fails.
  locatAddr = SInt16(locatAddrAt(second) + 0x40);
  EXPECT_FALSE(JudgeConnectDevice(kProductIDQuill300, nullptr, &locatAddr));
}

TEST_F(JudgeConnectDeviceTest, AbsentCameraIsNotFoundAndNamesTheLastMakerDeviceSeen) {
  UInt32 other = plug(std::make_shared<sim::compact::VirtualCompactCamera>(cameraModel(kProductIDQuill500)), 1);
  Str31 name = {};
  // Even on failure the name is filled, here with the Quill500 row: the last maker device the
  // search went past.
  EXPECT_FALSE(JudgeConnectDevice(kProductIDQuill300, name, nullptr));
  EXPECT_EQ(text(name), listName(kProductIDQuill500) + "@" + std::to_string(usbAddressAt(other)));
  // With nothing on the bus there is no device to name; only the false result is checked.
  platform::usb::VirtualBus::instance().unplugAll();
  EXPECT_FALSE(JudgeConnectDevice(kProductIDQuill300, name, nullptr));
}

}  // namespace
}  // namespace camlink::usbtest
