// The input layer's provider slot.
#include "engine/code/input_provider.h"

namespace {
// Keeps the installed input provider in a constant-initialised slot, ready before dynamic
// initialisers run, and forwards to it.
constinit ProviderSlot<IInputProvider, CNullInputProvider> g_slot;
}  // namespace

IInputProvider& Input_Provider() { return g_slot.Get(); }
IInputProvider* Input_SetProvider(IInputProvider* provider) { return g_slot.Set(provider); }
bool Input_ProviderIsNull() { return g_slot.IsNull(); }
