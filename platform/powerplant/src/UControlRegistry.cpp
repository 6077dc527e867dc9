/*
 * Registers each listed control class with URegistrar so that it can be created by class. A new
 * control class needs both its header and a RegisterClass_ line in this function.
 */
#include "UControlRegistry.h"

#include "LCaption.h"
#include "LCheckBox.h"
#include "LCheckBoxGroupBox.h"
#include "LCicnButton.h"
#include "LClock.h"
#include "LControl.h"
#include "LEditText.h"
#include "LIconControl.h"
#include "LPopupButton.h"
#include "LPushButton.h"
#include "LRadioButton.h"
#include "LRadioGroupView.h"
#include "LSlider.h"
#include "LStaticText.h"
#include "LStdButton.h"
#include "LStdControl.h"
#include "LTabsControl.h"
#include "URegistrar.h"

namespace UControlRegistry {

void RegisterAMClasses() {
  // The function registers 17 classes, in listing order.
  RegisterClass_(LControl);
  RegisterClass_(LStdControl);
  RegisterClass_(LPushButton);
  RegisterClass_(LStaticText);
  RegisterClass_(LStdButton);
  RegisterClass_(LCicnButton);
  RegisterClass_(LCaption);
  RegisterClass_(LCheckBox);
  RegisterClass_(LCheckBoxGroupBox);
  RegisterClass_(LRadioButton);
  RegisterClass_(LRadioGroupView);
  RegisterClass_(LSlider);
  RegisterClass_(LIconControl);
  RegisterClass_(LClock);
  RegisterClass_(LTabsControl);
  RegisterClass_(LEditText);
  RegisterClass_(LPopupButton);
}

}  // namespace UControlRegistry
