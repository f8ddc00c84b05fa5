// The input/output area's provider slot.
#include "engine/code/io_provider.h"

#include <cstdlib>

#include "engine/code/calling.h"

namespace {
// Serves the process-wide input/output provider from one constant-initialised slot and gives the
// null object's two longer answers.
constinit ProviderSlot<IIoProvider, CNullIoProvider> g_slot;
}  // namespace

// Both outputs are written although the answer is false, so a caller never reads leftover values.
bool CNullIoProvider::BufferCopyOut(int32_t, uint8_t** block, int32_t* size) {
    *block = nullptr;
    *size = 0;
    return false;
}

char* CNullIoProvider::TempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset. The text is duplicated because the caller
    // frees it, and neither the environment's string nor the literal may be freed.
    return Code_StrDup(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp");
}

IIoProvider& Io_Provider() { return g_slot.Get(); }
IIoProvider* Io_SetProvider(IIoProvider* provider) { return g_slot.Set(provider); }
bool Io_ProviderIsNull() { return g_slot.IsNull(); }
