// Fuzz target: image decoding (RAW, PNG, GIF, JPEG, QOI and its bzip2 form)
// by the kind the first bytes name, and each header-only size query.
#include <cstdint>

#include "engine/graphics/image_decode.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    int32_t width = 0, height = 0;
    Image_GetSize(data, size, &width, &height);
    DecodedImage image = Image_Decode(data, size, false);
    // Image_Decode bleeds a GIF's transparent pixels; the form without the
    // bleed is read too when the screen is small enough that a second output
    // costs little (the output of a screen at the engine's size limit is
    // 256 MB, whose pages alone take a good part of a second under load).
    constexpr int64_t kSecondDecodePixels = int64_t{1} << 22;
    if (Image_Sniff(data, size) == ImageKind::Gif && int64_t{width} * height <= kSecondDecodePixels)
        GIF_Decode(data, size, false);
    if (image.Ok() && image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) __builtin_trap();
    return 0;
}
