// The refill stations' shared parts: the bubble bursts of their Alarm 0 and the
// oxygen refill of the two oxygen stations.
#pragma once

#include "engine/code/script_api.h"

// Alarm 0 of a refill station: 1 to 3 bubbles in view with details on, then
// the timer again (0.3 to 1 s).
void Station_Bubbles(ScriptFrame& frame, ZMObjectBase* self);
// Sets the bubble timer (0.3 to 1 s).
void Station_ArmBubbles(ScriptFrame& frame, ZMObjectBase* self);
// Create of a refill station: the animation, the timer and its sound latches.
void Station_Create(ScriptFrame& frame, ZMObjectBase* self);
// The refill step of an oxygen station touched or not (after the freeze test).
void Station_RefillOxygen(ScriptFrame& frame, ZMObjectBase* self);
