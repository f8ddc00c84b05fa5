// The animcurve_* builtins.
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/sequence/anim_curve.h"
#include "engine/value/value.h"

namespace {

// Reference type of the animation-curve asset kind (12).
constexpr int32_t kRefTypeAnimCurve = 0x100000C;

// Carries how the argument was given beside the curve, because a null curve calls for a different
// message when it came from a struct than when it came from an index or reference.
struct CurveArg {
    CAnimCurve* curve = nullptr;
    bool isStruct = false;
};

// A curve struct, or a reference or index of the curve table (references to
// other kinds and to empty slots are reported by the argument reader).
CurveArg ReadCurve(RValue* args, int position) {
    const RValue* value = &args[position];
    // A struct of another kind makes AnimCurve_FromValue answer null, so the pair becomes null
    // with isStruct set. Callers have to test the pointer in both cases.
    if (RValue_Kind(value) == VALUE_OBJECT) return CurveArg{AnimCurve_FromValue(value), true};
    const int32_t index =
        Arg_GetRef(args, position, kRefTypeAnimCurve, AnimCurve_Capacity(), AnimCurve_Slots(), true);
    return CurveArg{AnimCurve_Get(index), false};
}

// Frees the old value before writing, so it can run twice on one result. The builtins rely on
// that: they store a failure value first, and any early return then leaves a defined number
// behind.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_AnimcurveCreate) {
    SetReal(result, -1);
    CAnimCurve* curve = AnimCurve_New();
    if (curve == nullptr) {
        ReportError("animcurve_create() - could not create new curve");
        return;
    }
    AnimCurve_SetObjectResult(result, curve);
}

BUILTIN(F_AnimcurveDestroy) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("animcurve_destroy() - requires a curve ID or object");
        return;
    }
    CAnimCurve* curve = ReadCurve(args, 0).curve;
    if (curve == nullptr) {
        ReportError("animcurve_destroy() - specified curve not valid");
        return;
    }
    // AnimCurve_LoadChunk sets this flag on each curve it finishes, so only curves made while the
    // game runs get past this test.
    if (curve->fromDataFile) {
        ReportError("animcurve_destroy() - can't delete a curve created in the IDE");
        return;
    }
    // The result stays at -1 on success too, so a script learns of a failure from the reported
    // error and not from the value.
    AnimCurve_Destroy(curve);
}

BUILTIN(F_AnimcurveExists) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("animcurve_exists() - requires an animcurve ID or struct");
        return;
    }
    const RValue* value = &args[0];
    // ReadCurve is not used here because its argument reader reports wrong references, while this
    // question has to answer 0 for them quietly. A reference must match the curve type before its
    // index is looked up; otherwise index 3 of another asset kind would pass for curve 3.
    bool exists = false;
    if (RValue_Kind(value) == VALUE_OBJECT) {
        exists = AnimCurve_Contains(AnimCurve_FromValue(value));
    } else if (RValue_Kind(value) == VALUE_REF) {
        exists = Ref_Type(value->v64) == kRefTypeAnimCurve && AnimCurve_Exists(Ref_Index(value->v64));
    } else {
        exists = AnimCurve_Exists(Arg_GetInt32(args, 0));
    }
    SetReal(result, exists ? 1 : 0);
}

BUILTIN(F_AnimcurveGet) {
    SetReal(result, -1);
    if (argc != 1) {
        ReportError("animcurve_get() - requires a curve ID");
        return;
    }
    CAnimCurve* curve = ReadCurve(args, 0).curve;
    if (curve == nullptr) {
        ReportError("animcurve_get() - specified curve not valid");
        return;
    }
    // Hands out the curve itself and not a copy, so properties set through the result change the
    // curve every other user sees.
    AnimCurve_SetObjectResult(result, curve);
}

