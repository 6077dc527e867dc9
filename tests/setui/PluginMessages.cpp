/*
 * Supplies the exact texts each newer plug-in's numbered messages must read, chosen by the
 * plug-in's name. expectedMessages matches the name to one of two fixed tables; expectedMessage
 * scans that table for one item number. The tables live in an anonymous namespace for the whole
 * run, so the references handed out stay valid.
 */
#include "PluginMessages.h"

#include <cstring>

namespace setuitest {
namespace {

// Items run from 1 to 26 without a gap, so the table's size plus one is the first item past its
// end. The two plug-ins listed in expectedMessages share this table.
const std::vector<MessageItem> kMainDialogMessages = {
    {1, ""},
    {2, ""},
    {3, ""},
    {4, "This table holds no tone curve."},
    {5, ""},
    {6, "Personal function 25 uses this white balance. Delete it anyway? Personal function 25 is then written again."},
    {7, "The changes in this dialog have not been written to the camera. Close it anyway?"},
    {8, "Delete the white balance \"%s\"?"},
    {9, "The camera could not be reached, or it sent a value outside its range. Check that it is connected and switched on, then try again."},
    {10, ""},
    {11, "The date and time must lie between 2000 and 2030. The camera's clock was not set."},
    {12, "Personal function 5: the second setting must lie less than three steps after the first."},
    {13, "Personal function 20: enter a number from 2 to 99."},
    {14, "Personal function 23: each time must lie between 0 and 3600 seconds."},
    {15, ""},
    {16, "The white balance of this register has changed. Register it before choosing another?"},
    {17, "The camera's clock could not be read or lies outside 2000 to 2030; the computer's time is shown."},
    {18, "The computer's clock lies outside 2000 to 2030; the clock starts from 2000-01-01."},
    {19, "This file is not a file of this camera, or it is damaged."},
    {20, ""},
    {21, ""},
    {22, ""},
    {23, ""},
    {24, "The camera holds values outside their ranges; fixed values are shown instead."},
    {25, "The file could not be read."},
    {26, "The file could not be saved."},
};

// This table numbers its items its own way. Item 1 is the formatting question here, and the clock
// range starts at 2004 instead of 2000.
const std::vector<MessageItem> kOnePageDialogMessages = {
    {1, "Formatting erases all pictures on the card. Format the card?"},
    {2, "Formatting the card. Please wait."},
    {3, "The card has been formatted."},
    {4, "The camera could not be reached. Check that it is connected and switched on."},
    {5, "The card could not be formatted."},
    {6, "The date and time must lie between 2004 and 2030. The camera's clock was not set."},
    {7, "The camera's clock could not be read or lies outside 2004 to 2030; the computer's time is shown."},
    {8, "The computer's clock lies outside 2004 to 2030; the clock starts from 2004-01-01."},
};

// Every other plug-in gets this empty table. It is returned by reference, so callers can test
// empty() on it.
const std::vector<MessageItem> kNone;

}  // namespace

const std::vector<MessageItem>& expectedMessages(const Plugin& plugin) {
  // Names match exactly and case-sensitively; a name that differs in any byte falls through to the
  // empty table.
  if (std::strcmp(plugin.name, "setui_w12") == 0 || std::strcmp(plugin.name, "setui_r230") == 0) {
    return kMainDialogMessages;
  }
  if (std::strcmp(plugin.name, "setui_r250") == 0) return kOnePageDialogMessages;
  return kNone;
}

std::string expectedMessage(const Plugin& plugin, SInt16 item) {
  // A linear scan in which the first entry with the item number wins.
  for (const MessageItem& message : expectedMessages(plugin)) {
    if (message.item == item) return message.text;
  }
  // An item the table lacks records a non-fatal test failure naming the plug-in and the item.
  // Examples are item 27 of setui_w12 or any item of an older plug-in. The empty string is then
  // returned, so the calling test carries on.
  ADD_FAILURE() << plugin.name << " has no message " << item;
  return {};
}

}  // namespace setuitest
