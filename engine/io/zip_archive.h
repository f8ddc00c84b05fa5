// Zip archives in memory: building one from named byte blocks, and unpacking
// one into a folder of the save area.
//
// Unpacking refuses entry names that are absolute, hold "..", or resolve
// outside the target folder; entries that would land on a path already
// written are skipped with a message, never written over each other; the
// total unpacked size and the entry count are bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint64_t ZIP_UNPACKED_BYTES_MAX = 1ull << 30;
constexpr int64_t ZIP_ENTRIES_MAX = 65536;

struct ZipInput {
    std::string path;  // the name inside the archive
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

// The archive of the inputs (deflated at level 9); false on a library error.
bool Zip_Build(const std::vector<ZipInput>& inputs, std::vector<uint8_t>* archive);

struct ZipUnpackResult {
    bool opened = false;    // the bytes are a zip archive within the bounds
    int64_t entries = 0;    // entries in the archive, skipped ones included
    bool allWritten = true; // every file entry was written
};
// Unpacks into the folder (a mapped save-area path); empty entries are skipped.
ZipUnpackResult Zip_Unpack(const uint8_t* bytes, size_t size, const std::string& folder);
