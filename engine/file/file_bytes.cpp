// Whole files as bytes (see file_bytes.h).
#include "engine/file/file_bytes.h"

#include "engine/file/load_save.h"

// Passes ready paths straight to the LoadSave_ functions, so neither call maps a name to the save
// area.
bool File_ReadBytes(const std::string& path, std::vector<uint8_t>* out) { return LoadSave_ReadWholeFile(path, out); }

bool File_WriteAtomically(const std::string& path, const void* data, size_t size) {
    return LoadSave_WritePath(path, data, size);
}
