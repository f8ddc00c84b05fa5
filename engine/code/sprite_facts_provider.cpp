// The sprite facts' provider slot and the records it hands out.
#include "engine/code/sprite_facts_provider.h"

namespace {
constinit ProviderSlot<ISpriteFactsProvider, CNullSpriteFactsProvider> g_slot;
}  // namespace

namespace sprite_facts_provider_detail {
constinit const SpriteRecordView* g_spriteRecords = nullptr;
}  // namespace sprite_facts_provider_detail

ISpriteFactsProvider& SpriteFacts_Provider() { return g_slot.Get(); }
ISpriteFactsProvider* SpriteFacts_SetProvider(ISpriteFactsProvider* provider) {
    ISpriteFactsProvider* previous = g_slot.Set(provider);
    sprite_facts_provider_detail::g_spriteRecords = g_slot.Get().SpriteRecords();
    return previous;
}
bool SpriteFacts_ProviderIsNull() { return g_slot.IsNull(); }
