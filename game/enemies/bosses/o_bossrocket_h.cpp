// o_bossrocket_h: the sturdier boss rocket (4 hit points). It rises from its
// launch point, and the shared rocket step turns it over above the view and
// brings it down on the player.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/boss_rocket.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_h_Create_0, self, other);
    BossRocket_Launch(frame, self, obj::o_bossrocket_h, 4, false);
    frame.line(12);
    BossRocket_Ready(frame);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_h_Step_0, self, other);
    BossRocket_Step(frame);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossrocket_h_Draw_0, self, other);
    BossRocket_Draw(frame);
}

GameEvent g_create("o_bossrocket_h", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_bossrocket_h", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_bossrocket_h", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
