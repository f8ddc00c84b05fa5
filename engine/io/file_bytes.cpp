// Whole files as bytes (see file_bytes.h).
#include "engine/io/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

// Moves whole files between disk and memory; a failed read leaves the output empty, so a caller
// never sees a partial file.
bool File_ReadBytes(const std::string& path, std::vector<uint8_t>* out) {
    out->clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        out->clear();
        return false;
    }
    return true;
}

bool File_WriteAtomically(const std::string& path, const void* data, size_t size) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename, so the finished file is what takes
        // over the name.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Flushing here brings write errors to light while the old target is still untouched; the
        // half-written temporary is then removed.
        if (!file.flush()) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
