// The builtins that act on whole layers (layer_create, layer_destroy, the
// layer_get_ queries, offsets, speeds, visibility, scripts, shaders, depth),
// the target room and the forced drawing depth.
#include <cstdio>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/layer/layer_internal.h"
#include "engine/room/room_state.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

RoomState::ForcedDepth& Forced() { return Room_State().forcedDepth; }

// The standard form of the argument-count check of this family.
bool Count(int argc, int expected, const char* name) { return LB_ArgCount(argc, expected, name); }

// The result is set to -1 before anything can fail, so a wrong argument count and an unknown name
// both return -1. Most builtins below follow this pattern of writing the failure value first.
BUILTIN(F_LayerGetId) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 1, "layer_get_id")) return;
    const char* name = Arg_GetString(args, 0);
    if (CLayer* layer = Layer_FindByName(LB_TargetRoom(), name)) RValue_AssignReal(result, layer->id);
}

// Ids of the layers that are not dynamic (and, with a depth, of that depth).
std::vector<double> OrdinaryLayerIds(CRoom* room, const int32_t* depth) {
    std::vector<double> ids;
    // Testing room->layers first matters because Room_LayerState makes the state on first use; a
    // mere query should not create it.
    if (room == nullptr || room->layers == nullptr) return ids;
    for (CLayer* l = Room_LayerState(room).head; l != nullptr; l = l->next)
        if (!l->dynamic && (depth == nullptr || l->depth == *depth)) ids.push_back(l->id);
    return ids;
}

// Returns an array in every case. A wrong count or a depth without ordinary layers gives the
// one-element array [-1], so scripts must test the first entry and not the length.
BUILTIN(F_LayerGetIdAtDepth) {
    const double none = -1;
    if (argc != 1) {
        ReportError("layer_get_id_at_depth() - takes a single argument");
        RValue_SetRealArray(result, 1, &none);
        return;
    }
    const int32_t depth = Arg_GetInt32(args, 0);
    std::vector<double> ids = OrdinaryLayerIds(LB_TargetRoom(), &depth);
    if (ids.empty()) RValue_SetRealArray(result, 1, &none);
    else RValue_SetRealArray(result, static_cast<int32_t>(ids.size()), ids.data());
}

BUILTIN(F_LayerGetDepth) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 1, "layer_get_depth")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) {
        // A missing layer is reported only as debug output and the script runs on. The -1 it gets
        // back is also a valid depth, so the result alone cannot tell the two apart.
        LB_Debug("layer_get_depth() - layer not found in current room\n");
        return;
    }
    RValue_AssignReal(result, layer->depth);
}

// Takes a depth and an optional name and returns the new layer's id.
BUILTIN(F_LayerCreate) {
    RValue_AssignReal(result, -1);
    if (argc < 1) {
        ReportError("layer_create() - must have at least 1 argument");
        return;
    }
    const int32_t depth = Arg_GetInt32(args, 0);
    const char* name = argc >= 2 ? Arg_GetString(args, 1) : nullptr;
    CLayer* layer = Layer_Create(LB_TargetRoom(), depth, name);
    // Used without a null check because Layer_Create makes a layer even when there is no target
    // room; that layer is linked nowhere. Clearing the flag makes the layer visible to
    // OrdinaryLayerIds.
    layer->dynamic = false;
    if (name == nullptr) {
        // The default name needs the id, so it can only be made after creation: id 26 gives
        // "_layer_1a". Sixteen bytes are exactly enough for the 7 character prefix, 8 hex digits
        // and the terminator, so a longer prefix needs a larger buffer.
        char generated[16];
        snprintf(generated, sizeof generated, "%s_%x", "_layer", static_cast<unsigned>(layer->id));
        // The name goes through Layer_CopyText because the buffer ends with this block.
        layer->name = Layer_CopyText(generated);
    }
    RValue_AssignReal(result, layer->id);
}

BUILTIN(F_LayerDestroy) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 1, "layer_destroy")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_destroy() - layer not found in current room\n");
        return;
    }
    // The result stays -1 after a successful destruction too, so it says nothing about success.
    CRoom_DestroyLayer(room, layer->id);
}

