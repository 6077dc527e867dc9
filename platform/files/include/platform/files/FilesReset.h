// Between tests: closes every open file, forgets every folder ID, removes the
// temporary run folder and undoes the test settings of the File and Folder
// Managers.
#pragma once

namespace platform::files {

void resetForTests();

}  // namespace platform::files
