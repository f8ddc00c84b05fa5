// o_enemy_mirror_spawner: the mirror boss's spawner. It waits on its first
// frame facing the player until the player enters the trigger box, plays its
// animation once and turns into the first body. In a saved game whose mirror
// boss is beaten it clears the room's enemies, re-applies the boss unlocks
// and goes at once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kBossId = 4;
// The mirror boss's stage, whose unlock slots 1 and 2 its room resets.
constexpr double kStage = 40;
constexpr double kBodyDepth = 800;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawner_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_play) = 0;
    Var(self, v_iDestroy) = 0;
    Var(self, v_iamboss) = kBossId;
    frame.line(5);
    if (EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0)) {
        Global(gv_killall) = 1;
        frame.call(fn_scr_enemy_bossunlocks);
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawner_Other_7, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 1;
}

bool InTriggerBox() {
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    return px > CValue(1232) && px < CValue(1520) && py > CValue(152) && py < CValue(340);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_mirror_spawner_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_stop).get().truth()) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(5);
        Builtin(self, b_image_xscale) = Global(gv_playerx).get() > Builtin(self, b_x).get() ? 1 : -1;
        if (InTriggerBox()) Var(self, v_play) = 1;
        Builtin(self, b_image_speed) = Var(self, v_play).get() == CValue(1) ? 1 : 0;
    }
    frame.line(10);
    if (Var(self, v_iDestroy).get() != CValue(1)) return;
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_emperor)) {
        EnemySetCell(v_stage_unlock, kStage, 2, 0);
        EnemySetCell(v_stage_unlock, kStage, 1, 0);
    }
    frame.line(14);
    const CValue body = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                   kBodyDepth, obj::o_enemy_mirror);
    const CValue facing = Builtin(self, b_image_xscale).get();
    for (ZMObjectBase* b : frame.with(body)) Builtin(b, b_image_xscale) = facing;
    frame.line(16);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_enemy_mirror_spawner", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_enemy_mirror_spawner", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_mirror_spawner", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
