// The camera_* builtins and the view_get_* / view_set_* builtins of the
// current room's views.
#include <cmath>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/room/camera.h"
#include "engine/room/room.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Lets scripts work on cameras by id and on the current room's views by index. A camera call first
// puts -1 in the result, then checks the argument count and looks the camera up, so -1 is what
// usually stays after an error or an unknown id. Position, size and angle setters write the field
// and raise the dirty flag; the matrices are rebuilt later, when they are read, replaced, applied
// or updated. View calls work directly on the eight views of the room. Camera_RegisterBuiltins
// ties the script names to these functions.
bool CountIs(int argc, int expected, const char* name) {
    if (argc == expected) return true;
    ReportError("%s() - wrong number of arguments", name);
    return false;
}

CCamera* CameraArg(RValue* args) { return CameraManager_Get(Arg_GetInt32(args, 0)); }

void SetMatrixResult(RValue* result, const float m[16]) {
    RValue values[16];
    for (int i = 0; i < 16; ++i) {
        RValue_InitUndefined(&values[i]);
        RValue_AssignReal(&values[i], m[i]);
    }
    F_NewTSKArray(result, nullptr, nullptr, 16, values);
}

// Reads 16 numbers of an array argument; false after reporting the fault.
bool ReadMatrixArg(RValue* arg, float out[16], const char* name) {
    if (RValue_Kind(arg) != VALUE_ARRAY || !arg->arr) {
        ReportError("%s() - array invalid (has it been created properly?)", name);
        return false;
    }
    if (arg->arr->m_length != 16) {
        ReportError("%s() - must be 16 entries in array", name);
        return false;
    }
    // Script numbers are narrowed to float, so a stored 0.1 is read back as about 0.1000000015.
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(RValue_ToReal(&arg->arr->m_elements[i]));
    return true;
}

// Negates elements 1, 5, 9 and 13 in a copy, the same sign change Camera_Apply makes for the
// device; the camera's own matrix stays as it is.
void ProjectionFlipped(const CCamera* c, float out[16]) {
    std::memcpy(out, c->projMatrix, 16 * sizeof(float));
    for (int r = 0; r < 4; ++r) out[r * 4 + 1] = -out[r * 4 + 1];
}

BUILTIN(F_CameraCreate) {
    RValue_AssignReal(result, -1);
    if (argc != 0) {
        ReportError("camera_create() - doesn't take any arguments");
        return;
    }
    // The camera starts with an empty rectangle, identity matrices and no dirty flag, so those
    // matrices stay until a setter or rebuild changes them.
    RValue_AssignReal(result, CameraManager_Create()->id);
}

BUILTIN(F_CameraCreateView) {
    RValue_AssignReal(result, -1);
    if (argc < 4) {
        ReportError("camera_create_view() - must have at least 4 arguments");
        return;
    }
    CCamera* c = CameraManager_Create();
    c->viewX = Arg_GetFloat(args, 0);
    c->viewY = Arg_GetFloat(args, 1);
    c->viewW = Arg_GetFloat(args, 2);
    c->viewH = Arg_GetFloat(args, 3);
    // Left-out arguments mean no rotation, no target, speeds of -1, which FollowAxis treats as
    // unlimited, and no border.
    c->angle = argc > 4 ? Arg_GetFloat(args, 4) : 0.0f;
    c->target = argc > 5 ? Arg_GetInt32(args, 5) : -1;
    c->hSpeed = argc > 6 ? Arg_GetFloat(args, 6) : -1.0f;
    c->vSpeed = argc > 7 ? Arg_GetFloat(args, 7) : -1.0f;
    c->hBorder = argc > 8 ? Arg_GetFloat(args, 8) : 0.0f;
    c->vBorder = argc > 9 ? Arg_GetFloat(args, 9) : 0.0f;
    // The fields were written directly, without the dirty flag, so the matrices must be built
    // here.
    Camera_RebuildMatrices(c);
    RValue_AssignReal(result, c->id);
}

BUILTIN(F_CameraDestroy) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_destroy")) return;
    // The result is -1 on success too, and an unknown id is ignored without an error.
    CameraManager_Destroy(Arg_GetInt32(args, 0));
}

BUILTIN(F_CameraApply) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_apply")) return;
    Camera_Apply(CameraArg(args));
}

