// The process's one scrap.
#include <mutex>
#include <string>

#include "TextEdit.h"
#include "platform/textedit/Scrap.h"

namespace platform::textedit {
namespace {

struct Scrap {
  std::mutex lock;
  std::string text;
};

// A function-local static, built on first use and shared by every caller in the process.
Scrap& scrap() {
  static Scrap s;
  return s;
}

}  // namespace

// Returns a copy made under the lock, so it stays valid while other threads change the scrap.
std::string scrapText() {
  std::lock_guard hold(scrap().lock);
  return scrap().text;
}

void setScrapText(std::string_view text) {
  std::lock_guard hold(scrap().lock);
  // At most kTEMaxLength characters are kept; longer text is cut.
  scrap().text.assign(text.substr(0, std::size_t(kTEMaxLength)));
}

void resetForTests() { setScrapText({}); }

}  // namespace platform::textedit

long TEGetScrapLength() { return long(platform::textedit::scrapText().size()); }

// Both report noErr without touching the scrap.
OSErr TEFromScrap() { return noErr; }

OSErr TEToScrap() { return noErr; }
