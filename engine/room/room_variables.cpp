// The current room as variables: room and its order, transitions, instance
// list, size, caption, speed and persistence, and the legacy backgrounds and
// views. With no room a getter reads -1 (unless noted) and a setter does
// nothing.
#include <cstring>

// Writes of a view's geometry mark the drawing core's view state for rebuilding.
#include "engine/assets/background.h"
#include "engine/graphics/view.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/room_state.h"
#include "engine/room/builtin_variable_registration.h"
#include "engine/code/builtin_variables.h"

#include "engine/code/calling.h"
#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/frame_settings.h"
#include "engine/core/time_source.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"

namespace {

// Ties script variable names to getters and setters through the table kRows, which is handed out
// as a whole for registration. The accessors fetch the current room afresh at each use and keep no
// pointer between calls. Most fields share templates that take a pointer to member, so one body
// serves many variables; the hand-written accessors cover values with special types, fallbacks or
// sources outside the room. Setters convert the value first and then store it if there is a room,
// and writes to a view's rectangle, port or angle also flag the view for rebuilding.
CRoom* Room() { return Room_Current(); }

// A view's geometry changed: the views and their frustum are rebuilt before
// the next draw.
void ViewChanged() { GR_View_MarkFrustumDirty(); }

// --- room and its order -------------------------------------------------------------

bool GetRoom(ZMObjectBase*, int32_t, RValue* result) {
    // Whatever the result held is released before the reference is written over it.
    RValue_FreeIfNeeded(result);
    BuiltinVariable_SetRef(result, kRefTypeRoom, Room_CurrentIndex());
    return true;
}

bool SetRoom(ZMObjectBase*, int32_t, RValue* value) {
    // Assignment goes through Room_Goto; the current index is not written here.
    Room_Goto(GV_RoundedN(value));
    return true;
}

bool GetRoomFirst(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    // An empty room order yields a reference with index -1.
    BuiltinVariable_SetRef(result, kRefTypeRoom, Room_First());
    return true;
}

bool GetRoomLast(ZMObjectBase*, int32_t, RValue* result) {
    RValue_FreeIfNeeded(result);
    BuiltinVariable_SetRef(result, kRefTypeRoom, Room_Last());
    return true;
}

bool GetTransitionKind(ZMObjectBase*, int32_t, RValue* result) {
    // SetTransitionKind always ends by storing 0, so a script does not read back the kind it
    // wrote.
    GV_SetReal(result, GameVariables_State().transitionKind);
    return true;
}

// Transitions are not drawn: the kind is taken, logged and put back to 0.
bool SetTransitionKind(ZMObjectBase*, int32_t, RValue* value) {
    GameVariableState& g = GameVariables_State();
    g.transitionKind = GV_RoundedN(value);
    DebugConsole->Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    g.transitionKind = 0;
    return true;
}

// Accepts the write and drops it, reporting success, so old scripts that set the variable keep
// running.
bool SetIgnored(ZMObjectBase*, int32_t, RValue*) { return true; }

// --- instances ------------------------------------------------------------------------

bool GetInstanceCount(ZMObjectBase*, int32_t, RValue* result) {
    const CRoom* room = Room();
    // Counts the active list only; deactivated instances are in the room's other list.
    GV_SetReal(result, room != nullptr ? room->activeInstances.count : -1);
    return true;
}

// The id of the i-th instance of the current room's active list; noone (-4)
// outside the list or with no room.
bool GetInstanceId(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    double id = -4;
    const CRoom* room = Room();
    if (room != nullptr && arrayIndex >= 0 && arrayIndex < room->activeInstances.count) {
        const CInstance* instance = room->activeInstances.head;
        // Follows the links from the head, so index 2 takes two steps and a script loop over all
        // instances costs quadratic time. The null test ends the walk if the chain is shorter than
        // the count.
        for (int32_t i = arrayIndex; instance != nullptr && i > 0; --i) instance = instance->m_pRoomNext;
        if (instance != nullptr) id = instance->m_id;
    }
    GV_SetReal(result, id);
    return true;
}

// --- room fields --------------------------------------------------------------------------

// A room field read as a number, -1 with no room.
template <class T, T LegacyRoomFields::*Field>
bool GetRoomField(ZMObjectBase*, int32_t, RValue* result) {
    const LegacyRoomFields* room = Room();
    // A double holds each of the field types used here exactly, so an unsigned colour of
    // 0xFFFFFFFF reads as 4294967295, not as the -1 that stands for no room.
    GV_SetReal(result, room != nullptr ? static_cast<double>(room->*Field) : -1.0);
    return true;
}

// The conversion comes before the room test, so the value is converted even when there is nowhere
// to store it.
template <int32_t LegacyRoomFields::*Field>
bool SetRoomInt(ZMObjectBase*, int32_t, RValue* value) {
    const int32_t n = GV_RoundedN(value);
    if (LegacyRoomFields* room = Room()) room->*Field = n;
    return true;
}

// Flags are stored as the byte GV_B1 makes of the value, and read back as a number through
// GetRoomField.
template <uint8_t LegacyRoomFields::*Field>
bool SetRoomFlag(ZMObjectBase*, int32_t, RValue* value) {
    const uint8_t b = GV_B1(value);
    if (LegacyRoomFields* room = Room()) room->*Field = b;
    return true;
}

// Has its own setter because the field is unsigned and SetRoomInt only accepts int32_t members. A
// written -1 is stored as 0xFFFFFFFF.
bool SetRoomColour(ZMObjectBase*, int32_t, RValue* value) {
    const int32_t n = GV_RoundedN(value);
    if (LegacyRoomFields* room = Room()) room->colour = static_cast<uint32_t>(n);
    return true;
}

bool GetRoomCaption(ZMObjectBase*, int32_t, RValue* result) {
    const LegacyRoomFields* room = Room();
    // A missing room and a null caption both fall back to a literal, so GV_SetText is not handed a
    // null pointer and the variable stays text rather than -1.
    GV_SetText(result, room != nullptr && room->caption != nullptr ? room->caption : "");
    return true;
}

bool SetRoomCaption(ZMObjectBase*, int32_t, RValue* value) {
    LegacyRoomFields* room = Room();
    // Leaving before the copy is made means no text is allocated that nobody would own.
    if (room == nullptr) return true;
    // Copy before freeing: the value may hold the caption's own text.
    const char* text = RValue_Kind(value) == VALUE_STRING ? RValue_GetStringOrNull(value) : nullptr;
    char* copy = text != nullptr ? Code_StrDup(text) : nullptr;
    // The room owns its caption, so the old text is freed on each write. A value that is not a
    // string leaves copy null and thus clears the caption.
    MemoryManager::Free(room->caption);
    room->caption = copy;
    return true;
}

bool GetRoomSpeed(ZMObjectBase*, int32_t, RValue* result) {
    // Read from the time source, not from the room, so it gives a speed even with no current room.
    GV_SetReal(result, TimeSource_GetFPS());
    return true;
}

bool SetRoomSpeed(ZMObjectBase*, int32_t, RValue* value) {
    const double n = GV_Number(value);
    // The test uses the rounded value but n itself is passed on: 0.4 rounds to 0 and is refused
    // with an error, while 59.94 is accepted.
    if (GV_Round(n) <= 0) {
        ReportError("Trying to set the room speed to a value <= 0.");
        return false;
    }
    const FrameSettings& frame = Run_FrameSettings();
    // With version2 the time source takes the fraction too, so 59.94 stays 59.94. Otherwise the
    // speed goes through the pointer as a whole number, here 59. If that pointer is null nothing
    // is stored, and the write still succeeds.
    if (frame.version2) {
        TimeSource_SetFPS(n);
    } else if (frame.roomSpeed != nullptr) {
        *frame.roomSpeed = Double_TruncToInt32(n);
    }
    return true;
}

// --- legacy backgrounds ---------------------------------------------------------------------

template <class T, T LegacyBackground::*Field>
bool GetBackground(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    const LegacyRoomFields* room = Room();
    // The script's array index goes through GV_Slot before it is used as a subscript, as in all
    // the background and view accessors; keep that in any new one.
    GV_SetReal(result, room != nullptr ? static_cast<double>(room->backgrounds[GV_Slot(arrayIndex)].*Field) : -1.0);
    return true;
}

// One of three setters split by field type: this one for bytes, the next for integers, the last
// for floats. Naming a member of another type in kRows fails to compile.
template <uint8_t LegacyBackground::*Field>
bool SetBackgroundFlag(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    const uint8_t b = GV_B1(value);
    if (LegacyRoomFields* room = Room()) room->backgrounds[GV_Slot(arrayIndex)].*Field = b;
    return true;
}

template <int32_t LegacyBackground::*Field>
bool SetBackgroundInt(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    // Integers are rounded by GV_RoundedN, not cut off by a cast. The index of a background
    // resource is stored without checking that the resource exists.
    const int32_t n = GV_RoundedN(value);
    if (LegacyRoomFields* room = Room()) room->backgrounds[GV_Slot(arrayIndex)].*Field = n;
    return true;
}

template <float LegacyBackground::*Field>
bool SetBackgroundFloat(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    // Narrowed to float, so a written 0.1 reads back as about 0.1000000015.
    const float f = static_cast<float>(GV_Number(value));
    if (LegacyRoomFields* room = Room()) room->backgrounds[GV_Slot(arrayIndex)].*Field = f;
    return true;
}

// Width or height of the slot's background resource; 0 when it does not exist.
template <bool Width>
bool GetBackgroundSize(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    const LegacyRoomFields* room = Room();
    // The resource is looked up at each read, so the size follows a change of background_index at
    // once. With no room the result is 0 as well, not -1.
    const CBackground* background = room != nullptr ? Background_Data(room->backgrounds[GV_Slot(arrayIndex)].index) : nullptr;
    int32_t size = 0;
    if (background != nullptr) size = Width ? background->GetWidth() : background->GetHeight();
    GV_SetReal(result, size);
    return true;
}

// --- legacy views ----------------------------------------------------------------------------

template <class T, T LegacyView::*Field>
bool GetView(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    const LegacyRoomFields* room = Room();
    // Serves byte, integer and float view fields alike, widening each to double.
    GV_SetReal(result, room != nullptr ? static_cast<double>(room->views[GV_Slot(arrayIndex)].*Field) : -1.0);
    return true;
}

bool GetViewCamera(ZMObjectBase*, int32_t arrayIndex, RValue* result) {
    const LegacyRoomFields* room = Room();
    // Written apart from GetView because with no room it gives 0 instead of -1.
    GV_SetReal(result, room != nullptr ? room->views[GV_Slot(arrayIndex)].cameraId : 0);
    return true;
}

// Visibility is no geometry, so this write does not call ViewChanged.
bool SetViewVisible(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    const uint8_t b = GV_B1(value);
    if (LegacyRoomFields* room = Room()) room->views[GV_Slot(arrayIndex)].visible = b;
    return true;
}

// Rectangle and angle writes raise the view-changed flag, with or without a room.
template <float LegacyView::*Field>
bool SetViewFloat(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    const float f = static_cast<float>(GV_Number(value));
    if (LegacyRoomFields* room = Room()) room->views[GV_Slot(arrayIndex)].*Field = f;
    ViewChanged();
    return true;
}

// Ports are whole numbers, hence the rounding, while the view rectangle is kept in floats by
// SetViewFloat. Both raise the rebuild flag.
template <int32_t LegacyView::*Field>
bool SetViewPort(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    const int32_t n = GV_RoundedN(value);
    if (LegacyRoomFields* room = Room()) room->views[GV_Slot(arrayIndex)].*Field = n;
    ViewChanged();
    return true;
}

// For integer fields that need no rebuild flag: borders, speeds, the followed object, the surface
// id and the camera id. A field that shapes the view belongs in SetViewPort instead.
template <int32_t LegacyView::*Field>
bool SetViewInt(ZMObjectBase*, int32_t arrayIndex, RValue* value) {
    const int32_t n = GV_RoundedN(value);
    if (LegacyRoomFields* room = Room()) room->views[GV_Slot(arrayIndex)].*Field = n;
    return true;
}

bool GetViewCurrent(ZMObjectBase*, int32_t, RValue* result) {
    double view = -1;
    // The view being drawn comes from the room draw's record, not from the room; the room only
    // decides whether -1 is returned.
    if (Room() != nullptr) view = RoomDraw_State().currentView;
    GV_SetReal(result, view);
    return true;
}

using R = LegacyRoomFields;
using B = LegacyBackground;
using V = LegacyView;

// Each row is a name, its getter and its setter; nullptr stands where there is no setter. The type
// given to a getter template must be exactly the member's type, or the row does not compile. The
// color and colour spellings share the same accessors and so the same field.
const GameVariableRow kRows[] = {
    {"room", GetRoom, SetRoom},
    {"room_first", GetRoomFirst, nullptr},
    {"room_last", GetRoomLast, nullptr},
    {"transition_kind", GetTransitionKind, SetTransitionKind},
    {"transition_steps", GameVariables_GetZero, SetIgnored},
    {"instance_count", GetInstanceCount, nullptr},
    {"instance_id", GetInstanceId, nullptr},
    {"room_width", GetRoomField<int32_t, &R::width>, SetRoomInt<&R::width>},
    {"room_height", GetRoomField<int32_t, &R::height>, SetRoomInt<&R::height>},
    {"room_caption", GetRoomCaption, SetRoomCaption},
    {"room_speed", GetRoomSpeed, SetRoomSpeed},
    {"room_persistent", GetRoomField<uint8_t, &R::persistent>, SetRoomFlag<&R::persistent>},
    {"background_color", GetRoomField<uint32_t, &R::colour>, SetRoomColour},
    {"background_showcolor", GetRoomField<uint8_t, &R::showColour>, SetRoomFlag<&R::showColour>},
    {"background_colour", GetRoomField<uint32_t, &R::colour>, SetRoomColour},
    {"background_showcolour", GetRoomField<uint8_t, &R::showColour>, SetRoomFlag<&R::showColour>},
    {"background_visible", GetBackground<uint8_t, &B::visible>, SetBackgroundFlag<&B::visible>},
    {"background_foreground", GetBackground<uint8_t, &B::foreground>, SetBackgroundFlag<&B::foreground>},
    {"background_index", GetBackground<int32_t, &B::index>, SetBackgroundInt<&B::index>},
    {"background_x", GetBackground<float, &B::x>, SetBackgroundFloat<&B::x>},
    {"background_y", GetBackground<float, &B::y>, SetBackgroundFloat<&B::y>},
    {"background_width", GetBackgroundSize<true>, nullptr},
    {"background_height", GetBackgroundSize<false>, nullptr},
    {"background_htiled", GetBackground<uint8_t, &B::htiled>, SetBackgroundFlag<&B::htiled>},
    {"background_vtiled", GetBackground<uint8_t, &B::vtiled>, SetBackgroundFlag<&B::vtiled>},
    {"background_xscale", GetBackground<float, &B::xscale>, SetBackgroundFloat<&B::xscale>},
    {"background_yscale", GetBackground<float, &B::yscale>, SetBackgroundFloat<&B::yscale>},
    {"background_hspeed", GetBackground<float, &B::hspeed>, SetBackgroundFloat<&B::hspeed>},
    {"background_vspeed", GetBackground<float, &B::vspeed>, SetBackgroundFloat<&B::vspeed>},
    {"background_blend", GetBackground<int32_t, &B::blend>, SetBackgroundInt<&B::blend>},
    {"background_alpha", GetBackground<float, &B::alpha>, SetBackgroundFloat<&B::alpha>},
    {"view_enabled", GetRoomField<uint8_t, &R::viewsEnabled>, SetRoomFlag<&R::viewsEnabled>},
    {"view_current", GetViewCurrent, nullptr},
    {"view_visible", GetView<uint8_t, &V::visible>, SetViewVisible},
    {"view_xview", GetView<float, &V::xview>, SetViewFloat<&V::xview>},
    {"view_yview", GetView<float, &V::yview>, SetViewFloat<&V::yview>},
    {"view_wview", GetView<float, &V::wview>, SetViewFloat<&V::wview>},
    {"view_hview", GetView<float, &V::hview>, SetViewFloat<&V::hview>},
    {"view_xport", GetView<int32_t, &V::xport>, SetViewPort<&V::xport>},
    {"view_yport", GetView<int32_t, &V::yport>, SetViewPort<&V::yport>},
    {"view_wport", GetView<int32_t, &V::wport>, SetViewPort<&V::wport>},
    {"view_hport", GetView<int32_t, &V::hport>, SetViewPort<&V::hport>},
    {"view_angle", GetView<float, &V::angle>, SetViewFloat<&V::angle>},
    {"view_hborder", GetView<int32_t, &V::hborder>, SetViewInt<&V::hborder>},
    {"view_vborder", GetView<int32_t, &V::vborder>, SetViewInt<&V::vborder>},
    {"view_hspeed", GetView<int32_t, &V::hspeed>, SetViewInt<&V::hspeed>},
    {"view_vspeed", GetView<int32_t, &V::vspeed>, SetViewInt<&V::vspeed>},
    {"view_object", GetView<int32_t, &V::object>, SetViewInt<&V::object>},
    {"view_surface_id", GetView<int32_t, &V::surfaceId>, SetViewInt<&V::surfaceId>},
    {"view_camera", GetViewCamera, SetViewInt<&V::cameraId>},
};

}  // namespace

GameVariableRows GameVariables_RoomRows() {
    // The count is taken from the array itself, so an added row is included without further
    // changes. The rows have static storage, so the pointer stays valid after the call.
    return {kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
}

void GameVariables_MarkRoomFields() {
    // GetRoom: the room table's current index, whatever self is.
    BuiltinField room;
    // Describes the variable as a reference whose index is read from a global address rather than
    // from an instance.
    room.kind = BuiltinFieldKind::kGlobalReference;
    room.refType = kRefTypeRoom;
    // The address is that of a plain member of the one global record, so it stays valid when the
    // rooms are freed; Room_FreeAll just writes -1 there.
    room.global = &Room_State().tables.currentIndex;
    // The variable is found by its name, so the room rows have to be registered before this runs.
    BuiltinVariable_SetField(BuiltinVariable_Find("room"), room);
}