BUILTIN(F_CameraCopyTransforms) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 2, "camera_copy_transforms")) return;
    CCamera* dest = CameraManager_Get(Arg_GetInt32(args, 0));
    CCamera* src = CameraManager_Get(Arg_GetInt32(args, 1));
    if (!dest) {
        ReportError("camera_copy_transforms() - camera to copy to doesn't exist");
        return;
    }
    if (!src) {
        ReportError("camera_copy_transforms() - camera to copy from doesn't exist");
        return;
    }
    if (src == dest) {
        ReportError("camera_copy_transforms() - source and destination cameras are the same");
        return;
    }
    // Speeds and borders are copied here, unlike in Camera_CopyFrom, but the target and the
    // scripts are not.
    dest->viewX = src->viewX;
    dest->viewY = src->viewY;
    dest->viewW = src->viewW;
    dest->viewH = src->viewH;
    dest->hSpeed = src->hSpeed;
    dest->vSpeed = src->vSpeed;
    dest->hBorder = src->hBorder;
    dest->vBorder = src->vBorder;
    dest->angle = src->angle;
    // Going through the setters recomputes the inverses and the combined matrices; the second call
    // leaves them matching the final pair.
    Camera_SetViewMatrix(dest, src->viewMatrix);
    Camera_SetProjMatrix(dest, src->projMatrix);
}

BUILTIN(F_CameraGetActive) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 0, "camera_get_active")) return;
    if (CCamera* c = CameraManager_Active()) RValue_AssignReal(result, c->id);
}

BUILTIN(F_CameraGetDefault) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 0, "camera_get_default")) return;
    // The stored id may name a camera destroyed since, so it is looked up before it is reported;
    // if it is gone, the result stays -1.
    if (CameraManager_Get(Camera_DefaultId())) RValue_AssignReal(result, Camera_DefaultId());
}

BUILTIN(F_CameraSetDefault) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_set_default")) return;
    // From here the result is undefined, whether or not the id is accepted. An unknown id, -1
    // included, leaves the former default in place.
    RValue_InitUndefined(result);
    const int32_t id = Arg_GetInt32(args, 0);
    if (CameraManager_Get(id)) Camera_SetDefaultId(id);
}

template <bool View>
void SetMatrix(RValue* result, int argc, RValue* args, const char* name) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 2, name)) return;
    CCamera* c = CameraArg(args);
    float m[16];
    if (!ReadMatrixArg(&args[1], m, name) || !c) return;
    // A pending rebuild must happen first. If the flag stayed up, the next rebuild would work from
    // the view rectangle and overwrite the matrix set here.
    if (c->dirty) Camera_RebuildMatrices(c);
    if (View) Camera_SetViewMatrix(c, m);
    else Camera_SetProjMatrix(c, m);
}

BUILTIN(F_CameraSetViewMat) {
    SetMatrix<true>(result, argc, args, "camera_set_view_mat");
}
BUILTIN(F_CameraSetProjMat) {
    SetMatrix<false>(result, argc, args, "camera_set_proj_mat");
}

BUILTIN(F_CameraGetViewMat) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_get_view_mat")) return;
    CCamera* c = CameraArg(args);
    if (!c) return;
    if (c->dirty) Camera_RebuildMatrices(c);
    SetMatrixResult(result, c->viewMatrix);
}

BUILTIN(F_CameraGetProjMat) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_get_proj_mat")) return;
    CCamera* c = CameraArg(args);
    if (!c) return;
    if (c->dirty) Camera_RebuildMatrices(c);
    float m[16];
    ProjectionFlipped(c, m);
    SetMatrixResult(result, m);
}

// --- scripts -------------------------------------------------------------------------------

enum ScriptSlot { kUpdate, kBegin, kEnd };
// Indexed by ScriptSlot, so both name lists must keep the order of that enum.
constexpr const char* kScriptSetters[] = {"camera_set_update_script", "camera_set_begin_script",
                                          "camera_set_end_script"};
constexpr const char* kScriptGetters[] = {"camera_get_update_script", "camera_get_begin_script",
                                          "camera_get_end_script"};

RValue* ScriptSlotOf(CCamera* c, ScriptSlot slot) {
    return slot == kUpdate ? &c->updateScript : slot == kBegin ? &c->beginScript : &c->endScript;
}

template <ScriptSlot Slot>
BUILTIN(F_CameraSetScript) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 2, kScriptSetters[Slot])) return;
    if (CCamera* c = CameraArg(args)) Camera_SetScript(c, ScriptSlotOf(c, Slot), args[1], kScriptSetters[Slot]);
}

// A result of -1 can mean an unknown camera or one whose script was never set, since that is also
// the initial value of a slot.
template <ScriptSlot Slot>
BUILTIN(F_CameraGetScript) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, kScriptGetters[Slot])) return;
    if (CCamera* c = CameraArg(args)) RValue_Assign(result, ScriptSlotOf(c, Slot));
}

// --- float fields ----------------------------------------------------------------------------

enum Field { kX, kY, kW, kH, kHSpeed, kVSpeed, kHBorder, kVBorder, kAngle };

// The order must match enum Field, which is the index; kGetterNames depends on the same order.
float* FieldOf(CCamera* c, Field f) {
    float* fields[] = {&c->viewX, &c->viewY, &c->viewW, &c->viewH, &c->hSpeed,
                       &c->vSpeed, &c->hBorder, &c->vBorder, &c->angle};
    return fields[f];
}

