// Whole-file primitives over the save area and the bundle: read, write
// (through a temporary file renamed into place), test, delete, make folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file at a mapped path; false when it cannot be read.
bool LoadSave_ReadWholeFile(const std::string& path, std::vector<uint8_t>* out);
bool LoadSave_ReadSaveFile(const char* name, std::vector<uint8_t>* out);
bool LoadSave_ReadBundleFile(const char* name, std::vector<uint8_t>* out);
// Writes the file in the save area, making its folders. On failure the old
// file is unchanged and the debug console names the file and the reason.
bool LoadSave_WriteFile(const char* name, const void* bytes, size_t count);
// The same for a path already mapped.
bool LoadSave_WritePath(const std::string& path, const void* bytes, size_t count);
bool LoadSave_FileExists(const char* name);
bool LoadSave_DeleteFile(const char* name);

// Makes a folder and those above it; true when it exists afterwards.
bool Directory_CreateAll(const std::string& path);
bool Directory_Exists(const std::string& path);
// Makes the folders leading to a file.
void Path_CreateParentDirectory(const std::string& path);
