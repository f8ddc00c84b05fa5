// The sequence element builtins (layer_sequence_*) and
// sequence_instance_exists.
#include <cstdio>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/error.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/room.h"
#include "engine/room/sequence_element.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Looks the id up afresh in the target room on each call, so no builtin here holds an element
// pointer from one call to the next. The type constant and the template type name the same kind of
// element and must stay paired. The result can be null; callers test it themselves or hand it to
// InstanceOf, which accepts null.
CLayerSequenceElement* FindSequence(int32_t id) {
    return LB_Find<CLayerSequenceElement>(LB_TargetRoom(), id, LAYER_ELEMENT_SEQUENCE);
}

// The element's sequence instance, or null (no element, or none made yet).
SequenceInstanceState* InstanceOf(const CLayerSequenceElement* e) {
    // The null test comes first so that FindSequence's result can be passed straight in. A
    // negative handle means that no instance has been made, and the provider is not asked.
    if (e == nullptr || e->sequenceInstance < 0) return nullptr;
    return Sequence_Provider().InstanceState(e->sequenceInstance);
}

// The length of a sequence; false when it does not exist.
bool SequenceLength(int32_t sequenceIndex, float* length) {
    // The provider call also fills two more values, which are dropped here. Callers start their
    // length at 0 and use it only when the result is true.
    float ox = 0, oy = 0;
    return Sequence_Provider().SequenceFacts(sequenceIndex, length, &ox, &oy);
}

// --- placement ---------------------------------------------------------------------------------

float CLayerSequenceElement::*const kPlacement[] = {&CLayerSequenceElement::x, &CLayerSequenceElement::y,
                                                    &CLayerSequenceElement::xScale, &CLayerSequenceElement::yScale,
                                                    &CLayerSequenceElement::angle};
// Parallel to kPlacement: entry F is the flag raised when field F is written. x and y share one
// flag and the two scales share another, so setting y alone marks the whole position as changed.
const uint32_t kPlacementFlags[] = {SEQUENCE_CHANGED_POSITION, SEQUENCE_CHANGED_POSITION, SEQUENCE_CHANGED_SCALE,
                                    SEQUENCE_CHANGED_SCALE, SEQUENCE_CHANGED_ANGLE};
// Same order as kPlacement, so angle is index 4. A field inserted in the middle would shift the
// indices used in the registration table.
const char* const kSetterNames[] = {"layer_sequence_x", "layer_sequence_y", "layer_sequence_xscale",
                                    "layer_sequence_yscale", "layer_sequence_angle"};
const char* const kGetterNames[] = {"layer_sequence_get_x", "layer_sequence_get_y", "layer_sequence_get_xscale",
                                    "layer_sequence_get_yscale", "layer_sequence_get_angle"};

// F indexes the parallel tables above, so one body serves five setters. With F = 3 it writes
// yScale, raises SEQUENCE_CHANGED_SCALE and reports as layer_sequence_yscale. The script gets -1
// on success as well as on failure.
template <int F>
BUILTIN(F_SetPlacement) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, kSetterNames[F])) return;
    CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0));
    // Read before the element is tested, so the argument is converted whether or not the element
    // exists.
    const float value = Arg_GetFloat(args, 1);
    if (e == nullptr) {
        char line[96];
        snprintf(line, sizeof line, "%s() - invalid sequence element specified", kSetterNames[F]);
        LB_Debug(line);
        return;
    }
    e->*kPlacement[F] = value;
    // Or-ed in, so that flags already raised for other fields stay raised.
    e->changeFlags |= kPlacementFlags[F];
}

// Reads the element's own field and needs no sequence instance, so the placement can be read
// before an instance has been made. A missing element leaves the -1 set at the start, without a
// message.
template <int F>
BUILTIN(F_GetPlacement) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, kGetterNames[F])) return;
    if (const CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0))) RValue_AssignReal(result, e->*kPlacement[F]);
}

// --- playback ------------------------------------------------------------------------------------

