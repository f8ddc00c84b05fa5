// The facts of the sprite the last instance of a pass over the room showed,
// with the game speed and the layer switch the animation step reads: the
// next instance with the same sprite takes them as they are. Only scripts
// change sprites, the speed or the switch, so a pass forgets them after every
// event handler it runs.
#pragma once

#include <climits>
#include <cstdint>

#include "engine/code/sprite_facts_provider.h"

class CInstance;

struct SpriteFactsMemo {
    int32_t sprite = INT32_MIN;  // INT32_MIN: nothing remembered
    bool exists = false;         // the sprite's facts as the provider answers them
    InstanceSpriteInfo info;
    bool frameKnown = false;     // fps and layers below are read
    bool layers = false;
    float fps = 0.0f;

    void Forget() {
        sprite = INT32_MIN;
        frameKnown = false;
    }
    // Remembers the facts of sprite `index`; false when there is no such sprite.
    [[gnu::always_inline]] bool Lookup(int32_t index) {
        if (index != sprite) {
            info = InstanceSpriteInfo{};
            exists = SpriteFacts_Provider().SpriteInfo(index, &info);
            sprite = index;
        }
        return exists;
    }
};

// Instance_AdvanceAnimation with the pass's memo; forgets it when an Animation
// End handler or a sequence's step runs.
void Instance_AdvanceAnimationWith(CInstance* instance, SpriteFactsMemo& memo);
// Instance_SetPosition with the pass's memo (runs no event).
void Instance_SetPositionWith(CInstance* instance, float x, float y, SpriteFactsMemo& memo);
