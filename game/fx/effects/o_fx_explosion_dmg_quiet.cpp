// o_fx_explosion_dmg_quiet: the quiet explosion of grenades and rockets, with
// three small explosions. A blast an enemy's attack left (enemyBlast 1, set by
// its maker) costs the player it meets the explosive damage, once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/explosion_minis.h"
#include "game/fx/effects/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmg_quiet_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_explosion_init);
    frame.line(2);
    explosion_make_minis(frame, self, 3);
    frame.line(3);
    Var(self, v_enemyBlast) = 0;
    Var(self, v_blastHit) = 0;
}

// An enemy's blast hurts the player its box meets, in the first such frame.
void HurtPlayer(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_enemyBlast).get() > CValue(0)) || Var(self, v_blastHit).get() != CValue(0)) return;
    if (Global(gv_stop).get() != CValue(0)) return;
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) return;
    frame.call(fn_scr_hpup, -Global(gv_dmg_explosive).get());
    Var(self, v_blastHit) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_explosion_dmg_quiet_Draw_0, self, other);
    frame.line(1);
    HurtPlayer(frame, self);
    frame.line(2);
    frame.call(fn_scr_fx_explosion_draw);
}

GameEvent g_create("o_fx_explosion_dmg_quiet", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_fx_explosion_dmg_quiet", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
