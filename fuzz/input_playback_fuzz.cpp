// Fuzz target: input recordings loaded from the save area and played back
// frame by frame.
#include <cstdint>

#include "engine/input/input_playback.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    if (!Fuzz_WriteSave("fuzz.rec", data, size)) return 0;
    InputPlayback_Load("fuzz.rec");
    InputPlayback_StartPlayback();
    for (int frame = 0; frame < 300 && InputPlayback_IsPlaying(); ++frame) InputPlayback_PlayFrame();
    InputPlayback_Reset();
    return 0;
}
