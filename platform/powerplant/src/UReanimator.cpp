#include "UReanimator.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "LAttachable.h"
#include "LAttachment.h"
#include "LBroadcaster.h"
#include "LCommander.h"
#include "LControl.h"
#include "LDataStream.h"
#include "LException.h"
#include "LView.h"
#include "Resources.h"
#include "URegistrar.h"

namespace UReanimator {
namespace {

constexpr UInt16 kStreamVersion = 2;
constexpr FourCharCode kTagObject = FOUR_CHAR_CODE("objd");
constexpr FourCharCode kTagBeginSubs = FOUR_CHAR_CODE("begs");
constexpr FourCharCode kTagEndSubs = FOUR_CHAR_CODE("ends");
constexpr FourCharCode kTagEnd = FOUR_CHAR_CODE("end.");

// One level of the stream: the view its objects go into, the object read
// last at that level, and the default commander to restore at its end when
// the level is that of a commander which is no view (a tab group).
struct Level {
  LView* view;
  LStreamable* last;
  LCommander* outerDefault = nullptr;
};

// What one read may build, the panels read while it lasts included: a
// layout whose panels each hold two views showing the next layout doubles at
// every level, so a few kilobytes of stream would keep the reader busy for
// minutes. The largest read of the settings plug-ins (setui_w12's main
// dialog with its pages and the dialogs its page 3 makes) builds 224
// objects; a read that would build more than this is a bad stream.
constexpr std::size_t kMostObjectsInOneRead = 4096;

// Counts the objects of the outermost read on this thread, nested reads
// (panels built while a layout is finished) adding to it.
class ReadBudget {
 public:
  ReadBudget() {
    if (State().depth++ == 0) State().objects = 0;
  }
  ~ReadBudget() { --State().depth; }
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  // Called before each object is made: err_BadStream past the bound.
  static void CountObject() {
    if (++State().objects > kMostObjectsInOneRead) Throw_(err_BadStream);
  }

 private:
  struct Counts {
    int depth = 0;
    std::size_t objects = 0;
  };
  static Counts& State() {
    thread_local Counts counts;
    return counts;
  }
};

// Reads one object from its record alone: the class gets a stream of
// exactly the bytes the length gives, so a record too short for its class
// ends in the record, never in the items after it.
LStreamable* ReadOneObject(LStream& stream) {
  SInt32 length;
  ClassIDT classID;
  stream >> length;
  if (length < 4 || length > stream.GetLength() - stream.GetMarker()) Throw_(err_BadStream);
  ReadBudget::CountObject();
  stream >> classID;
  std::vector<UInt8> bytes(std::size_t(length - 4));
  stream.ReadBlock(bytes.data(), SInt32(bytes.size()));
  LDataStream record(bytes.data(), SInt32(bytes.size()));
  try {
    return URegistrar::CreateObject(classID, &record);
  } catch (const LException& e) {
    if (e.GetErrorCode() == err_StreamEnd) Throw_(err_BadStream);
    throw;
  }
}

// Puts a non-root object where the stream says; false when it fits nowhere.
bool PlaceObject(LStreamable* object, const Level& level) {
  if (LPane* pane = dynamic_cast<LPane*>(object)) {
    if (level.view == nullptr) return false;
    pane->PutInside(level.view);
    return true;
  }
  if (LAttachment* attachment = dynamic_cast<LAttachment*>(object)) {
    LAttachable* host = level.last != nullptr ? dynamic_cast<LAttachable*>(level.last) : level.view;
    if (host == nullptr) return false;
    host->AddAttachment(attachment);
    return true;
  }
  // A commander alone joined the default commander as it was made, which
  // owns it from then on.
  return dynamic_cast<LCommander*>(object) != nullptr;
}

// Layouts read inside one another, the outermost included. A chain of
// distinct layouts, each a panel of the one before, would otherwise nest as
// deep as the objects allowed, each level hiding the levels below it, and
// run the stack short; the plug-ins nest three (a window, its page, the
// page's sub-panel).
constexpr std::size_t kMostNestedLayouts = 32;

// Marks a PPob as being read for as long as it is, nested reads included (a
// multi-panel view reads its panels while its own layout is finished). A PPob
// already being read would be read inside itself without end, directly or
// through a cycle of panels, and one nested deeper than the bound: both are
// refused as a bad stream.
class LayoutBeingRead {
 public:
  explicit LayoutBeingRead(ResIDT ppobID) {
    if (std::find(Reading().begin(), Reading().end(), ppobID) != Reading().end()) Throw_(err_BadStream);
    if (Reading().size() >= kMostNestedLayouts) Throw_(err_BadStream);
    Reading().push_back(ppobID);
  }
  ~LayoutBeingRead() { Reading().pop_back(); }
  LayoutBeingRead(const LayoutBeingRead&) = delete;
  LayoutBeingRead& operator=(const LayoutBeingRead&) = delete;

