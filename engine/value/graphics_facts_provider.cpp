// The drawing area's facts' provider slot.
#include "engine/value/graphics_facts_provider.h"

namespace {
// Constant-initialized, so the slot already answers with the null object when another file's
// static constructor calls in, whatever order those run in.
constinit ProviderSlot<IGraphicsFactsProvider, CNullGraphicsFactsProvider> g_slot;
}  // namespace

IGraphicsFactsProvider& GraphicsFacts_Provider() { return g_slot.Get(); }
IGraphicsFactsProvider* GraphicsFacts_SetProvider(IGraphicsFactsProvider* provider) { return g_slot.Set(provider); }
bool GraphicsFacts_ProviderIsNull() { return g_slot.IsNull(); }
