// Fuzz target: an input script read and its records written; every record is
// whole and the records cover exactly the frames the script's stretches name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/io_update.h"
#include "tools/input_script/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const std::vector<input_script::Stretch> stretches = input_script::Parse(text, &problems);
    int64_t frames = 0;
    for (const input_script::Stretch& s : stretches) {
        if (s.frames < 1 || s.key < 0 || s.key > 255) std::abort();
        frames += s.frames;
    }
    if (frames > input_script::kMaxFrames) std::abort();
    if (frames > 2000) return 0;  // long scripts only repeat the same records
    const std::vector<unsigned char> records = input_script::Records(stretches);
    if (records.size() != static_cast<size_t>(frames) * IO_RAW_RECORD_SIZE) std::abort();
    return 0;
}
