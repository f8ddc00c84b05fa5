// Shared steps of the tumbling debris chips: random start, view test, spin,
// braking and shrinking through zero into the mirror image.
#pragma once

#include "engine/code/script_api.h"

namespace debris {

// What sets one kind of chip apart from the others.
struct Kind {
    int32_t frames;        // frames to pick from; 0: the sprite's own count
    double speedUp;        // vspeed range runs from 0 (or -0.2) to this
    double speedSide;      // hspeed range is +- this
    bool plainChip;        // the ordinary chip: alpha 0.8, random gravity, room exceptions
    bool clampScale;       // scales stay within -1..1
};

void Create(ScriptFrame& frame, ZMObjectBase* self, const Kind& kind);
// ranang, timeout, xrnd and yrnd.
void InitTumble(ScriptFrame& frame, ZMObjectBase* self);
// The view test: destroys a chip outside the view.
void DestroyOutsideView(ScriptFrame& frame, ZMObjectBase* self);
// The snow chips' end: gone on solid ground (parent 184) or once `timeout`
// has counted down.
void DestroyOnGroundOrTimeout(ScriptFrame& frame, ZMObjectBase* self);
// Spin, braking and shrinking, the last steps of every chip's step.
void Tumble(ScriptFrame& frame, ZMObjectBase* self, const Kind& kind);

}  // namespace debris