 private:
  // This thread's reads, outermost first.
  static std::vector<ResIDT>& Reading() {
    thread_local std::vector<ResIDT> ids;
    return ids;
  }
};

LStreamable* ReadTree(LStream& stream) {
  LStreamable* root = nullptr;
  std::vector<Level> levels{{nullptr, nullptr}};
  try {
    for (;;) {
      FourCharCode tag;
      stream >> tag;
      if (tag == kTagEnd) break;
      if (tag == kTagObject) {
        Level& level = levels.back();
        if (levels.size() == 1 && root != nullptr) Throw_(err_BadStream);
        LStreamable* object = ReadOneObject(stream);
        if (root == nullptr) {
          root = object;
          // Commanders inside join the root when it is one.
          if (LCommander* commander = dynamic_cast<LCommander*>(root)) LCommander::SetDefaultCommander(commander);
        } else if (!PlaceObject(object, level)) {
          delete object;
          Throw_(err_BadStream);
        }
        level.last = object;
      } else if (tag == kTagBeginSubs) {
        LStreamable* last = levels.back().last;
        if (LView* view = dynamic_cast<LView*>(last)) {
          levels.push_back({view, nullptr});
        } else if (LCommander* commander = dynamic_cast<LCommander*>(last)) {
          // The commanders inside join it; the panes stay in the same view.
          levels.push_back({levels.back().view, nullptr, LCommander::GetDefaultCommander()});
          LCommander::SetDefaultCommander(commander);
        } else {
          Throw_(err_BadStream);
        }
      } else if (tag == kTagEndSubs) {
        if (levels.size() == 1) Throw_(err_BadStream);
        if (levels.back().outerDefault != nullptr) LCommander::SetDefaultCommander(levels.back().outerDefault);
        levels.pop_back();
      } else {
        Throw_(err_BadStream);
      }
    }
    if (root == nullptr || levels.size() != 1) Throw_(err_BadStream);
  } catch (...) {
    delete root;
    throw;
  }
  return root;
}

}  // namespace

LStreamable* ReadObjects(LStream& stream, LCommander* defaultCommander, LView* superView) {
  UInt16 version;
  stream >> version;
  if (version != kStreamVersion) Throw_(err_BadStream);
  ReadBudget budget;
  LCommander* saved = LCommander::GetDefaultCommander();
  LCommander::SetDefaultCommander(defaultCommander);
  LStreamable* root = nullptr;
  try {
    root = ReadTree(stream);
    // Inside its view before it is finished, so that its controls are made
    // in the view's window.
    if (auto* pane = dynamic_cast<LPane*>(root); pane != nullptr && superView != nullptr) pane->PutInside(superView);
    root->FinishCreate();
  } catch (...) {
    LCommander::SetDefaultCommander(saved);
    delete root;
    throw;
  }
  LCommander::SetDefaultCommander(saved);
  return root;
}

LStreamable* ReadObjects(ResIDT ppobID, LCommander* defaultCommander, LView* superView) {
  Handle resource = GetResource(ResType_PPob, ppobID);
  if (resource == nullptr) Throw_(err_NilPointer);
  LayoutBeingRead reading(ppobID);
  LDataStream stream(resource);
  return ReadObjects(stream, defaultCommander, superView);
}

std::vector<PaneIDT> ReadRidL(ResIDT ridlID) {
  std::vector<PaneIDT> ids;
  Handle resource = GetResource(ResType_RidL, ridlID);
  if (resource == nullptr) return ids;
  LDataStream stream(resource);
  UInt16 count;
  stream >> count;
  for (UInt16 i = 0; i < count; ++i) {
    PaneIDT id;
    stream >> id;
    ids.push_back(id);
  }
  return ids;
}

void LinkListenerToBroadcasters(LListener* listener, LView* container, ResIDT ridlID) {
  if (listener == nullptr || container == nullptr) return;
  for (PaneIDT id : ReadRidL(ridlID)) {
    if (LBroadcaster* broadcaster = dynamic_cast<LBroadcaster*>(container->FindPaneByID(id))) {
      broadcaster->AddListener(listener);
    }
  }
}

void LinkListenerToControls(LListener* listener, LView* container, ResIDT ridlID) {
  if (listener == nullptr || container == nullptr) return;
  for (PaneIDT id : ReadRidL(ridlID)) {
    if (LControl* control = dynamic_cast<LControl*>(container->FindPaneByID(id))) control->AddListener(listener);
  }
}

}  // namespace UReanimator
