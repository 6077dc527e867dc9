// The process-wide scrap behind TECut, TECopy and TEPaste, for the toolbox's
// other areas and tests. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform::textedit {

std::string scrapText();
void setScrapText(std::string_view text);
// Empties the scrap.
void resetForTests();

}  // namespace platform::textedit
