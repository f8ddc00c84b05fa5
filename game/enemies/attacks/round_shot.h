// The set-up and the common step of the three round shots (o_bulletround,
// o_bulletround2, o_bulletroundParry): a contact test every few steps after
// the first 30, the object's own contact rule, and the end with an impact.
#pragma once

#include "engine/code/script_api.h"

struct RoundShotKind {
    const char* createName;  // the Create event's trace name
    bool hardPierce;         // hard mode 2 adds one penetration
    double hup;              // the extra penetration it starts with
    int32_t lightSprite;
    double lightScale, lightAlpha, lightTarget, lightDimme;
    bool orangeLight;        // the light takes the shot's own bulletColour
    double bulletColour;     // the colour kept in bulletColour (-1: none kept)
    double lightColour;      // the light's colour when bulletColour is not used
    bool spawnFlash;         // the spawn flash at creation
    double recheck;          // steps to the next contact test after a test
    int32_t endEffect;
};

void RoundShot_Create(ScriptFrame& frame, ZMObjectBase* self, const RoundShotKind& kind);
// The step; `rule` runs at every contact test.
void RoundShot_Step(ScriptFrame& frame, ZMObjectBase* self, const RoundShotKind& kind,
                    void (*rule)(ScriptFrame&, ZMObjectBase*));
// One contact that uses penetration: the shot flies on while it has some left.
void RoundShot_UsePenetration(ZMObjectBase* self);
// Whether a laser beam exists and the shot touches it.
bool RoundShot_TouchesLaser(ScriptFrame& frame, ZMObjectBase* self);