BUILTIN(F_HeadPos) {
    // Moves the play head of the element's instance, limited to 0 through the sequence length.
    // With a length of 60, a request for 75 gives 60, -5 gives 0 and 12.5 is kept. Without an
    // instance nothing happens.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_sequence_headpos")) return;
    CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0));
    float position = Arg_GetFloat(args, 1);
    SequenceInstanceState* state = InstanceOf(e);
    if (state == nullptr) return;
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also
    // becomes 0.
    if (!(position > 0.0f)) position = 0.0f;
    float length = 0;
    // The upper limit applies only when the length can be found; otherwise the position is kept as
    // requested. The end itself is allowed here, while a backwards restart in F_Play begins one
    // before it.
    if (SequenceLength(state->sequenceIndex, &length) && position >= length) position = length;
    // Both positions must match before the call is skipped. With the head at 10 and the previous
    // head at 9, a request for 10 still goes through and brings the previous one up to 10.
    if (position == state->headPosition && position == state->previousHeadPosition) return;
    // Both are written together, so code that compares them finds no distance travelled by this
    // jump.
    state->headPosition = state->previousHeadPosition = position;
    e->changeFlags |= SEQUENCE_CHANGED_HEAD;
}

// Only the sign of the argument counts: 0.25 stores 1 and -3 stores -1. Zero and NaN match neither
// test and leave the direction as it was. Unlike F_HeadPos, this raises no change flag on the
// element.
BUILTIN(F_HeadDir) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_sequence_headdir")) return;
    SequenceInstanceState* state = InstanceOf(FindSequence(Arg_GetInt32(args, 0)));
    const float direction = Arg_GetFloat(args, 1);
    if (state == nullptr) return;
    if (direction > 0.0f) state->headDirection = 1.0f;
    else if (direction < 0.0f) state->headDirection = -1.0f;
}

// Stores the scale exactly as given, with no limits and no change flag; zero and negative values
// go through as well.
BUILTIN(F_SpeedScale) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_sequence_speedscale")) return;
    SequenceInstanceState* state = InstanceOf(FindSequence(Arg_GetInt32(args, 0)));
    const float scale = Arg_GetFloat(args, 1);
    if (state != nullptr) state->speedScale = scale;
}

// Pausing goes through the provider instead of writing the paused field here. A non-null state
// implies a non-null element, so e can be dereferenced after the one test.
BUILTIN(F_Pause) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_sequence_pause")) return;
    const CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0));
    if (InstanceOf(e) != nullptr) Sequence_Provider().Pause(e->sequenceInstance);
}

// Resumes the instance and, if it had finished, puts the head back at the end it starts from. An
// unfinished sequence goes on from where its head stands.
BUILTIN(F_Play) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_sequence_play")) return;
    const CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0));
    SequenceInstanceState* state = InstanceOf(e);
    if (state == nullptr) return;
    Sequence_Provider().Resume(e->sequenceInstance);
    state = InstanceOf(e);  // the player may have moved it
    if (state == nullptr || !state->finished) return;
    // A backwards sequence restarts at length - 1, so 59 for a length of 60; a forwards one
    // restarts at 0. If the length cannot be found, the head stays put but the finished mark is
    // still cleared.
    if (state->headDirection < 0.0f) {
        float length = 0;
        if (SequenceLength(state->sequenceIndex, &length))
            state->headPosition = state->previousHeadPosition = length - 1.0f;
    } else {
        state->headPosition = state->previousHeadPosition = 0.0f;
    }
    // Cleared only after the rewind was chosen. If it stayed set, the next layer_sequence_play
    // would rewind the head again.
    state->finished = false;
}

// The values index kQueryNames, so both lists must keep the same order. A new query needs an entry
// in each and a case in F_Query.
enum class Query { HeadPos, HeadDir, SpeedScale, Paused, Finished, Length };
const char* const kQueryNames[] = {"layer_sequence_get_headpos",    "layer_sequence_get_headdir",
                                   "layer_sequence_get_speedscale", "layer_sequence_is_paused",
                                   "layer_sequence_is_finished",    "layer_sequence_get_length"};

