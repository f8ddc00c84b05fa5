// A sprite's facts as the instances and compiled code use them: its frame
// count, playback and collision kind, its size and origin, the sprite
// records those are read from, and the number of sprite slots. The asset
// area installs its provider at start-up (SpriteFacts_InstallProvider,
// engine/assets/sprite_facts_install.h); until then, and in tests that
// install none, the null object answers: no sprite exists, and any index
// passes the reference checks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/provider.h"

class CSprite;

// A sprite's facts as the instances use them.
struct InstanceSpriteInfo {
    int32_t frameCount = 0;
    float playbackSpeed = 1.0f;
    int32_t speedType = 0;      // 1 frames per game frame, else frames per second
    int32_t collisionKind = 0;  // 3 skeleton
    bool skeletal = false;      // sprite kind 2
    bool hasSequence = false;   // a sequence-driven sprite
};

// A sprite's size and origin.
struct SpriteMetrics {
    int32_t width, height, xOrigin, yOrigin;
};
// One of the four, by name.
enum class SpriteMeasure : uint8_t { kWidth, kHeight, kXOrigin, kYOrigin };
inline int32_t SpriteMetrics_Get(const SpriteMetrics& metrics, SpriteMeasure measure) {
    switch (measure) {
        case SpriteMeasure::kWidth: return metrics.width;
        case SpriteMeasure::kHeight: return metrics.height;
        case SpriteMeasure::kXOrigin: return metrics.xOrigin;
        case SpriteMeasure::kYOrigin: return metrics.yOrigin;
    }
    return 0;
}

// The sprite records a provider answers SpriteMetricsOf from, for reads of a
// measure without the call (compiled code's sprite_width and the rest):
// record i of `records` is sprite i (null: no such sprite) and `measures`
// names the record's field of each SpriteMeasure. Only a provider whose
// SpriteMetricsOf gives exactly these fields hands one out.
struct SpriteRecordView {
    const std::vector<CSprite*>* records = nullptr;
    int32_t CSprite::*measures[4] = {};
};

class ISpriteFactsProvider {
public:
    // The sprite's facts, its size and origin; false when it does not exist.
    virtual bool SpriteInfo(int32_t sprite, InstanceSpriteInfo* out) = 0;
    virtual bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) = 0;
    // The records SpriteMetricsOf reads, when it reads nothing else; null
    // otherwise. Asked once, when the provider is installed.
    virtual const SpriteRecordView* SpriteRecords() = 0;
    // Number of sprite slots, for reference checks (the null object: no
    // limit).
    virtual int32_t SpriteCount() = 0;

protected:
    ~ISpriteFactsProvider() = default;
};

// No sprites.
class CNullSpriteFactsProvider : public ISpriteFactsProvider {
public:
    bool SpriteInfo(int32_t, InstanceSpriteInfo*) override { return false; }
    bool SpriteMetricsOf(int32_t, SpriteMetrics*) override { return false; }
    const SpriteRecordView* SpriteRecords() override { return nullptr; }
    int32_t SpriteCount() override { return INT32_MAX; }
};

// The installed provider (the null object until one is installed).
ISpriteFactsProvider& SpriteFacts_Provider();
// Installs a provider (null: the null object) and returns the one before.
ISpriteFactsProvider* SpriteFacts_SetProvider(ISpriteFactsProvider* provider);
// True while the null object answers.
bool SpriteFacts_ProviderIsNull();
// The installed provider's sprite records (SpriteRecords), or null.
namespace sprite_facts_provider_detail {
extern const SpriteRecordView* g_spriteRecords;
}  // namespace sprite_facts_provider_detail
inline const SpriteRecordView* SpriteFacts_Records() { return sprite_facts_provider_detail::g_spriteRecords; }
