// Fuzz target: skeletal-animation atlas text.
#include <cstdint>

#include "engine/assets/spine/spine_atlas.h"
#include "fuzz/support/fuzz_support.h"

// Each input is built into an atlas and, unless creation gives null, disposed of again before the
// call returns.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    SkAtlas* atlas = SkAtlas_Create(reinterpret_cast<const char*>(data), size, "", nullptr, &error);
    if (atlas != nullptr) SkAtlas_Dispose(atlas);
    return 0;
}
