// Fuzz target: unpacking a zip archive into a folder of the save area.
#include <cstdint>
#include <filesystem>

#include "engine/io/zip_archive.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    const std::string folder = Fuzz_FileArea() + "/unzip";
    Zip_Unpack(data, size, folder);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
