// The interpreter's string table provider slot.
#include "engine/code/string_table_provider.h"

namespace {
// One slot holds the string table provider; the functions below forward to it, so the null object
// needs no special case.
constinit ProviderSlot<IStringTableProvider, CNullStringTableProvider> g_slot;
}  // namespace

IStringTableProvider& StringTable_Provider() { return g_slot.Get(); }
IStringTableProvider* StringTable_SetProvider(IStringTableProvider* provider) { return g_slot.Set(provider); }
bool StringTable_ProviderIsNull() { return g_slot.IsNull(); }
