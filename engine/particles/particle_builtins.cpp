// The part_system_*, part_particles_*, part_emitter_* and effect_* builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_assets.h"
#include "engine/particles/particle_builtins.h"
#include "engine/particles/particle_effects.h"
#include "engine/particles/particle_layers.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_types.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Frees what the result held before writing the number. Builtins that do not call this leave their
// result as it was passed in.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// For builtins registered with a variable argument count. On a mismatch it reports the error and
// the caller returns at once, before reading any argument.
bool ArgCount(int argc, int min, int max, const char* name) {
    if (argc >= min && argc <= max) return true;
    ReportError("%s() - wrong number of arguments", name);
    return false;
}

// A layer given by name or id in the layer functions' target room.
CLayer* LayerArg(RValue* args, int position) {
    CRoom* room = Layer_GetTargetRoom();
    if (!room) return nullptr;
    // A string is always taken as a name, even "5", and anything else as an id. Null covers both a
    // missing room and an unknown layer, so callers must test for it.
    if (RValue_Kind(&args[position]) == VALUE_STRING) return Layer_FindByName(room, Arg_GetString(args, position));
    return Layer_Find(room, Arg_GetInt32(args, position));
}

CParticleSystem* SystemArg(RValue* args) { return ParticleSystem_Get(Arg_GetInt32(args, 0)); }
// Finds only emitters in use, so the setters below do nothing on a destroyed slot. F_EmitterStream
// does not go through here and accepts such a slot.
CParticleEmitter* EmitterArg(RValue* args) { return ParticleEmitter_Get(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)); }

// --- systems -------------------------------------------------------------------------

BUILTIN(F_SystemCreate) {
    if (argc == 0) {
        // Without arguments the system is made persistent and with layer id -1. The variant with
        // an asset passes the same two values on.
        SetReal(result, ParticleSystem_Create(-1, true));
        return;
    }
    const int32_t asset = Arg_GetInt32(args, 0);
    SetReal(result, ParticleAsset_Exists(asset) ? ParticleSystem_CreateFromAsset(asset, -1, true, nullptr) : -1);
}
BUILTIN(F_SystemCreateLayer) {
    if (!ArgCount(argc, 1, 3, "part_system_create_layer")) return;
    CLayer* layer = LayerArg(args, 0);
    // The count is tested first because the argument may be absent; a system is then not
    // persistent, unlike one from part_system_create.
    const bool persistent = argc >= 2 && Arg_GetBool(args, 1);
    // The layer is checked before anything is made, so a bad layer gives -1 and leaves no system
    // behind.
    if (!layer) {
        SetReal(result, -1);
        return;
    }
    if (argc < 3) {
        SetReal(result, ParticleSystem_Create(layer->id, persistent));
        return;
    }
    const int32_t asset = Arg_GetInt32(args, 2);
    SetReal(result, ParticleAsset_Exists(asset) ? ParticleSystem_CreateFromAsset(asset, layer->id, persistent, nullptr)
                                                : -1);
}
BUILTIN(F_SystemDestroy) {
    ParticleSystem_Destroy(Arg_GetInt32(args, 0));
}
BUILTIN(F_SystemExists) {
    SetReal(result, ParticleSystem_Exists(Arg_GetInt32(args, 0)) ? 1 : 0);
}
BUILTIN(F_SystemClear) {
    // Passing true also moves the system to a layer of depth 0, unless its layer already has that
    // depth.
    ParticleSystem_Reset(Arg_GetInt32(args, 0), true);
}
BUILTIN(F_SystemDrawOrder) {
    // As in the setters below, the value is converted before the system is looked up, so the
    // conversion happens even when the system is missing.
    const bool oldToNew = Arg_GetBool(args, 1);
    if (CParticleSystem* s = SystemArg(args)) s->oldToNew = oldToNew;
}
BUILTIN(F_SystemDepth) {
    // Goes through a function rather than setting the depth field, since a system's depth is tied
    // to the layer it sits on.
    ParticleSystem_SetDepth(Arg_GetInt32(args, 0), Arg_GetFloat(args, 1));
}
BUILTIN(F_SystemColour) {
    const auto colour = static_cast<uint32_t>(Arg_GetInt32(args, 1));
    const float alpha = Arg_GetFloat(args, 2);
    if (CParticleSystem* s = SystemArg(args)) {
        s->colour = colour;
        s->alpha = alpha;
    }
}
BUILTIN(F_SystemPosition) {
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    if (CParticleSystem* s = SystemArg(args)) {
        s->x = x;
        s->y = y;
    }
}
BUILTIN(F_SystemAngle) {
    const float angle = Arg_GetFloat(args, 1);
    if (CParticleSystem* s = SystemArg(args)) s->angle = angle;
}
BUILTIN(F_SystemAutoUpdate) {
    const bool on = Arg_GetBool(args, 1);
    if (CParticleSystem* s = SystemArg(args)) s->autoUpdate = on;
}
BUILTIN(F_SystemAutoDraw) {
    const bool on = Arg_GetBool(args, 1);
    if (CParticleSystem* s = SystemArg(args)) s->autoDraw = on;
}
BUILTIN(F_SystemUpdate) {
    ParticleSystem_Update(Arg_GetInt32(args, 0));
}
BUILTIN(F_SystemDrawIt) {
    // White and full alpha are the neutral values for the draw call.
    ParticleSystem_Draw(Arg_GetInt32(args, 0), 0xFFFFFF, 1);
}
BUILTIN(F_SystemGetLayer) {
    SetReal(result, ParticleSystem_GetLayer(Arg_GetInt32(args, 0)));
}
BUILTIN(F_SystemLayer) {
    const int32_t system = Arg_GetInt32(args, 0);
    // An unknown layer leaves the system where it is. The result is -1 in either case, so a script
    // cannot tell from it whether the move took place.
    if (CLayer* layer = LayerArg(args, 1)) ParticleSystem_SetLayer(system, layer->id);
    SetReal(result, -1);
}
BUILTIN(F_SystemGlobalSpace) {
    const bool on = Arg_GetBool(args, 1);
    if (CParticleSystem* s = SystemArg(args)) s->globalSpace = on;
    SetReal(result, -1);
}

