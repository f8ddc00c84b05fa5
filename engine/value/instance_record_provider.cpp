// The instance record's provider slot.
#include "engine/value/instance_record_provider.h"

namespace {
constinit ProviderSlot<IInstanceRecordProvider, CNullInstanceRecordProvider> g_slot;
}  // namespace

IInstanceRecordProvider& InstanceRecord_Provider() { return g_slot.Get(); }
IInstanceRecordProvider* InstanceRecord_SetProvider(IInstanceRecordProvider* provider) { return g_slot.Set(provider); }
bool InstanceRecord_ProviderIsNull() { return g_slot.IsNull(); }
