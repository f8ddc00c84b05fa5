// o_bossrocket_v: the vertical boss rocket (2 hit points), animated, leaving
// a launch effect at its launch point. It rises, and the shared rocket step
// turns it over above the view and brings it down on the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/boss_rocket.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_v_Create_0, self, other);
    BossRocket_Launch(frame, self, obj::o_bossrocket_v, 2, true);
    frame.line(11);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
               Builtin(self, b_depth).get() - CValue(100), obj::shot_spawn_flash);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIcebreaker))
        frame.call(fn_scr_debug_message, "ROCKET CREATED!");
    frame.line(14);
    BossRocket_Ready(frame);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_v_Step_0, self, other);
    BossRocket_Step(frame);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_v_Draw_0, self, other);
    BossRocket_Draw(frame);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_v_Destroy_0, self, other);
    frame.line(1);
    if (Builtin(self, b_y).get() < Global(gv_view_y).get())
        frame.call(fn_scr_debug_message, "ROCKET DESTROYED ABOVE VIEW Y");
}

GameEvent g_create("o_bossrocket_v", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bossrocket_v", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_bossrocket_v", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("o_bossrocket_v", EVENT_DESTROY, 0, &Destroy);

}  // namespace
