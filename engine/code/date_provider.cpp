// The calendar's provider slot.
#include "engine/code/date_provider.h"

namespace {
constinit ProviderSlot<IDateProvider, CNullDateProvider> g_slot;
}  // namespace

bool CNullDateProvider::CurrentTm(std::tm* out) {
    const std::time_t now = std::time(nullptr);
    return localtime_r(&now, out) != nullptr;
}

IDateProvider& Date_Provider() { return g_slot.Get(); }
IDateProvider* Date_SetProvider(IDateProvider* provider) { return g_slot.Set(provider); }
bool Date_ProviderIsNull() { return g_slot.IsNull(); }
