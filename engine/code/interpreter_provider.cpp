// The interpreter's provider slot.
#include "engine/code/interpreter_provider.h"

namespace {
// Keeps the one slot behind the three functions below; constinit sets it up at compile time, so
// even other files' static initialisers can call them.
constinit ProviderSlot<IInterpreterProvider, CNullInterpreterProvider> g_slot;
}  // namespace

IInterpreterProvider& Interpreter_Provider() { return g_slot.Get(); }
IInterpreterProvider* Interpreter_SetProvider(IInterpreterProvider* provider) { return g_slot.Set(provider); }
bool Interpreter_ProviderIsNull() { return g_slot.IsNull(); }