// One body for the plain readers of instance state. Q is fixed at compile time, so each registered
// name gets its own function with the usual builtin signature.
template <Query Q>
BUILTIN(F_Query) {
    // The direction defaults to 1 because -1 is a real answer there, meaning backwards. For the
    // other queries -1 stands for no element or no instance.
    RValue_AssignReal(result, Q == Query::HeadDir ? 1 : -1);
    if (!LB_ArgCount(argc, 1, kQueryNames[static_cast<int>(Q)])) return;
    const SequenceInstanceState* state = InstanceOf(FindSequence(Arg_GetInt32(args, 0)));
    if (state == nullptr) return;
    switch (Q) {
        case Query::HeadPos: RValue_AssignReal(result, state->headPosition); break;
        case Query::HeadDir: RValue_AssignReal(result, state->headDirection); break;
        case Query::SpeedScale: RValue_AssignReal(result, state->speedScale); break;
        case Query::Paused: RValue_AssignReal(result, state->paused ? 1 : 0); break;
        case Query::Finished: RValue_AssignReal(result, state->finished ? 1 : 0); break;
        // The length belongs to the sequence, not to the instance, so it is looked up through the
        // sequence index. If the sequence no longer exists, the result stays -1.
        case Query::Length: {
            float length = 0;
            if (SequenceLength(state->sequenceIndex, &length)) RValue_AssignReal(result, length);
            break;
        }
    }
}

// Returns the script value of the running instance, as supplied by the provider. The result stays
// -1 when there is no instance or the provider returns false.
BUILTIN(F_GetInstance) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_sequence_get_instance() - wrong number of arguments");
        return;
    }
    const CLayerSequenceElement* e = FindSequence(Arg_GetInt32(args, 0));
    if (InstanceOf(e) == nullptr) return;
    RValue value;
    // Set to undefined before the provider sees it, because the release below runs on both
    // outcomes and needs an initialised value.
    RValue_InitUndefined(&value);
    if (Sequence_Provider().InstanceValue(e->sequenceInstance, &value)) RValue_Assign(result, &value);
    // Released after the assignment to result, whether or not the provider filled it in.
    RValue_FreeIfNeeded(&value);
}

BUILTIN(F_GetSequence) {
    // The sequence index is taken from the instance state, not from the element. An element
    // without an instance therefore gives -1 even though it has a sequenceIndex of its own.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_sequence_get_sequence")) return;
    const SequenceInstanceState* state = InstanceOf(FindSequence(Arg_GetInt32(args, 0)));
    if (state == nullptr) return;
    RValue value;
    RValue_InitUndefined(&value);
    if (Sequence_Provider().SequenceValue(state->sequenceIndex, &value)) RValue_Assign(result, &value);
    RValue_FreeIfNeeded(&value);
}

// --- creating, finding, removing --------------------------------------------------------------

BUILTIN(F_Create) {
    // Arguments are layer, x, y and sequence. The layer and the sequence are both resolved before
    // an element is allocated, so a failed call has no element to give back.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 4, "layer_sequence_create")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        ReportError("layer_sequence_create() - could not find specified layer in current room");
        return;
    }
    // The raw argument value is passed on, leaving it to the provider to interpret it. A negative
    // index means that no sequence was found.
    const int32_t sequence = Sequence_Provider().Resolve(&args[3]);
    if (sequence < 0) {
        ReportError("layer_sequence_create() - couldn't find specified sequence\n");
        return;
    }
    auto* e = static_cast<CLayerSequenceElement*>(ElementPool_Alloc(LAYER_ELEMENT_SEQUENCE));
    e->x = Arg_GetFloat(args, 1);
    e->y = Arg_GetFloat(args, 2);
    e->sequenceIndex = sequence;
    // The fields are filled in before the element joins the layer, so the adding code already sees
    // its position and sequence. The script gets whatever id LB_AddElement returns.
    RValue_AssignReal(result, LB_AddElement(room, layer, e));
}

