// The temporary folder the builtin variable temp_directory reports.
#include "engine/io/temp_directory.h"

#include <cstdlib>
#include <string>

#include "engine/code/calling.h"
#include "engine/io/io_provider_install.h"
#include "engine/io/io_state.h"

namespace {

// Keeps the temporary folder path in the shared input/output state, reading it from the
// environment at installation, or on request while it is still empty.
std::string& Folder() { return Io_State().tempDirectory; }

}  // namespace

void TempDirectory_Init() {
    const char* value = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so TMP still gets its turn.
    if (value == nullptr || *value == '\0') value = std::getenv("TMP");
    Folder() = value != nullptr && *value != '\0' ? value : "/tmp";
    while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
}

char* TempDirectory_Get() {
    if (Folder().empty()) TempDirectory_Init();
    return Code_StrDup(Folder().c_str());
}

void Files_Install() {
    TempDirectory_Init();
}
