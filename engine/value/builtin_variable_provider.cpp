// The builtin-variable table's provider slot.
#include "engine/value/builtin_variable_provider.h"

namespace {
constinit ProviderSlot<IBuiltinVariableProvider, CNullBuiltinVariableProvider> g_slot;
}  // namespace

IBuiltinVariableProvider& BuiltinVariable_Provider() { return g_slot.Get(); }
IBuiltinVariableProvider* BuiltinVariable_SetProvider(IBuiltinVariableProvider* provider) {
    return g_slot.Set(provider);
}
bool BuiltinVariable_ProviderIsNull() { return g_slot.IsNull(); }