BUILTIN(F_AnimcurveGetChannel) {
    SetReal(result, -1);
    if (argc != 2) {
        ReportError("animcurve_get_channel() - wrong number of arguments");
        return;
    }
    const CurveArg found = ReadCurve(args, 0);
    if (found.isStruct && found.curve == nullptr) {
        ReportError("animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)");
        return;
    }
    CAnimCurve* curve = found.curve;
    // A null curve from an index or reference ends here with -1 and no second message, whereas the
    // struct case above has to report for itself.
    if (curve == nullptr) return;
    if (RValue_Kind(&args[1]) == VALUE_STRING) {
        // An unknown name is no error: the result simply keeps its -1. An index out of range,
        // further down, is reported.
        const int32_t index = curve->FindChannel(RValue_GetStringOrEmpty(&args[1]));
        if (index >= 0) AnimCurve_SetObjectResult(result, curve->channels[static_cast<size_t>(index)]);
        return;
    }
    const int32_t index = Arg_GetInt32(args, 1);
    if (index < 0 || index >= static_cast<int32_t>(curve->channels.size())) {
        ReportError("animcurve_get_channel() - specified channel index out of range");
        return;
    }
    CAnimCurveChannel* channel = curve->channels[static_cast<size_t>(index)];
    // An empty entry has to be caught here, since AnimCurve_SetObjectResult would turn null into
    // undefined instead of leaving -1.
    if (channel == nullptr) {
        ReportError("animcurve_get_channel() - specified channel is invalid");
        return;
    }
    AnimCurve_SetObjectResult(result, channel);
}

BUILTIN(F_AnimcurveGetChannelIndex) {
    SetReal(result, -1);
    if (argc != 2) {
        ReportError("animcurve_get_channel_index() - wrong number of arguments");
        return;
    }
    const CurveArg found = ReadCurve(args, 0);
    if (found.curve == nullptr) {
        if (found.isStruct) {
            ReportError(
                "animcurve_get_channel_index() - invalid object specified as curve object (either null or wrong "
                "type)");
        } else {
            ReportError("animcurve_get_channel_index() - specified curve not valid");
        }
        return;
    }
    if (RValue_Kind(&args[1]) != VALUE_STRING) {
        ReportError("animcurve_get_channel_index() - channel name must be a string");
        return;
    }
    // The index goes out unchanged, including the negative value that F_AnimcurveGetChannel reads
    // as no match. A found index can be passed to animcurve_get_channel.
    SetReal(result, found.curve->FindChannel(RValue_GetStringOrEmpty(&args[1])));
}

BUILTIN(F_AnimcurveChannelEvaluate) {
    // Failure gives 0 here, not -1. AnimCurveChannel_Evaluate also gives 0 for a channel without
    // samples, so 0 alone does not show a failure.
    SetReal(result, 0);
    if (argc != 2) {
        ReportError("animcurvechannel_evaluate() - wrong number of arguments");
        return;
    }
    CAnimCurveChannel* channel = AnimCurveChannel_FromValue(&args[0]);
    if (channel == nullptr) {
        ReportError("animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
        return;
    }
    // Evaluation rebuilds a stale cache first, then interpolates between two neighbouring samples.
    // With samples (0, 0), (0.5, 10) and (1, 0), position 0.25 falls between the first two and
    // gives 0.25 / 0.5 * 10 = 5. With two or more samples a position of 1.5 counts as 1.
    SetReal(result, AnimCurveChannel_Evaluate(channel, Arg_GetFloat(args, 1)));
}

BUILTIN(F_AnimcurveChannelNew) {
    // The new channel is added to no curve here; a script does that by assigning an array to a
    // curve's "channels" property.
    AnimCurve_SetObjectResult(result, new CAnimCurveChannel());
}

BUILTIN(F_AnimcurvePointNew) {
    AnimCurve_SetObjectResult(result, new CCurvePoint());
}

}  // namespace

void AnimCurve_RegisterBuiltins() {
    // Where a function tests argc, the number in its entry is the same count, so the two have to
    // change together.
    static const BuiltinEntry kEntries[] = {
        {"animcurve_get", F_AnimcurveGet, 1},
        {"animcurve_get_channel", F_AnimcurveGetChannel, 2},
        {"animcurve_get_channel_index", F_AnimcurveGetChannelIndex, 2},
        {"animcurve_channel_evaluate", F_AnimcurveChannelEvaluate, 2},
        {"animcurve_create", F_AnimcurveCreate, 0},
        {"animcurve_destroy", F_AnimcurveDestroy, 1},
        {"animcurve_exists", F_AnimcurveExists, 1},
        {"animcurve_channel_new", F_AnimcurveChannelNew, 0},
        {"animcurve_point_new", F_AnimcurvePointNew, 0},
    };
    RegisterBuiltins(kEntries);
}
