// The personal-function page's UI table moved into its controls and back.
#include "LCheckBox.h"
#include "LStdPopupMenu.h"
#include "setui/newer/PFnViewCtl.h"
#include "setui/newer/PFnWhiteBalanceItems.h"

namespace setui::newer {

// Register items are rebuilt first so each stored white-balance value maps to an item that exists;
// listening stops so the SetValue calls run no rules and mark no change.
void CPFnViewCtl::SetDataToUI() {
  CheckWhiteBalanceData();
  StopListening();
  for (const BoundFunction& function : mFunctions) {
    const PFnFunctionPanes& panes = *function.panes;
    const S_PFnUIData& record = mTable[panes.function];
    function.box->SetValue(record.state);
    if (panes.kind == PFnControlKind::kRadioButtons) {
      // Only the first button with a value is set; none when all are 0.
      for (std::size_t k = 0; k < panes.count; ++k) {
        if (record.values[k] == 0) continue;
        RadioButton(panes.subs[k])->SetValue(record.values[k]);
        break;
      }
    }
    for (std::size_t k = 0; k < panes.count; ++k) {
      LControl* control = function.subs[k];
      if (control == nullptr) continue;
      // The white-balance pop-up shows an item mapped from the stored value through the registered
      // registers.
      control->SetValue(control == mWhiteBalance ? PFnWhiteBalanceItemOf(record.values[k], mRegisteredRegisters)
                                                 : SInt32(record.values[k]));
    }
    // Message 0 makes the rule recount checked option boxes and set enabling from the box's state.
    ApplyRule(function, 0);
  }
  StartListening();
  TextOutToCombination();
}

void CPFnViewCtl::GetDataFromUI() {
  for (const BoundFunction& function : mFunctions) {
    const PFnFunctionPanes& panes = *function.panes;
    S_PFnUIData& record = mTable[panes.function];
    // The box's value is taken as the state, 0 to 2.
    record.state = static_cast<UInt16>(function.box->GetValue());
    for (std::size_t k = 0; k < panes.count; ++k) {
      if (panes.subs[k] == 0) continue;  // setui_w12's first value of function 19 stays
      const LControl* control =
          panes.kind == PFnControlKind::kRadioButtons ? RadioButton(panes.subs[k]) : function.subs[k];
      const SInt32 value = control->GetValue();
      // The chosen white-balance item maps back to a stored value through the registered
      // registers.
      record.values[k] = control == mWhiteBalance ? PFnWhiteBalanceValueOf(value, mRegisteredRegisters)
                                                  : static_cast<UInt16>(value);
    }
  }
}

}  // namespace setui::newer
