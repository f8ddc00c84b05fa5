// The room builtins that read or change rooms of the room table by index,
// and the room-change builtins.
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/calling.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_lifecycle.h"
#include "engine/value/shared_text.h"
#include "engine/value/value.h"

namespace {

// Lets game code read and change table rooms by index and ask for room changes. Each builtin turns
// its first argument into a room index through RoomArg where it takes one, looks the room up with
// Room_Get, and does nothing or returns a fallback when there is none. Setters write to the table
// room, so a live copy made earlier keeps its own values. Two functions register the builtins, one
// for the table and one for room changes.
int32_t RoomArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeRoom, Room_Count(), nullptr, true);
}

// Covers both a missing room and a view outside 0 to 7, so callers need one null test; view 8
// gives null.
CView* ViewOf(CRoom* room, int32_t view) {
    if (room == nullptr || view < 0 || view >= ROOM_VIEW_COUNT) return nullptr;
    return &room->views[view];
}

BUILTIN(F_RoomAdd) {
    BuiltinVariable_SetRef(result, kRefTypeRoom, Room_Add());
}

BUILTIN(F_RoomAssign) {
    const int32_t room = RoomArg(args, 0);
    const int32_t source = RoomArg(args, 1);
    // Failure is reported as an error, since this builtin returns no value.
    if (!Room_Assign(room, source)) ReportError("Error assigning a room.");
}

BUILTIN(F_RoomDuplicate) {
    const int32_t index = Room_Duplicate(RoomArg(args, 0));
    if (index >= 0) {
        // The new room's views hold camera copies made along with it; room ownership of them is
        // given up here, before the script gets the index.
        for (const CView& v : Room_Get(index)->views)
            if (v.cameraId >= 0) Camera_ReleaseRoomOwnership(v.cameraId);
        BuiltinVariable_SetRef(result, kRefTypeRoom, index);
    } else {
        // Failure gives a plain number -1, not a room reference.
        RValue_AssignReal(result, -1);
    }
}

BUILTIN(F_RoomExists) {
    RValue_AssignBool(result, Room_Exists(RoomArg(args, 0)));
}

BUILTIN(F_RoomGetCamera) {
    const CView* view = ViewOf(Room_Get(RoomArg(args, 0)), Arg_GetInt32(args, 1));
    // A missing room or view gives -1, the same answer as a view that has no camera.
    RValue_AssignReal(result, view != nullptr ? view->cameraId : -1);
}

BUILTIN(F_RoomGetName) {
    // Menus and logs ask for room names every frame: a short name's shared
    // record serves each time.
    const char* name = Room_GetName(RoomArg(args, 0));
    RefString* record = name != nullptr ? SharedText_Record(name, std::strlen(name)) : nullptr;
    // Without a shared record the text is set the ordinary way, and a null name takes this path as
    // well.
    if (record == nullptr) {
        RValue_SetString(result, name);
        return;
    }
    // The old value is released before the fields are overwritten by hand; afterwards its pointer
    // would be lost.
    RValue_FreeIfNeeded(result);
    result->str = record;
    result->flags = 0;
    result->kind = VALUE_STRING;
}

BUILTIN(F_RoomGetViewport) {
    const CView* view = ViewOf(Room_Get(RoomArg(args, 0)), Arg_GetInt32(args, 1));
    // The order is visible, x, y, width, height, matching the arguments of room_set_viewport after
    // the view. A missing room or view gives five zeros, so the result has five entries in every
    // case.
    const double values[5] = {view != nullptr && view->visible ? 1.0 : 0.0, view != nullptr ? double(view->xport) : 0.0,
                              view != nullptr ? double(view->yport) : 0.0, view != nullptr ? double(view->wport) : 0.0,
                              view != nullptr ? double(view->hport) : 0.0};
    RValue_FreeIfNeeded(result);
    RefArray* array = Array_Create();
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    // The array must have its five elements before the loop takes their addresses.
    Array_Resize(array, 5);
    for (int32_t i = 0; i < 5; ++i) RValue_AssignReal(&array->m_elements[i], values[i]);
}

BUILTIN(F_RoomInstanceAdd) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t object = Arg_GetInt32(args, 3);
    // The returned id belongs to a placed record; no instance is created yet. Live copies made
    // earlier still hold the old record block, so the addition shows only in copies made later. A
    // missing room gives -1.
    BuiltinVariable_SetRef(result, kRefTypeInstance, room != nullptr ? room->AddPlacedInstance(x, y, object) : -1);
}

BUILTIN(F_RoomInstanceClear) {
    if (CRoom* room = Room_Get(RoomArg(args, 0))) room->ClearPlacedInstances();
}

BUILTIN(F_RoomSetBackgroundColour) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    // All arguments are read before the room is tested, so they pass through the same readers even
    // when the room does not exist.
    const uint32_t colour = Arg_GetUint32(args, 1);
    const bool show = Arg_GetBool(args, 2);
    if (room == nullptr) return;
    room->colour = colour;
    room->showColour = show;
}

BUILTIN(F_RoomSetCamera) {
    CView* view = ViewOf(Room_Get(RoomArg(args, 0)), Arg_GetInt32(args, 1));
    const int32_t camera = Arg_GetInt32(args, 2);
    // The id is stored as given. When a live copy is made with the layer system on, an id of 0 or
    // more is copied and a negative one means no camera.
    if (view != nullptr) view->cameraId = camera;
}

