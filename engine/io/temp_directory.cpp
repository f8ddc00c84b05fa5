// The temporary folder the builtin variable temp_directory reports.
#include "engine/io/temp_directory.h"

#include <cstdlib>
#include <string>

#include "engine/code/calling.h"
#include "engine/io/io_provider_install.h"

namespace {
std::string g_tempDirectory;
}  // namespace

void TempDirectory_Init() {
    const char* value = std::getenv("TMPDIR");
    if (value == nullptr || *value == '\0') value = std::getenv("TMP");
    g_tempDirectory = value != nullptr && *value != '\0' ? value : "/tmp";
    while (g_tempDirectory.size() > 1 && g_tempDirectory.back() == '/') g_tempDirectory.pop_back();
}

char* TempDirectory_Get() {
    if (g_tempDirectory.empty()) TempDirectory_Init();
    return Code_StrDup(g_tempDirectory.c_str());
}

void Files_Install() {
    TempDirectory_Init();
    Io_InstallProvider();
}