// The destroy event is sent first, while the element can still be looked up. After it e may
// dangle, so only the id is used from there on. Without an instance the event is skipped and the
// removal still runs.
BUILTIN(F_Destroy) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_sequence_destroy")) return;
    CRoom* room = LB_TargetRoom();
    const int32_t id = Arg_GetInt32(args, 0);
    const CLayerSequenceElement* e = FindSequence(id);
    if (InstanceOf(e) != nullptr) Sequence_Provider().DestroyEvent(e->sequenceInstance);
    // The destroy event may have removed the element already; the removal looks it up again.
    LB_DestroyElement(room, id);
}

// The answer is 1 only if the id is found on the named layer and is a sequence element. The id of
// another kind of element on that layer gives 0.
BUILTIN(F_Exists) {
    RValue_AssignReal(result, 0);
    if (!LB_ArgCount(argc, 2, "layer_sequence_exists")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const CLayerElement* e = LB_FindOnLayer(layer, Arg_GetInt32(args, 1));
    RValue_AssignReal(result, e != nullptr && e->type == LAYER_ELEMENT_SEQUENCE ? 1 : 0);
}

// The argument is compared with the sequenceIndex of the room's sequence elements, so this tells
// whether some element in the target room uses that sequence. It does not look at instance
// handles.
BUILTIN(F_InstanceExists) {
    RValue_AssignBool(result, false);
    if (!LB_ArgCount(argc, 1, "sequence_instance_exists")) return;
    CRoom* room = LB_TargetRoom();
    const int32_t sequence = Arg_GetInt32(args, 0);
    if (room == nullptr) return;
    // The list holds ids, so each one is looked up again and those that find no element are
    // skipped. The search ends at the first match, so duplicates make no difference.
    for (int32_t id : room->sequenceElementIds) {
        const auto* e = LB_Find<CLayerSequenceElement>(room, id, LAYER_ELEMENT_SEQUENCE);
        if (e != nullptr && e->sequenceIndex == sequence) {
            RValue_AssignBool(result, true);
            return;
        }
    }
}

}  // namespace

// The number in each entry is the argument count and agrees with the count the function itself
// tests. Template numbers are indices into kPlacement, which is why angle is 4 although it is
// listed before the scales.
void LayerSequence_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_sequence_create", F_Create, 4},
        {"layer_sequence_destroy", F_Destroy, 1},
        {"layer_sequence_exists", F_Exists, 2},
        {"layer_sequence_x", F_SetPlacement<0>, 2},
        {"layer_sequence_y", F_SetPlacement<1>, 2},
        {"layer_sequence_angle", F_SetPlacement<4>, 2},
        {"layer_sequence_xscale", F_SetPlacement<2>, 2},
        {"layer_sequence_yscale", F_SetPlacement<3>, 2},
        {"layer_sequence_headpos", F_HeadPos, 2},
        {"layer_sequence_headdir", F_HeadDir, 2},
        {"layer_sequence_pause", F_Pause, 1},
        {"layer_sequence_play", F_Play, 1},
        {"layer_sequence_speedscale", F_SpeedScale, 2},
        {"layer_sequence_get_x", F_GetPlacement<0>, 1},
        {"layer_sequence_get_y", F_GetPlacement<1>, 1},
        {"layer_sequence_get_angle", F_GetPlacement<4>, 1},
        {"layer_sequence_get_xscale", F_GetPlacement<2>, 1},
        {"layer_sequence_get_yscale", F_GetPlacement<3>, 1},
        {"layer_sequence_get_headpos", F_Query<Query::HeadPos>, 1},
        {"layer_sequence_get_headdir", F_Query<Query::HeadDir>, 1},
        {"layer_sequence_get_sequence", F_GetSequence, 1},
        {"layer_sequence_get_instance", F_GetInstance, 1},
        {"layer_sequence_is_paused", F_Query<Query::Paused>, 1},
        {"layer_sequence_is_finished", F_Query<Query::Finished>, 1},
        {"layer_sequence_get_speedscale", F_Query<Query::SpeedScale>, 1},
        {"layer_sequence_get_length", F_Query<Query::Length>, 1},
        {"sequence_instance_exists", F_InstanceExists, 1},
    };
    RegisterBuiltins(kEntries);
}
