// The cycling laser barriers' shared design: warm-up, beam on, shut-down and
// off in an endless rhythm, and the trap that replaces a barrier by a
// permanent one tied to a flag. The three members differ by this table.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

struct CyclingLaserMember {
    const char* name;
    double imageSpeed;      // at creation
    bool stepSetsSpeed;     // image speed 0.1 while the cycle runs, 0 while frozen
    int32_t sprites[4];     // of modes 0 to 3
    double animationStep;   // frames per step
    bool dialogPausesBeam;  // the beam countdown holds while a dialogue is shown
    bool fastPhases;        // later beam phases are 40 %, or random with ramod
    bool trapNeedsRoomTime; // the trap waits for loading to end and the room's first second
    int32_t trapObject;     // the permanent barrier the trap makes
};

void cycling_laser_create(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member);
void cycling_laser_step(ScriptFrame& frame, ZMObjectBase* self, const CyclingLaserMember& member);
void cycling_laser_draw(ScriptFrame& frame, ZMObjectBase* self);