BUILTIN(F_LayerExists) {
    RValue_AssignReal(result, 0);
    if (!Count(argc, 1, "layer_exists")) return;
    RValue_AssignReal(result, LB_FindLayer(LB_TargetRoom(), args, 0) != nullptr ? 1 : 0);
}

// Returns the number -1 when the room or layer is missing but a string when the layer is found. A
// layer without a name gives the empty string.
BUILTIN(F_LayerGetName) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_get_name() - takes a layer name or ID");
        return;
    }
    CRoom* room = LB_TargetRoom();
    if (room == nullptr) return;
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_get_name() - can't find specified layer\n");
        return;
    }
    RValue_SetString(result, layer->name != nullptr ? layer->name : "");
}

// Moves a layer to another depth and brings the instances on it along. The result is -1 whether or
// not anything moved.
BUILTIN(F_LayerDepth) {
    RValue_AssignReal(result, -1);
    if (argc != 2) {
        ReportError("layer_depth() - wrong number of parameters");
        return;
    }
    CRoom* room = LB_TargetRoom();
    if (room == nullptr) return;
    CLayer* layer = LB_FindLayer(room, args, 0);
    const int32_t depth = Arg_GetInt32(args, 1);
    if (layer == nullptr) {
        LB_Debug("layer_depth() - can't find specified layer\n");
        return;
    }
    // An unchanged depth ends here, before any instance is queued for a move.
    if (depth == layer->depth) return;
    Layer_SetDepth(room, layer, depth, false);
    // Each instance carries its own depth, so it must be given the layer's new one. The instances
    // are only queued here; Layer_FlushDepthChanges processes them later, which leaves the element
    // list unchanged while this loop walks it.
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
        if (e->type != LAYER_ELEMENT_INSTANCE) continue;
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
        if (instance == nullptr) continue;
        instance->m_depth = static_cast<float>(depth);
        Layer_QueueDepthChange(instance);
    }
}

// Float fields of a layer: offsets and speeds.
float CLayer::*const kOffsetFields[] = {&CLayer::xOffset, &CLayer::yOffset, &CLayer::hSpeed, &CLayer::vSpeed};
// These values index kOffsetFields and the name tables of both templates below, so all four must
// keep the same order.
enum OffsetField { kX, kY, kHSpeed, kVSpeed };

// One setter body serves four builtins, and the field is fixed when the template is instantiated,
// which gives the registration table a separate plain function for each. A missing layer is
// ignored without a message.
template <OffsetField F>
BUILTIN(F_SetLayerFloat) {
    static const char* const names[] = {"layer_x", "layer_y", "layer_hspeed", "layer_vspeed"};
    RValue_AssignReal(result, -1);
    if (!Count(argc, 2, names[F])) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const float value = Arg_GetFloat(args, 1);
    if (layer != nullptr) layer->*kOffsetFields[F] = value;
}

// The reading counterpart. It returns 0 for a missing layer, the same as for a layer whose offset
// or speed really is 0.
template <OffsetField F>
BUILTIN(F_GetLayerFloat) {
    static const char* const names[] = {"layer_get_x", "layer_get_y", "layer_get_hspeed", "layer_get_vspeed"};
    RValue_AssignReal(result, 0);
    if (!Count(argc, 1, names[F])) return;
    if (CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0)) RValue_AssignReal(result, layer->*kOffsetFields[F]);
}

BUILTIN(F_LayerSetVisible) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 2, "layer_set_visible")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const bool visible = Arg_GetBool(args, 1);
    if (layer == nullptr) {
        LB_Debug("layer_set_visible() - could not find specified layer in current room\n");
        return;
    }
    layer->visible = visible;
}

BUILTIN(F_LayerGetVisible) {
    // A hidden layer, a missing layer and a wrong argument count all return 0; only a visible
    // layer returns 1.
    RValue_AssignReal(result, 0);
    if (!Count(argc, 1, "layer_get_visible")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_get_visible() - could not find specified layer in current room\n");
        return;
    }
    RValue_AssignReal(result, layer->visible ? 1 : 0);
}

