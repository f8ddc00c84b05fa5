// Fuzz target: json_parse, by the direct reader and through json-c.
#include <cstdint>

#include "engine/stdlib/json_convert.h"
#include "engine/stdlib/json_reader.h"
#include "engine/value/value.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    const std::string text = Fuzz_Text(data, size);
    RValue value;
    RValue_InitUndefined(&value);
    if (JSON_ReadDocument(text.c_str(), &value)) RValue_FreeIfNeeded(&value);
    RValue parsed;
    RValue_InitUndefined(&parsed);
    JSON_ParseText(&parsed, text.c_str());
    RValue_FreeIfNeeded(&parsed);
    Fuzz_Collect();
    return 0;
}
