/*
 * Gives the words a person reads for an item of an older plug-in's message list, by looking in
 * that plug-in's own table first and then in the table of texts both share, so an item in both,
 * such as none now but 19 if added to the shared one, takes the plug-in's own words.
 */
#include "OlderMessages.h"

#include <map>
#include <utility>

namespace setuitest {
namespace {

// Texts both plug-ins show alike.
const std::map<SInt16, std::string> kShared = {
    {1, "Do you want to format the card in the camera?"},
    {3, "The card has been formatted."},
    {5, "The tone curve opened from a file has not been written to the camera. Close the window anyway?"},
    {6, "Personal function 25 uses this setting. Delete it and set personal function 25 back to its standard?"},
    {7, "Some settings have changed and have not been written to the camera. Close the window anyway?"},
    {9, "The camera could not be reached, or it sent a value outside its range. Check that it is connected and switched on."},
    {10, "The card could not be formatted."},
    {11, "The date and time must lie between 2000 and 2030."},
    {12, "The second value of P.Fn 5 may lie at most three steps after the first."},
    {16, "The white balance has not been registered yet. Register it now?"},
    {17, "The camera's clock lies outside 2000 to 2030; the computer's time is shown."},
    {23, "All pictures on the card will be lost."},
};

// Items only setui_r210 words this way; its item 19 joins a read or write failure with a wrong
// kind of file.
const std::map<SInt16, std::string> kR210 = {
    {13, "The number of P.Fn 20 lies outside its range."},
    {14, "A number of P.Fn 23 lies outside its range."},
    {19, "The file could not be read or written, or it is not a file of this kind."},
};

// setui_r220 splits that case: item 19 for a wrong kind of file, item 25 for a failed read or
// write.
const std::map<SInt16, std::string> kR220 = {
    {19, "This is not a file of this kind; it was not used."},
    {25, "The file could not be read or written."},
};

}  // namespace

std::string OlderMessage(const Plugin& plugin, SInt16 item) {
  // Any plug-in whose name is not exactly "setui_r210" gets setui_r220's table.
  const auto& own = std::string(plugin.name) == "setui_r210" ? kR210 : kR220;
  if (auto found = own.find(item); found != own.end()) return found->second;
  if (auto found = kShared.find(item); found != kShared.end()) return found->second;
  // ADD_FAILURE marks the test failed but lets it go on, so the caller gets an empty string back.
  ADD_FAILURE() << "no words for item " << item << " of " << plugin.name;
  return {};
}

}  // namespace setuitest
