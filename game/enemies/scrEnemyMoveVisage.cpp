// scrEnemyMoveVisage: the Visage waits until it is inside the view, announces
// itself and from then on homes in on the player: fast before the first hit,
// slowed right after a hit, at its ordinary speed otherwise. In the prison
// room it is a prisoner and does nothing here.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr int32_t kPrisonRoom = rm::rm_stage_ionLaser;

bool InsideView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x > Global(gv_view_x).get() && x < Global(gv_view_xw).get() && y > Global(gv_view_y).get() &&
           y < Global(gv_view_yh).get();
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveVisage, self, other, argc, args);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(kPrisonRoom)) return frame.ret();
    frame.line(2);
    double speed = 1;
    if (Var(self, v_hit).get() > CValue(0.9)) speed = 0.5;
    if (Var(self, v_hit).get() == CValue(0)) speed = 2;
    frame.line(5);
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(1)) {
        frame.call(fn_move_towards_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(16), speed);
    } else if (phase == CValue(0)) {
        frame.line(8);
        if (InsideView(self)) {
            frame.call(fn_scr_sfx, snd::snd_51);
            Var(self, v_phase) = 1;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveVisage, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveVisage) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveVisage", &Script);
GameGlobalScript g_file("scrEnemyMoveVisage", 10, &FileInit);

}  // namespace
