/*
 * Group box whose title is a check box. Value, range, value message and title are all forwarded to
 * that title box, which is made in the constructor from the stream's control record. When the
 * title box changes, the group enables or disables its other sub-panes and broadcasts the new
 * value under the title box's value message.
 */
#include "LCheckBoxGroupBox.h"

#include "ControlDefinitions.h"
#include "LCheckBox.h"
#include "LStream.h"

// The title's check box: it tells its changes to the group, which tells
// them on under the group's value message.
class LCheckBoxGroupBox::TitleBox : public LCheckBox {
 public:
  TitleBox(LCheckBoxGroupBox& group, const SPaneInfo& paneInfo, const SControlInfo& controlInfo, ConstStr255Param title)
      : LCheckBox(paneInfo, controlInfo, kControlGroupBoxCheckBoxProc, title), mGroup(group) {}

 protected:
  // The box does no broadcast of its own; each change goes to the group.
  void BroadcastValueMessage() override { mGroup.TitleBoxChanged(); }

 private:
  LCheckBoxGroupBox& mGroup;
};

namespace {

// The title box fills the group's frame and follows its size.
SPaneInfo TitleBoxPane(LView* group) {
  SPaneInfo pane;
  group->GetFrameSize(pane.width, pane.height);
  // Bound on all four sides, so the box keeps filling the group when the group is resized.
  pane.bindings = {true, true, true, true};
  pane.superView = group;
  return pane;
}

}  // namespace

LCheckBoxGroupBox::LCheckBoxGroupBox(LStream* stream) : LView(stream) {
  // The record order is the view record, then the control record, then the title as a Pascal
  // string.
  SControlInfo control = SControlInfo::Read(*stream);
  Str255 title;
  *stream >> title;
  mTitleBox = new TitleBox(*this, TitleBoxPane(this), control, title);
}

SInt32 LCheckBoxGroupBox::GetValue() const { return mTitleBox->GetValue(); }
void LCheckBoxGroupBox::SetValue(SInt32 value) { mTitleBox->SetValue(value); }
SInt32 LCheckBoxGroupBox::GetMinValue() const { return mTitleBox->GetMinValue(); }
SInt32 LCheckBoxGroupBox::GetMaxValue() const { return mTitleBox->GetMaxValue(); }
void LCheckBoxGroupBox::SetMinValue(SInt32 minValue) { mTitleBox->SetMinValue(minValue); }
void LCheckBoxGroupBox::SetMaxValue(SInt32 maxValue) { mTitleBox->SetMaxValue(maxValue); }
MessageT LCheckBoxGroupBox::GetValueMessage() const { return mTitleBox->GetValueMessage(); }

StringPtr LCheckBoxGroupBox::GetDescriptor(Str255 outDescriptor) const {
  return mTitleBox->GetDescriptor(outDescriptor);
}

void LCheckBoxGroupBox::SetDescriptor(ConstStr255Param descriptor) { mTitleBox->SetDescriptor(descriptor); }

// The members as read start in step with the value read.
void LCheckBoxGroupBox::FinishCreateSelf() { EnableMembers(); }

void LCheckBoxGroupBox::EnableMembers() {
  // Any nonzero value enables the members, so a mixed value of 2 counts as on, just as 1 does.
  bool on = GetValue() != 0;
  for (LPane* pane : GetSubPanes()) {
    // The title box stays enabled so that it can still be clicked back on.
    if (pane == mTitleBox) continue;
    on ? pane->Enable() : pane->Disable();
  }
}

void LCheckBoxGroupBox::TitleBoxChanged() {
  EnableMembers();
  MessageT message = GetValueMessage();
  // With no value message, the members are still updated but nothing is broadcast.
  if (message == msg_Nothing) return;
  SInt32 value = GetValue();
  // The listeners get a pointer to a local copy of the value, valid only while they hear the
  // message.
  BroadcastMessage(message, &value);
}