BUILTIN(F_RoomSetCaption) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const char* text = Arg_GetString(args, 1);
    if (room == nullptr) return;
    MemoryManager::Free(room->caption);
    // A null text becomes an empty caption here, while copying a room keeps a null caption null.
    room->caption = Code_StrDup(text != nullptr ? text : "");
}

BUILTIN(F_RoomSetHeight) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const int32_t height = Arg_GetInt32(args, 1);
    if (room != nullptr) room->height = height;
}

BUILTIN(F_RoomSetWidth) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const int32_t width = Arg_GetInt32(args, 1);
    if (room != nullptr) room->width = width;
}

BUILTIN(F_RoomSetPersistent) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const bool flag = Arg_GetBool(args, 1);
    if (room != nullptr) room->persistent = flag;
}

BUILTIN(F_RoomSetViewEnabled) {
    CRoom* room = Room_Get(RoomArg(args, 0));
    const bool flag = Arg_GetBool(args, 1);
    if (room != nullptr) room->viewsEnabled = flag;
}

BUILTIN(F_RoomSetViewport) {
    CView* view = ViewOf(Room_Get(RoomArg(args, 0)), Arg_GetInt32(args, 1));
    const bool visible = Arg_GetBool(args, 2);
    const int32_t x = Arg_GetInt32(args, 3), y = Arg_GetInt32(args, 4), w = Arg_GetInt32(args, 5),
                  h = Arg_GetInt32(args, 6);
    // Visibility belongs to this one view; the room's own viewsEnabled switch is separate and is
    // not changed here.
    if (view == nullptr) return;
    view->visible = visible;
    view->xport = x;
    view->yport = y;
    view->wport = w;
    view->hport = h;
}

// --- room changes ----------------------------------------------------------------------------

BUILTIN(F_RoomGoto) { Room_Goto(RoomArg(args, 0)); }
BUILTIN(F_RoomGotoNext) { Room_GotoNext(); }
BUILTIN(F_RoomGotoPrevious) { Room_GotoPrevious(); }
// A restart is a change to the room already playing. When none is playing, the index handed on is
// -1.
BUILTIN(F_RoomRestart) { Room_Goto(Room_CurrentIndex()); }

BUILTIN(F_RoomNext) {
    const int32_t room = RoomArg(args, 0);
    // The existence test comes first and the last room has no successor: if Room_Last() is 5,
    // asking for the room after 5 gives -1.
    RValue_AssignReal(result, Room_Exists(room) && room != Room_Last() ? Room_Next(room) : -1);
}

BUILTIN(F_RoomPrevious) {
    const int32_t room = RoomArg(args, 0);
    // Mirrors room_next at the other end, with -1 for the first room or one that does not exist.
    RValue_AssignReal(result, Room_Exists(room) && room != Room_First() ? Room_Previous(room) : -1);
}

}  // namespace

void Room_RegisterBuiltins() {
    // The number in each entry is the argument count and must match what the function reads:
    // room_instance_add reads args 0 to 3, so it is 4. Both spellings of colour lead to one
    // function.
    static const BuiltinEntry kEntries[] = {
        {"room_add", F_RoomAdd, 0},
        {"room_assign", F_RoomAssign, 2},
        {"room_duplicate", F_RoomDuplicate, 1},
        {"room_exists", F_RoomExists, 1},
        {"room_get_name", F_RoomGetName, 1},
        {"room_instance_add", F_RoomInstanceAdd, 4},
        {"room_instance_clear", F_RoomInstanceClear, 1},
        {"room_set_background_color", F_RoomSetBackgroundColour, 3},
        {"room_set_background_colour", F_RoomSetBackgroundColour, 3},
        {"room_set_caption", F_RoomSetCaption, 2},
        {"room_set_height", F_RoomSetHeight, 2},
        {"room_set_persistent", F_RoomSetPersistent, 2},
        {"room_set_view_enabled", F_RoomSetViewEnabled, 2},
        {"room_set_width", F_RoomSetWidth, 2},
    };
    RegisterBuiltins(kEntries);
    // The viewport and camera builtins exist only when the registration context has version2 set;
    // otherwise their names are not registered here.
    if (Function_GetRegistrationContext().version2) {
        static const BuiltinEntry kEntries2[] = {
            {"room_get_viewport", F_RoomGetViewport, 2},
            {"room_set_viewport", F_RoomSetViewport, 7},
            {"room_get_camera", F_RoomGetCamera, 2},
            {"room_set_camera", F_RoomSetCamera, 3},
        };
        RegisterBuiltins(kEntries2);
    }
}

// The room-change builtins have a table of their own, so Room_RegisterBuiltins alone does not make
// room_goto and its relatives available.
void RoomLifecycle_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"room_goto", F_RoomGoto, 1},
        {"room_goto_next", F_RoomGotoNext, 0},
        {"room_goto_previous", F_RoomGotoPrevious, 0},
        {"room_next", F_RoomNext, 1},
        {"room_previous", F_RoomPrevious, 1},
        {"room_restart", F_RoomRestart, 0},
    };
    RegisterBuiltins(kEntries);
}
