// Fuzz target: a rollback game state's instance block read into detached
// instances (as the difference report and the state summary read it), then
// the same bytes read as one value of the preferences encoding.
#include <cstdint>
#include <vector>

#include "engine/core/error.h"
#include "engine/net/rollback/rollback_state.h"
#include "engine/value/value.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ErrorCaptureScope errors;
    Fuzz_Engine();
    // Exactly the input's bytes on the heap: a read past them is caught.
    const std::vector<uint8_t> bytes(data, data + size);
    {
        Rollback::ByteReader in(bytes.data(), bytes.size());
        std::vector<CInstance*> instances;
        Rollback::ReadDetachedInstances(in, &instances);
        Rollback::DeleteDetached(instances);
    }
    {
        Rollback::ByteReader in(bytes.data(), bytes.size());
        RValue value;
        Rollback::ReadSingleValue(in, &value);
        RValue_FreeIfNeeded(&value);
    }
    Fuzz_Collect();
    return 0;
}
