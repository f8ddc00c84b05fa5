// scr_enemy_move_spawn: the spawner's rule: arms it by its trigger kind while
// its unlock entry allows, plays its animation (whose end releases an enemy)
// while nothing is out, and counts the cooldown once the released enemy is
// gone; in the kill-count arena it heals and shortens its cooldown.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

// The arena's cooldown by kill count: the last threshold passed wins.
struct ArenaStep {
    double kills;
    double cooldown;
};
constexpr ArenaStep kArena[] = {{49, 160}, {99, 140}, {149, 120}, {199, 100}, {299, 80}};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_spawn, self, other, argc, args);
    frame.line(1);
    const bool arena = Builtin(self, b_room).get() == CValue(rm::rm_stage_minigame);
    if (arena && Var(self, v_hp).get() < Var(self, v_hpmax).get()) Var(self, v_hp) += 1;
    frame.line(3);
    const CValue unlock = Var(self, v_unlockid).get();
    if (unlock != CValue(0) &&
        !(EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), unlock) > CValue(0)))
        return frame.ret();
    frame.line(5);
    if (Var(self, v_ispawn).get() == CValue(0)) {
        if (arena) {
            const CValue kills = Global(gv_minigame).get();
            for (const ArenaStep& step : kArena)
                if (kills > CValue(step.kills)) Var(self, v_ispawnInit) = step.cooldown;
        }
        frame.line(13);
        const CValue type = Var(self, v_spawntype).get();
        const CValue px = Global(gv_playerx).get();
        const CValue py = Global(gv_playery).get();
        if (type == CValue(2)) {
            if (!frame.call(fn_scrInstanceExists, Var(self, v_ienemy).get()).truth() && py < CValue(224))
                Var(self, v_ispawnow) = 1;
        } else if (type == CValue(1)) {
            if (px > Builtin(self, b_x).get() + CValue(64)) Var(self, v_ispawnow) = 1;
        } else if (type == CValue(0)) {
            if (frame.call(fn_distance_to_point, px, py) < CValue(136)) Var(self, v_ispawnow) = 1;
        }
        frame.line(21);
        Builtin(self, b_image_speed) =
            Var(self, v_ispawnow).get() > CValue(0) && Global(gv_stop).get() == CValue(0) ? 1 : 0;
    } else {
        frame.line(24);
        const CValue released = Var(self, v_imyspawn).get();
        if (released != CValue(-1) && !frame.call(fn_scrInstanceExists, released).truth()) {
            if (Var(self, v_ispawnCd).get() > CValue(0))
                Var(self, v_ispawnCd) -= 1;
            else
                Var(self, v_ispawn) = 0;
        }
        Builtin(self, b_image_speed) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_spawn, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_spawn) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_spawn", &Script);
GameGlobalScript g_file("scr_enemy_move_spawn", 10, &FileInit);

}  // namespace
