// Layer effect builtins: give a layer an FX object, read it back, clear it,
// and switch it on and off.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/draw/effects.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/room.h"
#include "engine/value/value.h"

namespace {

// Stores -1 before the handler checks anything, so a wrong argument count or a missing layer still
// leaves a defined result. The old value is freed first because the write replaces it.
void SetMinusOne(RValue* result) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, -1.0);
}

CLayer* TargetLayer(RValue* args) { return LB_FindLayer(LB_TargetRoom(), args, 0); }

BUILTIN(F_LayerSetFx) {
    SetMinusOne(result);
    if (!LB_ArgCount(argc, 2, "layer_set_fx")) return;
    // The value check comes before the layer lookup, so a non-FX second argument is reported even
    // when the layer does not exist.
    if (!Value_IsEffectInstance(&args[1])) {
        ReportError("layer_set_fx() - second parameter should be an FX object");
        return;
    }
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) return;
    layer->SetEffect(args[1]);
    // The room keeps its own list of layers with effects, so the id is entered here and taken out
    // again in F_LayerClearFx; change the two together.
    room->AddEffectLayer(layer->id);
}

BUILTIN(F_LayerGetFx) {
    SetMinusOne(result);
    if (!LB_ArgCount(argc, 1, "layer_get_fx")) return;
    CLayer* layer = TargetLayer(args);
    if (layer == nullptr || !Value_IsEffectInstance(&layer->effect)) return;
    // The result holds the plain real -1 at this point, so the effect can be constructed over it
    // without another free.
    RValue_CopyConstruct(result, &layer->effect);
}

BUILTIN(F_LayerClearFx) {
    SetMinusOne(result);
    if (!LB_ArgCount(argc, 1, "layer_clear_fx")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) return;
    RValue undefined;
    RValue_InitUndefined(&undefined);
    // Undefined is not an effect instance, so F_LayerGetFx returns -1 for this layer afterwards.
    layer->SetEffect(undefined);
    room->RemoveEffectLayer(layer->id);
}

BUILTIN(F_LayerEnableFx) {
    SetMinusOne(result);
    if (!LB_ArgCount(argc, 2, "layer_enable_fx")) return;
    // The result stays -1 on success too, so a caller cannot tell from it whether the layer was
    // found.
    if (CLayer* layer = TargetLayer(args)) layer->effectEnabled = Arg_GetBool(args, 1);
}

BUILTIN(F_LayerFxIsEnabled) {
    RValue_FreeIfNeeded(result);
    // The default here is 1, not -1: a layer that cannot be found reads as enabled.
    RValue_InitReal(result, 1.0);
    if (!LB_ArgCount(argc, 1, "layer_fx_is_enabled")) return;
    if (CLayer* layer = TargetLayer(args)) RValue_InitReal(result, layer->effectEnabled ? 1.0 : 0.0);
}

}  // namespace

void LayerFx_RegisterBuiltins() {
    // The last number of an entry is the argument count, which must agree with the one the handler
    // passes to LB_ArgCount.
    static const BuiltinEntry kEntries[] = {
        {"layer_set_fx", F_LayerSetFx, 2},
        {"layer_get_fx", F_LayerGetFx, 1},
        {"layer_clear_fx", F_LayerClearFx, 1},
        {"layer_enable_fx", F_LayerEnableFx, 2},
        {"layer_fx_is_enabled", F_LayerFxIsEnabled, 1},
    };
    RegisterBuiltins(kEntries);
}