// Stores the shader id as given. The result is -1 even when the layer was found and changed.
BUILTIN(F_LayerShader) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 2, "layer_shader")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const int32_t shader = Arg_GetInt32(args, 1);
    if (layer != nullptr) layer->shaderId = shader;
}

BUILTIN(F_LayerGetShader) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 1, "layer_get_shader")) return;
    if (CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0)) RValue_AssignReal(result, layer->shaderId);
}

// Shared body of the two script setters; the flag selects the field and the name used in the
// argument-count error.
void SetScript(RValue* result, int argc, Args args, bool begin) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 2, begin ? "layer_script_begin" : "layer_script_end")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) return;
    if (begin) layer->SetBeginScript(args[1]);
    else layer->SetEndScript(args[1]);
    // The instance that runs layer scripts is made only if the layer really holds a script after
    // the assignment, so clearing a script does not create one.
    if (begin ? layer->HasBeginScript() : layer->HasEndScript()) Layer_EnsureScriptInstance();
}
BUILTIN(F_LayerScriptBegin) { SetScript(result, argc, args, true); }
BUILTIN(F_LayerScriptEnd) { SetScript(result, argc, args, false); }

void GetScript(RValue* result, int argc, Args args, bool begin) {
    RValue_AssignReal(result, -1);
    if (!Count(argc, 1, begin ? "layer_get_script_begin" : "layer_get_script_end")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    // The stored script value is assigned as a whole and not turned into a number, so the caller
    // gets it back in the form the layer holds. Without a layer the -1 stays.
    if (layer != nullptr) RValue_Assign(result, begin ? &layer->beginScript : &layer->endScript);
}
BUILTIN(F_LayerGetScriptBegin) { GetScript(result, argc, args, true); }
BUILTIN(F_LayerGetScriptEnd) { GetScript(result, argc, args, false); }

// The target-room and forced-depth builtins check no argument count; a
// missing argument leaves things as they are.
BUILTIN(F_LayerSetTargetRoom) {
    if (argc >= 1) Layer_SetTargetRoomIndex(Arg_GetInt32(args, 0));
}
BUILTIN(F_LayerGetTargetRoom) {
    RValue_AssignReal(result, Layer_GetTargetRoomIndex());
}
// -1 selects the current room again, so later layer calls follow room changes instead of staying
// with a fixed room.
BUILTIN(F_LayerResetTargetRoom) { Layer_SetTargetRoomIndex(-1); }

// Without a target room the result is the number -1, while a room without ordinary layers gives an
// empty array. This differs from layer_get_id_at_depth, which returns [-1].
BUILTIN(F_LayerGetAll) {
    RValue_AssignReal(result, -1);
    if (argc != 0) {
        ReportError("layer_get_all() - doesn't take any arguments");
        return;
    }
    CRoom* room = LB_TargetRoom();
    if (room == nullptr) return;
    std::vector<double> ids = OrdinaryLayerIds(room, nullptr);
    RValue_SetRealArray(result, static_cast<int32_t>(ids.size()), ids.data());
}

// Lists the element ids of one layer in list order, leaving out instances that are already on
// their way out.
BUILTIN(F_LayerGetAllElements) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        ReportError("layer_get_all_elements() - takes one argument");
        return;
    }
    CRoom* room = LB_TargetRoom();
    if (room == nullptr) return;
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_get_all_elements() - can't find specified layer\n");
        return;
    }
    constexpr uint32_t kGone = 0x1 | 0x100000;  // destroyed, or destruction deferred
    std::vector<double> ids;
    // The count is only a size hint. A negative one is turned into 0, since as size_t it would
    // become a huge reservation.
    ids.reserve(static_cast<size_t>(layer->elementCount > 0 ? layer->elementCount : 0));
    for (CLayerElement* e = layer->elementsHead; e != nullptr; e = e->next) {
        if (e->type == LAYER_ELEMENT_INSTANCE) {
            const CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
            // Either flag is enough to skip the element. An element whose instance pointer is null
            // is still listed, because the element itself exists.
            if (instance != nullptr && (instance->m_instanceFlags & kGone) != 0) continue;
        }
        ids.push_back(e->id);
    }
    RValue_SetRealArray(result, static_cast<int32_t>(ids.size()), ids.data());
}

