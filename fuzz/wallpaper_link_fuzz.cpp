// Fuzz target: the wallpaper link's length-prefixed packets received in two
// reads (cut at the input's first byte).
#include <cstdint>
#include <string>

#include "engine/net/wallpaper/wallpaper_packets.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_Quiet();
    if (size == 0) return 0;
    const size_t cut = size > 1 ? data[0] % size : 0;
    CWallpaperPacketReader reader;
    std::string text;
    reader.Append(data, cut);
    while (reader.Next(&text)) {
    }
    reader.Append(data + cut, size - cut);
    while (reader.Next(&text)) {
    }
    return 0;
}
