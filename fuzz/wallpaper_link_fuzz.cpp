// Fuzz target: the wallpaper link's length-prefixed packets received in two
// reads (cut at the input's first byte), each whole packet handled as a
// message from the wallpaper host.
#include <cstdint>
#include <string>

#include "engine/core/error.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/net/wallpaper/wallpaper_packets.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Quiet();
    Fuzz_Engine();
    if (size == 0) return 0;
    const size_t cut = size > 1 ? data[0] % size : 0;
    CWallpaperPacketReader reader;
    std::string text;
    reader.Append(data, cut);
    while (reader.Next(&text)) WallpaperNetwork_HandleMessage(text);
    reader.Append(data + cut, size - cut);
    while (reader.Next(&text)) WallpaperNetwork_HandleMessage(text);
    Fuzz_Collect();
    return 0;
}
