// The drawing area's provider slot.
#include "engine/object/graphics_provider.h"

namespace {
// One slot, constant-initialised and so ready before dynamic initialisers run, backs the get, set
// and null-test functions below.
constinit ProviderSlot<IGraphicsProvider, CNullGraphicsProvider> g_slot;
}  // namespace

IGraphicsProvider& Graphics_Provider() { return g_slot.Get(); }
IGraphicsProvider* Graphics_SetProvider(IGraphicsProvider* provider) { return g_slot.Set(provider); }
bool Graphics_ProviderIsNull() { return g_slot.IsNull(); }
