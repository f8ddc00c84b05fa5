// gpu_get_state / gpu_set_state: the whole render and sampler state set
// copied into a ds_map (18 render keys, 10 sampler keys per stage) and back.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/render_state.h"
#include "engine/code/ds_provider.h"
#include "engine/value/value.h"

namespace {

// A float state is held as the bits of the float in a 32-bit word, so it has to be unpacked here:
// the word 0x3F800000 comes out as 1.0, where a plain cast would give 1065353216.
double StateNumber(uint32_t value, bool isFloat) {
    return isFloat ? static_cast<double>(RS_BitsFloat(value)) : static_cast<double>(value);
}

// The reverse of StateNumber. ApplyKey hands over one map value, which is read as if it were an
// argument list of length one, hence position 0.
uint32_t ReadStateValue(RValue* value, bool isFloat) {
    return isFloat ? RS_FloatBits(Arg_GetFloat(value, 0)) : static_cast<uint32_t>(Arg_GetInt32(value, 0));
}

BUILTIN(F_GpuGetState) {
    // The -1 stays as the result when no map could be made; the index replaces it only after all
    // keys are in.
    RValue_InitReal(result, -1.0);
    IDataStructureProvider& ds = DS_Provider();
    CDsProviderLock lock;
    const int32_t index = ds.MapCreate();
    if (!ds.MapExists(index)) return;
    const RenderStateManager& states = GR_RenderStates();
    for (const RenderStateKey& key : RS_RENDER_KEYS) {
        ds.MapAddReal(index, key.name, StateNumber(states.GetRenderState(key.id), key.isFloat));
    }
    char name[256];
    for (const RenderStateKey& key : RS_SAMPLER_KEYS) {
        for (int stage = 0; stage < RS_STAGE_COUNT; ++stage) {
            // The stage digit follows the name with no separator, which is the form ApplyKey takes
            // apart again.
            std::snprintf(name, sizeof(name), "%s%d", key.name, stage);
            ds.MapAddReal(index, name, StateNumber(states.GetSamplerState(stage, key.id), key.isFloat));
        }
    }
    RValue_InitReal(result, index);
}

// Applies one key of a state map; keys that name no state are ignored.
void ApplyKey(void*, const RValue* key, RValue* value) {
    if (RValue_Kind(key) != VALUE_STRING) return;
    const char* text = RValue_GetStringOrNull(key);
    if (text == nullptr) return;
    // Render names must match in full and are tried first, so a render key that happens to begin
    // with a sampler name never reaches the prefix test below.
    for (const RenderStateKey& entry : RS_RENDER_KEYS) {
        if (std::strcmp(text, entry.name) == 0) {
            GR_RenderStates().SetRenderState(entry.id, ReadStateValue(value, entry.isFloat));
            return;
        }
    }
    for (const RenderStateKey& entry : RS_SAMPLER_KEYS) {
        const size_t length = std::strlen(entry.name);
        // Only the prefix is compared, since the stage follows it. The first matching row ends the
        // search, so the order of the table decides if one name begins another.
        if (std::strncmp(text, entry.name, length) != 0) continue;
        // Blanks, a sign and leading digits; no digits is stage 0.
        const long stage = std::strtol(text + length, nullptr, 10);
        const uint32_t bits = ReadStateValue(value, entry.isFloat);
        // A stage outside the range is dropped without a report, after the value has been read.
        if (stage >= 0 && stage < RS_STAGE_COUNT) GR_RenderStates().SetSamplerState(static_cast<int>(stage), entry.id, bits);
        return;
    }
}

BUILTIN(F_GpuSetState) {
    // This stays the result on success too; nothing below changes it.
    RValue_InitReal(result, -1.0);
    if (argc != 1) {
        ReportErrorText("gpu_set_state() - wrong number of arguments - should take ds_map");
        return;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    IDataStructureProvider& ds = DS_Provider();
    // Held until the function returns, so the existence check and the walk over the map happen
    // under the same lock.
    CDsProviderLock lock;
    if (!ds.MapExists(index)) {
        ReportErrorText("gpu_set_state() - ds_map index is invalid");
        return;
    }
    ds.MapForEach(index, ApplyKey, nullptr);
}

}  // namespace

void GpuState_RegisterStateMapBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"gpu_get_state", F_GpuGetState, 0},
        {"gpu_set_state", F_GpuSetState, 1},
    };
    RegisterBuiltins(kEntries);
}
