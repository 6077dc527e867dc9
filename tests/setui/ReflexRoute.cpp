#include "ReflexRoute.h"

#include <gtest/gtest.h>

#include "CoreFoundation/CoreFoundation.h"

namespace setuitest {

UInt32 showSettingsThrough(sim::reflex::Driver driver, const char* driverIdentifier, sim::reflex::Camera camera,
                           std::size_t* index) {
  std::size_t plugged = sim::reflex::plug(driver, std::move(camera));
  if (index) *index = plugged;
  const camlink::dsPORTDescrip port = sim::reflex::camera(driver, plugged).port;
  CFStringRef identifier = CFStringCreateWithCString(nullptr, driverIdentifier, kCFStringEncodingASCII);
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  EXPECT_NE(bundle, nullptr);
  if (!bundle) return 0xFFFFFFFF;
  auto symbol = [&](const char* name) {
    CFStringRef cfName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingASCII);
    void* pointer = CFBundleGetFunctionPointerForName(bundle, cfName);
    CFRelease(cfName);
    EXPECT_NE(pointer, nullptr) << name;
    return pointer;
  };
  reinterpret_cast<camlink::dsERRORCODE (*)()>(symbol("baseInitialCommunicate"))();
  if (driver == sim::reflex::Driver::kFireWire) {
    EXPECT_EQ(
        reinterpret_cast<camlink::dsERRORCODE (*)(const camlink::dsPORTDescrip*)>(symbol("base1394OpenPort"))(&port),
        0u);
    return reinterpret_cast<camlink::dsERRORCODE (*)(UInt32, UInt32)>(symbol("baseShowSettingsUI"))(0, 0);
  }
  camlink::dsCamObj object = nullptr;
  EXPECT_EQ(reinterpret_cast<camlink::dsERRORCODE (*)(camlink::dsCamObj*, const camlink::dsPORTDescrip*)>(
                symbol("wrapOpenPort"))(&object, &port),
            0u);
  return reinterpret_cast<camlink::dsERRORCODE (*)(camlink::dsCamObj, UInt32, UInt32)>(symbol("wrapShowSettingsUI"))(
      object, 0, 0);
}

}  // namespace setuitest
