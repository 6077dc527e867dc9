/*
 * A static text control whose text is its descriptor, copied into the toolbox control when it is
 * created and on each SetDescriptor.
 */
#include "LStaticText.h"

#include "ControlDefinitions.h"

LStaticText::LStaticText(LStream* stream) : LStdControl(stream, kControlStaticTextProc) {}

void LStaticText::SetDescriptor(ConstStr255Param descriptor) {
  LStdControl::SetDescriptor(descriptor);
  PutTextIntoControl();
  Refresh();
}

void LStaticText::FinishCreateSelf() {
  LStdControl::FinishCreateSelf();
  PutTextIntoControl();
}

void LStaticText::PutTextIntoControl() {
  if (GetMacControl() == nullptr) return;
  Str255 text;
  GetDescriptor(text);
  // The length byte is dropped; only the characters are passed as data, with the length as the
  // size.
  SetControlData(GetMacControl(), 0, kControlStaticTextTextTag, text[0], text + 1);
}