// Both values are stored together, so switching the forcing off also replaces the depth: with
// false and 50, layer_is_draw_depth_forced returns 0 and layer_get_forced_depth returns 50.
BUILTIN(F_LayerForceDrawDepth) {
    if (argc != 2) {
        ReportError("layer_force_draw_depth() - takes two parameters");
        return;
    }
    const bool forced = Arg_GetBool(args, 0);
    Layer_SetForcedDrawDepth(forced, static_cast<float>(Arg_GetInt32(args, 1)));
}
BUILTIN(F_LayerIsDrawDepthForced) {
    RValue_AssignReal(result, Forced().forced ? 1 : 0);
}
BUILTIN(F_LayerGetForcedDepth) {
    RValue_AssignReal(result, Forced().depth);
}

}  // namespace

bool Layer_DrawDepthForced() { return Forced().forced; }
// The depth is returned even while forcing is off, so callers need Layer_DrawDepthForced to know
// whether it applies.
float Layer_ForcedDrawDepth() { return Forced().depth; }
void Layer_SetForcedDrawDepth(bool forced, float depth) {
    Forced().forced = forced;
    // The depth is limited to -16000 to 16000 before it is stored, so readers get the limited
    // value: a request for 20000 reads back as 16000.
    Forced().depth = depth < -16000.0f ? -16000.0f : (depth > 16000.0f ? 16000.0f : depth);
}

// Binds the script names to the functions above. The last number in each row is the argument
// count; layer_create lists 2, although its function also accepts a depth alone and then generates
// the name.
void LayerCore_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_get_id", F_LayerGetId, 1},
        {"layer_get_id_at_depth", F_LayerGetIdAtDepth, 1},
        {"layer_get_depth", F_LayerGetDepth, 1},
        {"layer_create", F_LayerCreate, 2},
        {"layer_destroy", F_LayerDestroy, 1},
        {"layer_set_visible", F_LayerSetVisible, 2},
        {"layer_get_visible", F_LayerGetVisible, 1},
        {"layer_exists", F_LayerExists, 1},
        {"layer_x", F_SetLayerFloat<kX>, 2},
        {"layer_y", F_SetLayerFloat<kY>, 2},
        {"layer_get_x", F_GetLayerFloat<kX>, 1},
        {"layer_get_y", F_GetLayerFloat<kY>, 1},
        {"layer_hspeed", F_SetLayerFloat<kHSpeed>, 2},
        {"layer_vspeed", F_SetLayerFloat<kVSpeed>, 2},
        {"layer_get_hspeed", F_GetLayerFloat<kHSpeed>, 1},
        {"layer_get_vspeed", F_GetLayerFloat<kVSpeed>, 1},
        {"layer_script_begin", F_LayerScriptBegin, 2},
        {"layer_script_end", F_LayerScriptEnd, 2},
        {"layer_shader", F_LayerShader, 2},
        {"layer_get_script_begin", F_LayerGetScriptBegin, 1},
        {"layer_get_script_end", F_LayerGetScriptEnd, 1},
        {"layer_get_shader", F_LayerGetShader, 1},
        {"layer_set_target_room", F_LayerSetTargetRoom, 1},
        {"layer_get_target_room", F_LayerGetTargetRoom, 0},
        {"layer_reset_target_room", F_LayerResetTargetRoom, 0},
        {"layer_get_all", F_LayerGetAll, 0},
        {"layer_get_all_elements", F_LayerGetAllElements, 1},
        {"layer_get_name", F_LayerGetName, 1},
        {"layer_depth", F_LayerDepth, 2},
        {"layer_force_draw_depth", F_LayerForceDrawDepth, 2},
        {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0},
        {"layer_get_forced_depth", F_LayerGetForcedDepth, 0},
    };
    RegisterBuiltins(kEntries);
}
