// The part_type_* builtins and particle_get_info.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_builtins.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Exposes particle types to scripts: each function reads its arguments, looks up the type named by
// argument 0 and writes plain fields into it. The setters read their values before the lookup, and
// an unknown type makes them do nothing. No range is checked or put in order here; the spawning
// and update code interprets the values when particles are born and stepped. The table at the end
// ties script names to functions and is handed over by the register call.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Null for an index outside the table or an emptied slot, so each setter tests it before writing.
CParticleType* TypeArg(RValue* args) { return ParticleType_Get(Arg_GetInt32(args, 0)); }

// --- types ---------------------------------------------------------------------------

BUILTIN(F_TypeCreate) {
    SetReal(result, ParticleType_Create());
}
BUILTIN(F_TypeDestroy) {
    ParticleType_Destroy(Arg_GetInt32(args, 0));
}
BUILTIN(F_TypeExists) {
    SetReal(result, ParticleType_Exists(Arg_GetInt32(args, 0)) ? 1 : 0);
}
BUILTIN(F_TypeClear) {
    ParticleType_Clear(Arg_GetInt32(args, 0));
}
BUILTIN(F_TypeShape) {
    const int32_t shape = Arg_GetInt32(args, 1);
    if (CParticleType* t = TypeArg(args)) {
        t->shape = shape;
        // Choosing a shape drops the sprite. The reverse does not hold: setting a sprite leaves
        // the shape field as it was.
        t->sprite = -1;
    }
}
BUILTIN(F_TypeSprite) {
    const int32_t sprite = Arg_GetInt32(args, 1);
    const bool animate = Arg_GetBool(args, 2), stretch = Arg_GetBool(args, 3), random = Arg_GetBool(args, 4);
    if (CParticleType* t = TypeArg(args)) {
        t->sprite = sprite;
        t->animate = animate;
        t->stretch = stretch;
        t->random = random;
    }
}
BUILTIN(F_TypeSubimage) {
    const int32_t frame = Arg_GetInt32(args, 1);
    if (CParticleType* t = TypeArg(args)) t->frame = frame;
}

// Four reals after the type: minimum, maximum, increase, wiggle.
void Four(RValue* args, float out[4]) {
    // Argument 0 is the type, so the four reals are arguments 1 to 4. Orientation therefore finds
    // its extra flag at 5.
    for (int i = 0; i < 4; ++i) out[i] = Arg_GetFloat(args, 1 + i);
}

BUILTIN(F_TypeSize) {
    float v[4];
    Four(args, v);
    if (CParticleType* t = TypeArg(args)) {
        // Both axes get the same range. A new particle uses one random draw for both sizes, so
        // equal ranges give equal width and height.
        t->sizeXMin = t->sizeYMin = v[0];
        t->sizeXMax = t->sizeYMax = v[1];
        t->sizeXIncr = t->sizeYIncr = v[2];
        t->sizeXWiggle = t->sizeYWiggle = v[3];
    }
}
BUILTIN(F_TypeSizeX) {
    float v[4];
    Four(args, v);
    if (CParticleType* t = TypeArg(args)) {
        t->sizeXMin = v[0];
        t->sizeXMax = v[1];
        t->sizeXIncr = v[2];
        t->sizeXWiggle = v[3];
    }
}
BUILTIN(F_TypeSizeY) {
    float v[4];
    Four(args, v);
    if (CParticleType* t = TypeArg(args)) {
        t->sizeYMin = v[0];
        t->sizeYMax = v[1];
        t->sizeYIncr = v[2];
        t->sizeYWiggle = v[3];
    }
}
BUILTIN(F_TypeScale) {
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->xScale = x;
        t->yScale = y;
    }
}
// Life counts updates. When the maximum is not above the minimum, new particles get the minimum.
BUILTIN(F_TypeLife) {
    const int32_t min = Arg_GetInt32(args, 1), max = Arg_GetInt32(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->lifeMin = min;
        t->lifeMax = max;
    }
}
// A negative number is a chance: -4 spawns one particle in about one update out of four. The
// particle's own type is accepted here but refused with an error when the particle is stepped.
BUILTIN(F_TypeStep) {
    const int32_t number = Arg_GetInt32(args, 1), type = Arg_GetInt32(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->stepNumber = number;
        t->stepType = type;
    }
}
// The number follows the same rule as for steps, but here a type may name itself, since the
// own-type test applies to step spawns only.
BUILTIN(F_TypeDeath) {
    const int32_t number = Arg_GetInt32(args, 1), type = Arg_GetInt32(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->deathNumber = number;
        t->deathType = type;
    }
}
BUILTIN(F_TypeSpeed) {
    float v[4];
    Four(args, v);
    if (CParticleType* t = TypeArg(args)) {
        t->speedMin = v[0];
        t->speedMax = v[1];
        t->speedIncr = v[2];
        t->speedWiggle = v[3];
    }
}
// Directions are degrees, with 0 to the right and 90 up the screen; the increase is added on each
// update, while the wiggle sways the path without changing the stored direction.
BUILTIN(F_TypeDirection) {
    float v[4];
    Four(args, v);
    if (CParticleType* t = TypeArg(args)) {
        t->dirMin = v[0];
        t->dirMax = v[1];
        t->dirIncr = v[2];
        t->dirWiggle = v[3];
    }
}
BUILTIN(F_TypeOrientation) {
    float v[4];
    Four(args, v);
    const bool relative = Arg_GetBool(args, 5);
    if (CParticleType* t = TypeArg(args)) {
        t->angMin = v[0];
        t->angMax = v[1];
        t->angIncr = v[2];
        t->angWiggle = v[3];
        t->angRelative = relative;
    }
}
// The amount is added to the velocity on each update, along a direction in degrees where 270 pulls
// down the screen.
BUILTIN(F_TypeGravity) {
    const float amount = Arg_GetFloat(args, 1), direction = Arg_GetFloat(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->gravAmount = amount;
        t->gravDir = direction;
    }
}

