// scrEnemyMoveLarva: the larva crawls towards a point above the player whose
// height it picks anew every 161 calls, spits attacks sideways when it gets
// there (four above half health, two below) and, late in each cycle, drops a
// bomb on a player passing below it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// `phase` holds the hover height above the player.
constexpr double kFallbackHeight = 32;
constexpr double kHighestHeight = 128;
constexpr double kCycle = 160;
constexpr double kBombFrom = 140;  // bombs only after this many calls of a cycle
constexpr double kReach = 12;
constexpr double kCrawlStop = 3;

void Spit(ScriptFrame& frame, ZMObjectBase* self, double dx, double dy, bool facingLeft) {
    const CValue spit = frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + CValue(dx),
                                   Builtin(self, b_y).get() + CValue(dy), 200, obj::larva_spit);
    if (facingLeft)
        for (ZMObjectBase* s : frame.with(spit)) Builtin(s, b_image_xscale) = -1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveLarva, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    if (Var(self, v_phase).get() == CValue(0) || Var(self, v_phase).get() > CValue(kHighestHeight))
        Var(self, v_phase) = kFallbackHeight;
    frame.line(3);
    const CValue tx = px;
    const CValue ty = py - frame.call(fn_floor, Var(self, v_phase).get());
    frame.line(5);
    if (Var(self, v_fireCount).get() < CValue(kCycle)) {
        Var(self, v_fireCount) += 1;
    } else {
        Var(self, v_phase) = frame.call(fn_irandom_range, 12, 107);
        Var(self, v_fireCount) = 0;
    }
    frame.line(10);
    if (frame.call(fn_distance_to_point, tx, ty) < CValue(kReach) &&
        !frame.call(fn_instance_exists, obj::larva_spit).truth()) {
        Spit(frame, self, 8, 2, false);
        Spit(frame, self, -8, 2, true);
        if (Var(self, v_hp).get() > Var(self, v_hpmax).get() * CValue(0.5)) {
            Spit(frame, self, -8, -2, false);
            Spit(frame, self, -8, 2, true);
        }
    }
    frame.line(20);
    if (frame.call(fn_distance_to_point, tx, Builtin(self, b_y).get()) < CValue(kReach) &&
        Builtin(self, b_y).get() < py - CValue(16) && Var(self, v_fireCount).get() > CValue(kBombFrom) &&
        !frame.call(fn_instance_exists, obj::o_chainbombm).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + CValue(8), Builtin(self, b_y).get() + CValue(2),
                   200, obj::o_chainbombm);
    frame.line(24);
    if (frame.call(fn_distance_to_point, tx, ty) > CValue(kCrawlStop)) frame.call(fn_move_towards_point, tx, ty, 1);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveLarva, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveLarva) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveLarva", &Script);
GameGlobalScript g_file("scrEnemyMoveLarva", 10, &FileInit);

}  // namespace
