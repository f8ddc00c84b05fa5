// What the fire pillars and their ice forms share: the burning window, contact
// harm, the light and the freeze of a fire pillar; the countdown, pulse and
// thaw of an ice pillar. The two kinds differ by these tables.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

struct FirePillarKind {
    bool middleWindow;  // burns above frame 11 and below 28; else above 28 or below 11
    int32_t startSound;
    double lightAtStart;
    bool scannable;
    int32_t frozen;  // the ice pillar it becomes
};

struct IcePillarKind {
    int32_t thawed;  // the fire pillar it becomes again
    bool thawedByTouch;  // object 185 shortens its countdown and flashes it
};

void fire_pillar_create(ScriptFrame& frame, ZMObjectBase* self, const FirePillarKind& kind);
void fire_pillar_step(ScriptFrame& frame, ZMObjectBase* self, const FirePillarKind& kind);
void ice_pillar_create(ScriptFrame& frame, ZMObjectBase* self, const IcePillarKind& kind);
void ice_pillar_draw(ScriptFrame& frame, ZMObjectBase* self, const IcePillarKind& kind);
