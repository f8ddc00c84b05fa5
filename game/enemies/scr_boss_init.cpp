// scr_boss_init: the boss half of a boss's Create. A boss that the saved game
// marks as beaten (by its boss flag, or in the two slot-tracked rooms by the
// unlock slot its unlockid names) re-applies its unlocks and removes itself
// before the fight can start. Returns 1 when it removed the boss, else 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/folder_names.h"

namespace {

bool Beaten(ZMObjectBase* self) {
    const CValue boss = Var(self, v_iamboss).get();
    if (!(boss > CValue(0))) return false;
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_ionBoss) || room == CValue(rm::rm_stage_ionByup)) {
        const CValue slot = Var(self, v_unlockid).get();
        return slot != CValue(0) &&
               EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), slot) > CValue(0);
    }
    return EnemyItem(Global(gv_stage_boss).get(), boss) > CValue(0);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_boss_init, self, other, argc, args);
    frame.line(1);
    if (!Beaten(self)) return frame.ret(0);
    frame.line(8);
    frame.call(fn_scr_debug_message, "BOSS ALREADY DESTROYED -> BOSSUNLOCKS");
    frame.call(fn_scr_enemy_bossunlocks);
    frame.call(fn_instance_destroy);
    return frame.ret(1);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_boss_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_boss_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_boss_init", &Script);
GameGlobalScript g_file("scr_boss_init", 10, &FileInit);

}  // namespace
