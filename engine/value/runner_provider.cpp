// The script runner's provider slot.
#include "engine/value/runner_provider.h"

#include "engine/value/js_call.h"

namespace {
// One process-wide slot serves the three functions below; constinit sets it up at compile time, so
// other files' static initializers can already ask it.
constinit ProviderSlot<IRunnerProvider, CNullRunnerProvider> g_slot;
}  // namespace

ZMObjectBase* CNullRunnerProvider::CreateError(const char* name, const char* message) {
    return JS_NewPlainError(name, message);
}

IRunnerProvider& Runner_Provider() { return g_slot.Get(); }
IRunnerProvider* Runner_SetProvider(IRunnerProvider* provider) { return g_slot.Set(provider); }
bool Runner_ProviderIsNull() { return g_slot.IsNull(); }
