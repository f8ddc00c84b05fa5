// Fuzz target: secure map loading. The input follows this machine's tag, so
// the base64 and JSON stages are reached; odd-sized inputs are also tried
// alone, to reach the tag check.
#include <cstdint>

#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/io/ds_secure.h"
#include "engine/core/error.h"
#include "fuzz/support/fuzz_support.h"

namespace {
void Drop(int32_t index) {
    if (index >= 0) delete DS_Maps().Take(index);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Errors the engine reports (which scripts could catch) are recorded, as
    // the frame step turns them into its error message.
    ErrorCaptureScope errors;
    Fuzz_Engine();
    DsSecure_SetMachineId("fuzz-machine");
    std::string bytes = DsSecure_MachineTag(DsSecure_MachineId());
    bytes.append(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    Drop(DsSecure_Load(exact.data(), exact.size()));
    if (size % 2 == 1) Drop(DsSecure_Load(data, size));
    Fuzz_Collect();
    return 0;
}