constexpr const char* kGetterNames[] = {
    "camera_get_view_x",       "camera_get_view_y",       "camera_get_view_width",
    "camera_get_view_height",  "camera_get_view_speed_x", "camera_get_view_speed_y",
    "camera_get_view_border_x", "camera_get_view_border_y", "camera_get_view_angle"};

// Fields are current even while the dirty flag is up, so no rebuild is needed. A stored -1, such
// as a default speed, looks the same as an unknown camera.
template <Field F>
BUILTIN(F_CameraGetField) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, kGetterNames[F])) return;
    if (CCamera* c = CameraArg(args)) RValue_AssignReal(result, *FieldOf(c, F));
}

// A setter of two fields (pos, size, speed, border); Dirty raises `dirty`.
template <Field A, Field B, bool Dirty>
void SetPair(RValue* result, int argc, RValue* args, const char* name) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 3, name)) return;
    CCamera* c = CameraArg(args);
    if (!c) return;
    *FieldOf(c, A) = Arg_GetFloat(args, 1);
    *FieldOf(c, B) = Arg_GetFloat(args, 2);
    // Of the pairs set here, only position and size feed the matrices; speed and border matter to
    // following alone. Several setters in a row cost one rebuild.
    if (Dirty) c->dirty = true;
}

BUILTIN(F_CameraSetViewPos) {
    SetPair<kX, kY, true>(result, argc, args, "camera_set_view_pos");
}
BUILTIN(F_CameraSetViewSize) {
    SetPair<kW, kH, true>(result, argc, args, "camera_set_view_size");
}
BUILTIN(F_CameraSetViewSpeed) {
    SetPair<kHSpeed, kVSpeed, false>(result, argc, args, "camera_set_view_speed");
}
BUILTIN(F_CameraSetViewBorder) {
    SetPair<kHBorder, kVBorder, false>(result, argc, args, "camera_set_view_border");
}

BUILTIN(F_CameraSetViewAngle) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 2, "camera_set_view_angle")) return;
    if (CCamera* c = CameraArg(args)) {
        c->angle = Arg_GetFloat(args, 1);
        c->dirty = true;
    }
}

BUILTIN(F_CameraSetViewTarget) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 2, "camera_set_view_target")) return;
    // No matrices change yet; the next Camera_Update reads the target. A negative value turns
    // following off.
    if (CCamera* c = CameraArg(args)) c->target = Arg_GetInt32(args, 1);
}

BUILTIN(F_CameraGetViewTarget) {
    RValue_AssignReal(result, -1);
    if (!CountIs(argc, 1, "camera_get_view_target")) return;
    CCamera* c = CameraArg(args);
    if (!c) return;
    // Negative targets, such as the -1 for none, are returned as a plain number, not as a
    // reference.
    if (c->target < 0) {
        RValue_AssignReal(result, c->target);
        return;
    }
    // The constant goes in the upper 32 bits and the target in the lower: target 5 gives
    // 0x0400000100000005. The constant is widened to 64 bits first, as a 32-bit value cannot be
    // shifted that far.
    result->v64 = static_cast<int64_t>((uint64_t{0x04000001u} << 32) | static_cast<uint32_t>(c->target));
    result->flags = 0;
    result->kind = VALUE_REF;
}

// --- views of the current room ---------------------------------------------------------------

enum ViewField { kCamera, kVisible, kXPort, kYPort, kWPort, kHPort, kSurface };

CView* ViewArg(RValue* args) {
    CRoom* room = Room_Current();
    if (!room) return nullptr;
    int32_t index = Arg_GetInt32(args, 0);
    // Indexes outside 0 to 7 fall back to view 0, so 8 and -1 both reach the first view.
    if (index < 0 || index > 7) index = 0;
    return &room->views[index];
}

int32_t* ViewInt(CView* v, ViewField f) {
    // The visible flag has no entry here, so callers must handle kVisible themselves; the null
    // would be dereferenced.
    int32_t* fields[] = {&v->cameraId, nullptr, &v->xport, &v->yport, &v->wport, &v->hport, &v->surfaceId};
    return fields[f];
}

template <ViewField F>
BUILTIN(F_ViewGet) {
    CView* v = ViewArg(args);
    if (!v) {
        // With no current room the surface reads -1 and every other field 0.
        RValue_AssignReal(result, F == kSurface || F == kCamera ? (F == kCamera ? 0 : -1) : 0);
        return;
    }
    if (F == kVisible) RValue_AssignReal(result, v->visible ? 1 : 0);
    else RValue_AssignReal(result, *ViewInt(v, F));
}

