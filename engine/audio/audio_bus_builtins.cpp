// The script functions of buses and effects: creating buses and effects,
// moving emitters between buses and listing a bus's emitters.
#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_state.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/value/value.h"

namespace {

// Script arguments are read here and passed on to the registry or the effect factory, with object
// results returned through this helper. It releases the old content of `result` before writing and
// turns null into undefined, which is how a failed creation or lookup reaches the script.
void SetObjectResult(RValue* result, ZMObjectBase* object) {
    RValue_FreeIfNeeded(result);
    if (object == nullptr) {
        RValue_InitUndefined(result);
        return;
    }
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(F_BusCreate) {
    SetObjectResult(result, Audio_Active() ? AudioBus_Create() : nullptr);
}

BUILTIN(F_BusGetEmitters) {
    AudioBus* bus = AudioBus_FromValue(&args[0]);
    std::vector<int32_t> indices;
    if (bus != nullptr) {
        const AudioState& a = Audio_State();
        // Searches all emitters instead of bus->emitters, because emitters on the main bus are not
        // put on its list. The script gets positions in this table: matches at 0 and 2 give [0,
        // 2], and a value that is no bus gives an empty array.
        for (size_t i = 0; i < a.emitters.size(); ++i) {
            const CEmitter* e = a.emitters[i].get();
            if (e != nullptr && e->active && AudioBus_OfEmitter(e) == bus) indices.push_back(int32_t(i));
        }
    }
    RefArray* array = RValue_SetNewArray(result, int32_t(indices.size()));
    for (size_t i = 0; i < indices.size(); ++i) RValue_InitReal(&array->m_elements[i], double(indices[i]));
}

BUILTIN(F_BusClearEmitters) {
    AudioBus* bus = AudioBus_FromValue(&args[0]);
    if (!Audio_Active() || !AudioBus_RegistryExists() || bus == nullptr || bus == AudioBus_Main()) return;
    // A copy, because AudioBus_AssignEmitterToMain erases the emitter from bus->emitters and would
    // invalidate a loop over the list itself.
    const std::vector<CEmitter*> emitters = bus->emitters;
    for (CEmitter* e : emitters) {
        if (e->active) AudioBus_AssignEmitterToMain(e);
    }
}

BUILTIN(F_EffectCreate) {
    if (argc < 1) {
        ReportError("audio_effect_create requires at least 1 argument");
        return;
    }
    const uint32_t type = Arg_GetUint32(args, 0);
    ZMObjectBase* creation = nullptr;
    // The second argument is optional, and anything but an object is ignored.
    if (argc > 1 && RValue_Kind(&args[1]) == VALUE_OBJECT) creation = args[1].obj;
    SetObjectResult(result, type <= uint32_t(AUDIO_EFFECT_EQ) ? AudioEffectStruct_Create(int32_t(type), creation)
                                                              : nullptr);
}

BUILTIN(F_EmitterBus) {
    if (!Audio_Active()) return;
    CEmitter* emitter = Audio_GetEmitter(Arg_GetInt32(args, 0));
    // A second argument that is not a bus arrives as null, and the emitter stays where it is.
    if (emitter != nullptr) AudioBus_AssignEmitter(emitter, AudioBus_FromValue(&args[1]));
}

BUILTIN(F_EmitterGetBus) {
    if (!Audio_Active()) return;
    SetObjectResult(result, AudioBus_OfEmitter(Audio_GetEmitter(Arg_GetInt32(args, 0))));
}

}  // namespace

void Audio_RegisterBusBuiltins() {
    // The number is the argument count. It has to cover the highest args index the handler reads,
    // hence 2 for F_EmitterBus; -1 goes with F_EffectCreate, which checks argc itself.
    static const BuiltinEntry kEntries[] = {
        {"audio_bus_create", F_BusCreate, 0},
        {"audio_bus_get_emitters", F_BusGetEmitters, 1},
        {"audio_bus_clear_emitters", F_BusClearEmitters, 1},
        {"audio_effect_create", F_EffectCreate, -1},
        {"audio_emitter_bus", F_EmitterBus, 2},
        {"audio_emitter_get_bus", F_EmitterGetBus, 1},
    };
    RegisterBuiltins(kEntries);
}
