// Whole files as bytes: reading one, and writing one through a temporary
// file renamed into place (making the folders on the way), so a file that
// was there is never left half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// False (and nothing) when the file cannot be opened or read.
bool File_ReadBytes(const std::string& path, std::vector<uint8_t>* out);
bool File_WriteAtomically(const std::string& path, const void* data, size_t size);
