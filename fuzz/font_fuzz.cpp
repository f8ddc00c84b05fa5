// Fuzz target: FreeType font loading (the face, its size, character map and
// the glyph records) from a font file in the save area.
#include <cstdint>

#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Engine();
    static const bool started = [] {
        FreeType_Init();
        return FreeType_Available();
    }();
    if (!started || !Fuzz_WriteSave("fuzz.ttf", data, size)) return 0;
    CFontQX font;
    FreeType_CreateFont(&font, "fuzz.ttf", 12.0f, false, false, 32, 127);
    return 0;
}
