// Whole-file primitives over the save area and the bundle: read, write
// (through a temporary file renamed into place), test, delete, make folders,
// and a whole-file read on a job-manager worker.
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
// Removes the temporary files that writes cut short by the program's end left
// in the save area; run once at start, before the game reads its files.
void LoadSave_RemoveLeftTemporaries();

// Receives the bytes of an asynchronous whole-file read on a job-manager
// worker: a memory-manager block the callback owns (free it with
// MemoryManager::Free), or null with size 0 when the file cannot be read.
using LoadSaveReadCallback = void (*)(void* block, int64_t size, void* user);
// Queues a whole-file read of a bundle file on the job manager; false when
// the name or the callback is null or the job cannot be queued (no job
// manager), and the callback is then never called.
bool LoadSave_ReadFileAsync(const char* name, LoadSaveReadCallback callback, void* user);
bool LoadSave_DeleteFile(const char* name);

// Makes a folder and those above it; true when it exists afterwards.
bool Directory_CreateAll(const std::string& path);
bool Directory_Exists(const std::string& path);
// Makes the folders leading to a file.
void Path_CreateParentDirectory(const std::string& path);
