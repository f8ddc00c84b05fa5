// instance_create(x, y, object): creates an instance of an existing object
// at depth 0 and returns it; 0, creating nothing, for a missing object.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/legacy/folder_names.h"

namespace {

// Checks that the object exists, asks for its depth and creates the instance through
// scr_create_depth, whose result becomes the return value.
RValue InstanceCreate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_instance_create, self, other, argc, args);
    const CValue& object = frame.arg(2);
    frame.line(1);
    CValue created = 0;
    frame.line(2);
    // Must come before the depth query and the creation, so that neither is reached with a missing
    // object.
    if (!frame.call(fn_object_exists, object).truth()) return frame.ret(created);
    frame.line(3);
    const CValue depth = frame.call(fn_object_get_depth, object);
    frame.line(4);
    // The depth goes in before the object, so the object moves from third argument here to fourth
    // there.
    created = frame.call(fn_scr_create_depth, frame.arg(0), frame.arg(1), depth, object);
    return frame.ret(created);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_instance_create, self, other, argc, args);
    frame.line(1);
    Global(gv_instance_create) = Method_New(&InstanceCreate);
    return frame.ret();
}

GameScript g_script("instance_create", &InstanceCreate);
GameGlobalScript g_file("instance_create", 10, &FileInit);

}  // namespace
