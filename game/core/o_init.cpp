// o_init: the one instance of the start-up room. Its Create event arms the
// start-up countdown; its Step counts it down and then moves on to the intro
// room.
#include "engine/code/script_api.h"
#include "engine/object/object.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_room_goto("room_goto");
GameVariable v_loadwait("loadwait");

// Frames the start-up room waits before the intro room.
constexpr int kLoadWait = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_init_Create_0", self, other);
    frame.line(1);
    Var(self, v_loadwait) = kLoadWait;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_init_Step_0", self, other);
    frame.line(1);
    if (Var(self, v_loadwait).get() > 0) {
        frame.line(2);
        Var(self, v_loadwait) -= 1;
    } else {
        frame.line(4);
        frame.call(fn_room_goto, rm::rm_intro);
    }
}

GameEvent g_create("o_init", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_init", EVENT_STEP, 0, &Step);

}  // namespace
