/*
 * Reads a named 'nib ' resource from a bundle, decodes its windows into an opaque reference, and
 * builds toolbox windows and controls from that reference. CreateNibReferenceWithCFBundle opens
 * the bundle's resource map and makes it current for the search. It then closes the map and
 * restores the previous resource file. The reference owns the decoded windows until
 * DisposeNibReference deletes it. CreateWindowFromNib copies nothing back into the reference; it
 * only reads the window list.
 */
#include <memory>
#include <string>

#include "ControlDefinitions.h"
#include "IBCarbonRuntime.h"
#include "MacErrors.h"
#include "MacMemory.h"
#include "Resources.h"
#include "platform/resources/NibTemplate.h"

namespace {

namespace res = platform::resources;

// What a nib reference holds: the nib's windows, read when it was made.
struct NibReference {
  std::vector<res::NibWindow> windows;
};

// A name that does not fit the 256-byte buffer, or that has no MacRoman form, gives nullopt, which
// callers answer with paramErr.
std::optional<std::string> macRoman(CFStringRef text) {
  if (!text) return std::nullopt;
  char buffer[256];
  if (!CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingMacRoman)) return std::nullopt;
  return std::string(buffer);
}

// The 'nib ' resource named `name` of the current resource file, decoded.
std::optional<std::vector<res::NibWindow>> findNib(const std::string& name) {
  // Resource indexes start at 1, and only the current resource file is searched; with duplicate
  // names the first match wins.
  for (SInt16 i = 1; i <= Count1Resources(res::kNibResourceType); ++i) {
    Handle nib = Get1IndResource(res::kNibResourceType, i);
    SInt16 id = 0;
    ResType type = 0;
    Str255 found;
    GetResInfo(nib, &id, &type, found);
    // `found` is a Pascal string: a length byte, then that many characters.
    if (std::string(reinterpret_cast<const char*>(found + 1), found[0]) != name) continue;
    return res::decodeNib(std::span(reinterpret_cast<const UInt8*>(*nib), std::size_t(GetHandleSize(nib))));
  }
  return std::nullopt;
}

void pascal(const std::string& text, Str255 out) {
  // Longer text is cut to 255 bytes; a 300-character title keeps its first 255.
  out[0] = UInt8(std::min<std::size_t>(text.size(), 255));
  std::copy(text.begin(), text.begin() + out[0], out + 1);
}

bool isText(SInt16 procID) { return procID == kControlStaticTextProc || procID == kControlEditTextProc; }

ControlRef makeControl(WindowRef window, const res::NibControl& c) {
  Str255 title;
  // Text controls get an empty title; their text goes in through SetControlData below.
  pascal(isText(c.procID) ? std::string() : c.title, title);
  ControlRef control = NewControl(window, &c.bounds, title, c.visible, 0, 0, 0, c.procID, nullptr);
  if (!control) return nullptr;
  // The range is set before the value, so the value is held to the nib's range rather than the new
  // control's.
  SetControl32BitMaximum(control, c.maximum);
  SetControl32BitMinimum(control, c.minimum);
  SetControl32BitValue(control, c.value);
  if (isText(c.procID))
    SetControlData(control, kControlNoPart, kControlStaticTextTextTag, Size(c.title.size()), c.title.data());
  ControlID id{c.signature, c.id};
  SetControlID(control, &id);
  if (!c.enabled) DisableControl(control);
  SetControlCommandID(control, c.command);
  if (c.role == res::NibButtonRole::defaultButton) SetWindowDefaultButton(window, control);
  if (c.role == res::NibButtonRole::cancelButton) SetWindowCancelButton(window, control);
  return control;
}

}  // namespace

OSStatus CreateNibReferenceWithCFBundle(CFBundleRef inBundle, CFStringRef inNibName, IBNibRef* outNibRef) {
  auto name = macRoman(inNibName);
  if (!inBundle || !name || !outNibRef) return paramErr;
  SInt16 saved = CurResFile();
  SInt16 file = CFBundleOpenBundleResourceMap(inBundle);
  if (file == 0) return kIBCarbonRuntimeCantFindNibFile;
  UseResFile(file);
  auto windows = findNib(*name);
  // The map is closed and the saved file restored before the result is checked, so both the found
  // and not-found paths leave the resource chain as it was.
  CFBundleCloseBundleResourceMap(inBundle, file);
  UseResFile(saved);
  if (!windows) return kIBCarbonRuntimeCantFindNibFile;
  *outNibRef = reinterpret_cast<IBNibRef>(new NibReference{std::move(*windows)});
  return noErr;
}

OSStatus CreateNibReference(CFStringRef inNibName, IBNibRef* outNibRef) {
  return CreateNibReferenceWithCFBundle(CFBundleGetMainBundle(), inNibName, outNibRef);
}

void DisposeNibReference(IBNibRef inNibRef) { delete reinterpret_cast<NibReference*>(inNibRef); }

OSStatus CreateWindowFromNib(IBNibRef inNibRef, CFStringRef inName, WindowRef* outWindow) {
  auto name = macRoman(inName);
  if (!inNibRef || !name || !outWindow) return paramErr;
  for (const res::NibWindow& w : reinterpret_cast<NibReference*>(inNibRef)->windows) {
    if (w.name != *name) continue;
    Str255 title;
    pascal(w.title, title);
    // Made invisible; the caller shows it once built.
    WindowRef window = NewCWindow(nullptr, &w.bounds, title, false, w.procID, kFirstWindowOfClass, w.goAway, nullptr);
    if (!window) return memFullErr;
    for (const res::NibControl& c : w.controls) {
      if (!makeControl(window, c)) {
        // A failed control discards the half-built window, so nothing is returned on error.
        DisposeWindow(window);
        return memFullErr;
      }
    }
    *outWindow = window;
    return noErr;
  }
  return kIBCarbonRuntimeCantFindObject;
}
