/*
 * A standard push-button control with nothing beyond its base class.
 */
#include "LStdButton.h"

#include "ControlDefinitions.h"

LStdButton::LStdButton(LStream* stream) : LStdControl(stream, kControlPushButtonProc) {}