// --- particles -----------------------------------------------------------------------

void CreateParticles(RValue* args, bool withColour) {
    const int32_t system = Arg_GetInt32(args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t type = Arg_GetInt32(args, 3);
    // The 0 is only a filler: withColour is passed on as well and tells the spawn code whether to
    // use the colour.
    const auto colour = withColour ? static_cast<uint32_t>(Arg_GetInt32(args, 4)) : 0u;
    const int32_t number = Arg_GetInt32(args, withColour ? 5 : 4);
    // Scripts get a console line for a missing system or type here, as the spawning functions do
    // nothing in silence. The system is tested first, so one call writes at most one message.
    if (!ParticleSystem_Exists(system)) {
        DebugConsole->Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    if (!ParticleType_Exists(type)) {
        DebugConsole->Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    ParticleSystem_CreateParticles(system, x, y, type, number, withColour, colour);
}
BUILTIN(F_ParticlesCreate) {
    CreateParticles(args, false);
}
BUILTIN(F_ParticlesCreateColour) {
    CreateParticles(args, true);
}
BUILTIN(F_ParticlesBurst) {
    const int32_t system = Arg_GetInt32(args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t asset = Arg_GetInt32(args, 3);
    // Both tests repeat what ParticleSystem_BurstAsset checks itself; they are here for the
    // messages, since that function returns silently.
    if (!ParticleSystem_Exists(system)) {
        DebugConsole->Output("part_particles_burst :: particle system does not exist!\n");
        return;
    }
    if (!ParticleAsset_Exists(asset)) {
        DebugConsole->Output("part_particles_burst :: particle system asset does not exist!\n");
        return;
    }
    ParticleSystem_BurstAsset(system, x, y, asset);
}
BUILTIN(F_ParticlesClear) {
    ParticleSystem_ClearParticles(Arg_GetInt32(args, 0));
}
BUILTIN(F_ParticlesCount) {
    SetReal(result, ParticleSystem_CountParticles(Arg_GetInt32(args, 0)));
}

// --- emitters ------------------------------------------------------------------------

BUILTIN(F_EmitterCreate) {
    SetReal(result, ParticleEmitter_Create(Arg_GetInt32(args, 0)));
}
BUILTIN(F_EmitterDestroy) {
    ParticleEmitter_Destroy(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}
BUILTIN(F_EmitterDestroyAll) {
    ParticleEmitter_DestroyAll(Arg_GetInt32(args, 0));
}
BUILTIN(F_EmitterEnable) {
    const bool on = Arg_GetBool(args, 2);
    // Only the flag changes. The emitter's delay and interval counters are left as they stand.
    if (CParticleEmitter* e = EmitterArg(args)) e->enabled = on;
}
BUILTIN(F_EmitterExists) {
    SetReal(result, ParticleEmitter_Exists(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1)) ? 1 : 0);
}
BUILTIN(F_EmitterClear) {
    ParticleEmitter_Clear(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}
BUILTIN(F_EmitterRegion) {
    // Scripts give both x edges and then both y edges, not two corners: 10, 50, 20, 80 spans x 10
    // to 50 and y 20 to 80. Shape comes before distribution.
    const float xmin = Arg_GetFloat(args, 2), xmax = Arg_GetFloat(args, 3);
    const float ymin = Arg_GetFloat(args, 4), ymax = Arg_GetFloat(args, 5);
    const int32_t shape = Arg_GetInt32(args, 6), distribution = Arg_GetInt32(args, 7);
    if (CParticleEmitter* e = EmitterArg(args)) {
        e->xMin = xmin;
        e->xMax = xmax;
        e->yMin = ymin;
        e->yMax = ymax;
        e->shape = shape;
        e->distribution = distribution;
    }
}
BUILTIN(F_EmitterBurst) {
    ParticleEmitter_Burst(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetFloat(args, 3));
}
BUILTIN(F_EmitterStream) {
    // Missing systems and slots are reported by the called function, so nothing is tested here.
    ParticleEmitter_Stream(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetFloat(args, 3));
}
BUILTIN(F_EmitterDelay) {
    // The limits are read as whole numbers, so a script cannot set half a second, while an asset's
    // float limits can. Arguments 2, 5, 0 mean 2 to 5 seconds, since any unit other than 1 counts
    // as seconds.
    const int32_t min = Arg_GetInt32(args, 2), max = Arg_GetInt32(args, 3), unit = Arg_GetInt32(args, 4);
    if (CParticleEmitter* e = EmitterArg(args)) {
        e->delayMin = min;
        e->delayMax = max;
        e->delayUnit = unit;
        // Must come after the new limits are stored, or the countdown would restart from the old
        // ones. F_EmitterInterval keeps the same order.
        ParticleEmitter_ResetDelay(e);
    }
}
BUILTIN(F_EmitterInterval) {
    const int32_t min = Arg_GetInt32(args, 2), max = Arg_GetInt32(args, 3), unit = Arg_GetInt32(args, 4);
    if (CParticleEmitter* e = EmitterArg(args)) {
        e->intervalMin = min;
        e->intervalMax = max;
        e->intervalUnit = unit;
        ParticleEmitter_ResetInterval(e);
    }
}
BUILTIN(F_EmitterRelative) {
    const bool on = Arg_GetBool(args, 2);
    if (CParticleEmitter* e = EmitterArg(args)) e->relative = on;
}

// --- effects -------------------------------------------------------------------------

// Kind, x, y, size, colour from argument `first` on.
struct EffectArgs {
    int32_t kind, size;
    float x, y;
    uint32_t colour;
};
// Reads five arguments in a row from `first`: 0 when the effect comes first, 1 when a layer or
// depth precedes it. The struct has no default values, so each member has to be set here.
EffectArgs ReadEffect(RValue* args, int first) {
    EffectArgs e;
    e.kind = Arg_GetInt32(args, first);
    e.x = Arg_GetFloat(args, first + 1);
    e.y = Arg_GetFloat(args, first + 2);
    e.size = Arg_GetInt32(args, first + 3);
    e.colour = static_cast<uint32_t>(Arg_GetInt32(args, first + 4));
    return e;
}
BUILTIN(F_EffectBelow) {
    const EffectArgs e = ReadEffect(args, 0);
    Effect_CreateBelow(e.kind, e.x, e.y, e.size, e.colour);
}
BUILTIN(F_EffectAbove) {
    const EffectArgs e = ReadEffect(args, 0);
    Effect_CreateAbove(e.kind, e.x, e.y, e.size, e.colour);
}
BUILTIN(F_EffectDepth) {
    const int32_t depth = Arg_GetInt32(args, 0);
    const EffectArgs e = ReadEffect(args, 1);
    Effect_CreateDepth(depth, e.kind, e.x, e.y, e.size, e.colour);
}
BUILTIN(F_EffectLayer) {
    CLayer* layer = LayerArg(args, 0);
    const EffectArgs e = ReadEffect(args, 1);
    // A missing layer is an error here, whereas part_system_layer ignores it and
    // part_system_create_layer answers -1.
    if (!layer) {
        ReportError("Specified layer does not exist");
        return;
    }
    Effect_CreateOnLayer(layer, e.kind, e.x, e.y, e.size, e.colour);
}
BUILTIN(F_EffectClear) {
    Effect_Clear();
}

// The last value is the argument count, with -1 for builtins that look at argc themselves. The
// other handlers index args without testing argc, so a handler that reads one more argument needs
// its count raised here too. Both spellings of colour share one handler.
const BuiltinEntry kSystems[] = {
    {"part_system_create", F_SystemCreate, -1},
    {"part_system_destroy", F_SystemDestroy, 1},
    {"part_system_exists", F_SystemExists, 1},
    {"part_system_clear", F_SystemClear, 1},
    {"part_system_draw_order", F_SystemDrawOrder, 2},
    {"part_system_depth", F_SystemDepth, 2},
    {"part_system_color", F_SystemColour, 3},
    {"part_system_colour", F_SystemColour, 3},
    {"part_system_position", F_SystemPosition, 3},
    {"part_system_angle", F_SystemAngle, 2},
    {"part_system_automatic_update", F_SystemAutoUpdate, 2},
    {"part_system_automatic_draw", F_SystemAutoDraw, 2},
    {"part_system_update", F_SystemUpdate, 1},
    {"part_system_drawit", F_SystemDrawIt, 1},
};

// Kept apart from the other tables because these names are registered only when the layer system
// is on.
const BuiltinEntry kLayerOnly[] = {
    {"part_system_create_layer", F_SystemCreateLayer, -1},
    {"part_system_get_layer", F_SystemGetLayer, 1},
    {"part_system_layer", F_SystemLayer, 2},
    {"part_system_global_space", F_SystemGlobalSpace, 2},
};

// Registered whether or not layers are on, including effect_create_layer.
const BuiltinEntry kParticlesEmittersEffects[] = {
    {"part_particles_create", F_ParticlesCreate, 5},
    {"part_particles_create_color", F_ParticlesCreateColour, 6},
    {"part_particles_create_colour", F_ParticlesCreateColour, 6},
    {"part_particles_burst", F_ParticlesBurst, 4},
    {"part_particles_clear", F_ParticlesClear, 1},
    {"part_particles_count", F_ParticlesCount, 1},
    {"part_emitter_create", F_EmitterCreate, 1},
    {"part_emitter_destroy", F_EmitterDestroy, 2},
    {"part_emitter_destroy_all", F_EmitterDestroyAll, 1},
    {"part_emitter_enable", F_EmitterEnable, 3},
    {"part_emitter_exists", F_EmitterExists, 2},
    {"part_emitter_clear", F_EmitterClear, 2},
    {"part_emitter_region", F_EmitterRegion, 8},
    {"part_emitter_burst", F_EmitterBurst, 4},
    {"part_emitter_stream", F_EmitterStream, 4},
    {"part_emitter_delay", F_EmitterDelay, 5},
    {"part_emitter_interval", F_EmitterInterval, 5},
    {"part_emitter_relative", F_EmitterRelative, 3},
    {"effect_create_below", F_EffectBelow, 5},
    {"effect_create_above", F_EffectAbove, 5},
    {"effect_create_layer", F_EffectLayer, 6},
    {"effect_create_depth", F_EffectDepth, 6},
    {"effect_clear", F_EffectClear, 0},
};

}  // namespace

void Particle_RegisterBuiltins() {
    ParticleBuiltins_RegisterTypes();
    RegisterBuiltins(kSystems);
    // The layer system setting is read once, at this call, so it has to be settled before the
    // builtins are registered.
    if (Layer_SystemOn()) RegisterBuiltins(kLayerOnly);
    RegisterBuiltins(kParticlesEmittersEffects);
}
