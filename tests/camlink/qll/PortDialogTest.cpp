// The port selection dialog behind qllGetCameraPort, answered by the scripted
// user: the camera chosen in it is the one the descriptor opens.
#include <cstring>
#include <string>

#include "Controls.h"
#include "Dialogs.h"
#include "QllFixture.h"
#include "ScriptedUser.h"
#include "sim/compact/CatalogueModel.h"

namespace qlltest {
namespace {

constexpr UInt16 kDialogSelector = 2;
constexpr DialogItemIndex kOK = 1, kCancel = 2, kModelPopup = 4;
constexpr UInt16 kQuill500 = 0x3113;  // the catalogue's Quill 500, beside the sample's Quill 300

DialogRef front() { return GetDialogFromWindow(FrontWindow()); }

class QllPortDialogTest : public QllTest {
 protected:
  void SetUp() override {
    QllTest::SetUp();
    second = std::make_shared<sim::compact::VirtualCompactCamera>(
        sim::compact::catalogueModel(compact->camera().model().vendorId, kQuill500, "Quill 500"));
    ASSERT_NE(platform::usb::VirtualBus::instance().plug(second), 0u);
  }

  std::shared_ptr<sim::compact::VirtualCompactCamera> second;
};

TEST_F(QllPortDialogTest, TheCameraChosenInTheDialogIsTheOneThatOpens) {
  testsupport::ScriptedUser user;
  // The models are listed by name: the Quill 500 comes second.
  user.look([] {
    ControlRef popup = nullptr;
    GetDialogItemAsControl(front(), kModelPopup, &popup);
    SetControl32BitValue(popup, 2);
  });
  user.clickItem(kOK);
  qlPortDescrip port{};
  ASSERT_EQ(qll.qllGetCameraPort(kDialogSelector, 0, 0, &port), 0u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(port.type, camlink::kDsPortTypeCompactUSB);
  EXPECT_EQ(port.u.usb.modelID & 0xFFFF, kQuill500);

  UInt32 connH = 0;
  ASSERT_EQ(qll.qllOpenCameraComm(&port, Notifications::procedure, 7, &connH), 0u);
  qlModelDescrip model{};
  EXPECT_EQ(qll.qllGetModelDescrip(connH, &model), 0u);
  EXPECT_STREQ(model.name, "Quill 500");
  EXPECT_EQ(second->camera().sessionState(), sim::compact::SessionState::awake);
  EXPECT_NE(compact->camera().sessionState(), sim::compact::SessionState::awake);
  EXPECT_EQ(qll.qllCloseCameraComm(connH), 0u);
}

TEST_F(QllPortDialogTest, CancellingTheDialogChoosesNothing) {
  testsupport::ScriptedUser user;
  user.clickItem(kCancel);
  qlPortDescrip port{};
  EXPECT_EQ(qll.qllGetCameraPort(kDialogSelector, 0, 0, &port), 1u);
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(port.type, 0u);
}

}  // namespace
}  // namespace qlltest
