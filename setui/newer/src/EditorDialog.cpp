/*
 * Edits one camera record through a RecordDriver. GetRecord and SetRecord forward to the driver's
 * get and set callbacks, or return kStatusNoDriverTable when a callback is absent.
 * CommunicationError hands a status back through setResult and quits, and the alert helpers ask
 * about discarding changes or report a bad parameter.
 */
#include "setui/newer/EditorDialog.h"

#include "setui/common/ErrorAlerts.h"

namespace setui::newer {
namespace {

constexpr SInt16 kItemUnsavedChanges = 7;
constexpr SInt16 kItemInvalidParameter = 24;

}  // namespace

CEditorDialog::CEditorDialog(LStream* stream, RecordDriver driver) : LDialogBox(stream), mDriver(std::move(driver)) {
  // A driver without its table is reported at once, which quits before the dialog is ever used.
  if (!mDriver.HasTable()) CommunicationError(kStatusNoDriverTable);
}

UInt32 CEditorDialog::GetRecord(UInt32 size, void* record) const {
  return mDriver.get ? mDriver.get(size, record) : kStatusNoDriverTable;
}

UInt32 CEditorDialog::SetRecord(UInt32 size, void* record) const {
  return mDriver.set ? mDriver.set(size, record) : kStatusNoDriverTable;
}

void CEditorDialog::CommunicationError(UInt32 result) {
  if (mDriver.setResult) mDriver.setResult(result);
  ProcessCommand(cmd_Quit);
}

void CEditorDialog::ShowInvalidParameter() { ShowMessageAlert<NewerAlerts>(kItemInvalidParameter, this); }

bool CEditorDialog::ConfirmDiscardChanges() {
  Str255 text;
  GetIndString(text, kMessagesSTR, kItemUnsavedChanges);
  return COrvaDialog<NewerAlerts>::ShowAlert(text, kAlertQuestion, this) == kAlertOK;
}

}  // namespace setui::newer