template <ViewField F>
BUILTIN(F_ViewSet) {
    RValue_InitUndefined(result);
    CView* v = ViewArg(args);
    if (!v) return;
    // Rounding uses the current mode, by default halves to even: 2.5 becomes 2 and 3.5 becomes 4.
    const double value = std::nearbyint(RValue_ToReal(&args[1]));
    if (F == kVisible) {
        // The value is already rounded, so by default 0.5 gives hidden and 0.6 gives visible.
        v->visible = value > 0.5 ? 1 : 0;
        return;
    }
    // Converting an out-of-range double to int32 is undefined, so the value is clamped first:
    // 3000000000 becomes 2147483647, and NaN becomes 0.
    const double clamped = std::fmax(-2147483648.0, std::fmin(2147483647.0, std::isnan(value) ? 0.0 : value));
    *ViewInt(v, F) = static_cast<int32_t>(clamped);
    // The quick list mirrors the views' camera ids and would otherwise keep the former camera.
    if (F == kCamera) CameraManager_RebuildQuick();
}

}  // namespace

void Camera_RegisterBuiltins() {
    // The last number matches the count each camera function checks; for camera_create_view it is
    // the least count. The view functions read their arguments without a check of their own.
    static const BuiltinEntry kEntries[] = {
        {"camera_create", F_CameraCreate, 0},
        {"camera_create_view", F_CameraCreateView, 4},
        {"camera_destroy", F_CameraDestroy, 1},
        {"camera_apply", F_CameraApply, 1},
        {"camera_copy_transforms", F_CameraCopyTransforms, 2},
        {"camera_get_active", F_CameraGetActive, 0},
        {"camera_get_default", F_CameraGetDefault, 0},
        {"camera_set_default", F_CameraSetDefault, 1},
        {"camera_set_view_mat", F_CameraSetViewMat, 2},
        {"camera_set_proj_mat", F_CameraSetProjMat, 2},
        {"camera_set_update_script", F_CameraSetScript<kUpdate>, 2},
        {"camera_set_begin_script", F_CameraSetScript<kBegin>, 2},
        {"camera_set_end_script", F_CameraSetScript<kEnd>, 2},
        {"camera_set_view_pos", F_CameraSetViewPos, 3},
        {"camera_set_view_size", F_CameraSetViewSize, 3},
        {"camera_set_view_speed", F_CameraSetViewSpeed, 3},
        {"camera_set_view_border", F_CameraSetViewBorder, 3},
        {"camera_set_view_angle", F_CameraSetViewAngle, 2},
        {"camera_set_view_target", F_CameraSetViewTarget, 2},
        {"camera_get_view_mat", F_CameraGetViewMat, 1},
        {"camera_get_proj_mat", F_CameraGetProjMat, 1},
        {"camera_get_update_script", F_CameraGetScript<kUpdate>, 1},
        {"camera_get_begin_script", F_CameraGetScript<kBegin>, 1},
        {"camera_get_end_script", F_CameraGetScript<kEnd>, 1},
        {"camera_get_view_x", F_CameraGetField<kX>, 1},
        {"camera_get_view_y", F_CameraGetField<kY>, 1},
        {"camera_get_view_width", F_CameraGetField<kW>, 1},
        {"camera_get_view_height", F_CameraGetField<kH>, 1},
        {"camera_get_view_speed_x", F_CameraGetField<kHSpeed>, 1},
        {"camera_get_view_speed_y", F_CameraGetField<kVSpeed>, 1},
        {"camera_get_view_border_x", F_CameraGetField<kHBorder>, 1},
        {"camera_get_view_border_y", F_CameraGetField<kVBorder>, 1},
        {"camera_get_view_angle", F_CameraGetField<kAngle>, 1},
        {"camera_get_view_target", F_CameraGetViewTarget, 1},
        {"view_get_camera", F_ViewGet<kCamera>, 1},
        {"view_get_visible", F_ViewGet<kVisible>, 1},
        {"view_get_xport", F_ViewGet<kXPort>, 1},
        {"view_get_yport", F_ViewGet<kYPort>, 1},
        {"view_get_wport", F_ViewGet<kWPort>, 1},
        {"view_get_hport", F_ViewGet<kHPort>, 1},
        {"view_get_surface_id", F_ViewGet<kSurface>, 1},
        {"view_set_camera", F_ViewSet<kCamera>, 2},
        {"view_set_visible", F_ViewSet<kVisible>, 2},
        {"view_set_xport", F_ViewSet<kXPort>, 2},
        {"view_set_yport", F_ViewSet<kYPort>, 2},
        {"view_set_wport", F_ViewSet<kWPort>, 2},
        {"view_set_hport", F_ViewSet<kHPort>, 2},
        {"view_set_surface_id", F_ViewSet<kSurface>, 2},
    };
    RegisterBuiltins(kEntries);
}