// Colour builtins: the mode and the first `count` colour words from argument 1.
void SetColours(RValue* args, int32_t mode, int count) {
    uint32_t c[6] = {};
    for (int i = 0; i < count; ++i) c[i] = static_cast<uint32_t>(Arg_GetInt32(args, 1 + i));
    CParticleType* t = TypeArg(args);
    if (!t) return;
    t->colourMode = mode;
    // Words past `count` keep their old values, so changing to a mode with fewer colours does not
    // wipe the rest.
    for (int i = 0; i < count; ++i) t->colours[i] = c[i];
}
// Mode 5 picks one random blend of the two colours at birth, which the particle then keeps.
BUILTIN(F_TypeColourMix) {
    SetColours(args, 5, 2);
}
// Mode 3 reads the six words as minimum and maximum pairs for red, green and blue.
BUILTIN(F_TypeColourRGB) {
    SetColours(args, 3, 6);
}
// Mode 4 uses the same pairs for hue, saturation and value, each limited to 0 to 255 at birth.
BUILTIN(F_TypeColourHSV) {
    SetColours(args, 4, 6);
}
BUILTIN(F_TypeColour1) {
    SetColours(args, 0, 1);
}
BUILTIN(F_TypeColour2) {
    SetColours(args, 1, 2);
}
// Mode 2 passes through the second colour at half of the particle's life.
BUILTIN(F_TypeColour3) {
    SetColours(args, 2, 3);
}
BUILTIN(F_TypeAlpha1) {
    const float a = Arg_GetFloat(args, 1);
    if (CParticleType* t = TypeArg(args)) t->alpha1 = t->alpha2 = t->alpha3 = a;
}
BUILTIN(F_TypeAlpha2) {
    const float a1 = Arg_GetFloat(args, 1), a2 = Arg_GetFloat(args, 2);
    if (CParticleType* t = TypeArg(args)) {
        t->alpha1 = a1;
        // The midpoint makes the three-point fade a straight line: 1 and 0 are stored as 1, 0.5
        // and 0.
        t->alpha2 = (a1 + a2) * 0.5f;
        t->alpha3 = a2;
    }
}
BUILTIN(F_TypeAlpha3) {
    const float a1 = Arg_GetFloat(args, 1), a2 = Arg_GetFloat(args, 2), a3 = Arg_GetFloat(args, 3);
    if (CParticleType* t = TypeArg(args)) {
        t->alpha1 = a1;
        t->alpha2 = a2;
        t->alpha3 = a3;
    }
}
BUILTIN(F_TypeBlend) {
    const bool additive = Arg_GetBool(args, 1);
    if (CParticleType* t = TypeArg(args)) t->additive = additive;
}
BUILTIN(F_GetInfo) {
    ZMObjectBase* info = ParticleAsset_Info(Arg_GetInt32(args, 0));
    // Without an info object the result is left as it was; the old value is freed only once there
    // is something to replace it.
    if (!info) return;
    RValue_FreeIfNeeded(result);
    result->obj = info;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

// The number is the argument count, type index included: orientation has 6, for the type, four
// reals and a flag. Both spellings of colour share one function.
const BuiltinEntry kTypes[] = {
    {"part_type_create", F_TypeCreate, 0},
    {"part_type_destroy", F_TypeDestroy, 1},
    {"part_type_exists", F_TypeExists, 1},
    {"part_type_clear", F_TypeClear, 1},
    {"part_type_shape", F_TypeShape, 2},
    {"part_type_sprite", F_TypeSprite, 5},
    {"part_type_subimage", F_TypeSubimage, 2},
    {"part_type_size", F_TypeSize, 5},
    {"part_type_size_x", F_TypeSizeX, 5},
    {"part_type_size_y", F_TypeSizeY, 5},
    {"part_type_scale", F_TypeScale, 3},
    {"part_type_life", F_TypeLife, 3},
    {"part_type_step", F_TypeStep, 3},
    {"part_type_death", F_TypeDeath, 3},
    {"part_type_speed", F_TypeSpeed, 5},
    {"part_type_direction", F_TypeDirection, 5},
    {"part_type_orientation", F_TypeOrientation, 6},
    {"part_type_gravity", F_TypeGravity, 3},
    {"part_type_color_mix", F_TypeColourMix, 3},
    {"part_type_color_rgb", F_TypeColourRGB, 7},
    {"part_type_color_hsv", F_TypeColourHSV, 7},
    {"part_type_color1", F_TypeColour1, 2},
    {"part_type_color2", F_TypeColour2, 3},
    {"part_type_color3", F_TypeColour3, 4},
    {"part_type_colour_mix", F_TypeColourMix, 3},
    {"part_type_colour_rgb", F_TypeColourRGB, 7},
    {"part_type_colour_hsv", F_TypeColourHSV, 7},
    {"part_type_colour1", F_TypeColour1, 2},
    {"part_type_colour2", F_TypeColour2, 3},
    {"part_type_colour3", F_TypeColour3, 4},
    {"part_type_alpha1", F_TypeAlpha1, 2},
    {"part_type_alpha2", F_TypeAlpha2, 3},
    {"part_type_alpha3", F_TypeAlpha3, 4},
    {"part_type_blend", F_TypeBlend, 2},
    {"particle_get_info", F_GetInfo, 1},
};

}  // namespace

void ParticleBuiltins_RegisterTypes() {
    RegisterBuiltins(kTypes);
}
