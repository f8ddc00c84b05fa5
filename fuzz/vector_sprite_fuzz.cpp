// Fuzz target: vector sprite blobs (shapes, fills, meshes, bitmaps, frames
// and run-length masks) read into a sprite and freed again.
#include <cstdint>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/vector_sprite.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    Fuzz_Engine();
    CSprite sprite;
    std::string error;
    if (VectorSprite_Load(&sprite, data, size, 0, 0, &error)) {
        const VectorSpriteInfo* info = VectorSprite_Info(&sprite);
        if (info == nullptr || sprite.frameCount != static_cast<int32_t>(info->frames.size())) __builtin_trap();
    } else if (VectorSprite_Info(&sprite) != nullptr) {
        __builtin_trap();
    }
    return 0;
}
