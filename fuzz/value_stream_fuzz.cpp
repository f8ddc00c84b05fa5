// Fuzz target: values read back from their buffer stream (the form
// buffer_write of a value and the saved games use), one after another.
#include <cstdint>

#include "engine/io/value_serialise.h"
#include "engine/value/value.h"
#include "fuzz/support/fuzz_buffer.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    std::unique_ptr<IBuffer> buffer = Fuzz_BufferOver(data, size);
    for (int i = 0; i < 64; ++i) {
        RValue value;
        RValue_InitUndefined(&value);
        const bool ok = RValue_ReadFromBuffer(&value, buffer.get());
        RValue_FreeIfNeeded(&value);
        if (!ok) break;
    }
    Fuzz_Collect();
    return 0;
}
