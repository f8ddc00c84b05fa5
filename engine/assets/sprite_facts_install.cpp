// A sprite's facts, size and origin from the sprite table.
#include "engine/assets/sprite_facts_install.h"

#include "engine/assets/assets_state.h"
#include "engine/assets/sprite.h"
#include "engine/code/sprite_facts_provider.h"

namespace {

// Answers sprite queries from lower-level code by reading the sprite table. A single shared
// instance is handed to SpriteFacts_SetProvider at start-up, and SpriteMetricsOf returns false for
// a missing sprite, leaving the output untouched.
class CSpriteFactsProvider final : public ISpriteFactsProvider {
public:
    bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) override { return Sprite_InstanceInfo(sprite, out); }
    bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) override {
        const CSprite* data = Sprite_Data(sprite);
        if (data == nullptr) return false;
        *out = SpriteMetrics{data->width, data->height, data->xOrigin, data->yOrigin};
        return true;
    }
    // The sprite table's records and the fields SpriteMetricsOf copies.
    const SpriteRecordView* SpriteRecords() override {
        // Built once and static, so the returned pointer stays valid. It holds the address of the
        // table's container, not a copy, so that container must stay where it is.
        static const SpriteRecordView view{
            &Assets_State().sprites.sprites, {&CSprite::width, &CSprite::height, &CSprite::xOrigin, &CSprite::yOrigin}};
        return &view;
    }
    int32_t SpriteCount() override { return Sprite_SlotCount(); }
};

CSpriteFactsProvider g_provider;

}  // namespace

ISpriteFactsProvider& SpriteFacts_EngineProvider() { return g_provider; }

void SpriteFacts_InstallProvider() { SpriteFacts_SetProvider(&g_provider); }
