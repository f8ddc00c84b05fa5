// Fuzz target: the whole data-file load of one input file (the code
// references read for binding compiled code, reading, pre-scan, main pass
// over every chunk, link step), headless, in-process.
#include <cstdint>

#include "engine/datafile/code_references.h"
#include "engine/datafile/data_file.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    // The program binds compiled code by these; this target carries none.
    DataFileCodeNeeds needs;
    DataFile_ReadCodeNeeds(data, size, &needs);
    Fuzz_Engine();
    if (!Fuzz_WriteSave("game.win", data, size)) return 0;
    const std::string path = Fuzz_FileArea() + "/game.win";
    if (DataFile_Load(path.c_str())) DataFile_MainPass();
    Fuzz_ResetAssets();
    DataFile_Free();
    Fuzz_Collect();
    return 0;
}
