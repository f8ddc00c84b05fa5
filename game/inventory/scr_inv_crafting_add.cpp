// scr_inv_crafting_add(craftable): delivers a finished craft: the defender or
// sentinel companion with full hit points (and a save), three heal items of
// the heal-item level, or one consumable; a unit the bag cannot take is
// dropped beside the player. Every craft counts in global.stats_crafting.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// One unit into the bag, or onto the floor when the bag is full.
void Deliver(ScriptFrame& frame, int32_t item) {
    if (!(frame.call(fn_scr_inv_add, item, 0) > CValue(0))) frame.call(fn_scr_inv_drop, item, 0);
}

// Companion slot `slot` (0 defender, 1 sentinel) at full hit points `hp`.
void Companion(int32_t slot, const CValue& hp) {
    if (Global(gv_player_drone).get()[slot] < CValue(1)) {
        Global(gv_player_drone)[slot] = Global(gv_player_drone).get()[slot] + CValue(1);
        Global(gv_drone_hp)[slot] = hp;
    } else if (Global(gv_drone_hp).get()[slot] < hp) {
        Global(gv_drone_hp)[slot] = hp;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_crafting_add, self, other, argc, args);
    const CValue& c = frame.arg(0);
    frame.line(1);
    if (!(c > CValue(0) && c < CValue(9))) return frame.ret();
    frame.line(2);
    constexpr int32_t kSingle[9] = {0, 0, 0, 0, 48, 54, 53, 45, 44};
    for (int32_t n = 4; n <= 8; ++n)
        if (c == CValue(n)) Deliver(frame, kSingle[n]);
    if (c == CValue(3)) {
        const CValue level = Global(gv_upgrade).get()[3];
        int32_t item = 7;
        if (level == CValue(1)) item = 8;
        if (level == CValue(2)) item = 46;
        if (level > CValue(2)) item = 9;
        for (int32_t unit = 0; unit < 3; ++unit) Deliver(frame, item);
    }
    if (c == CValue(2)) {
        frame.line(3);
        const CValue built = frame.call(fn_scrConstructorGetStatus, 6);
        Var(self, v_adHp) = CValue(1) + CValue(2) * built;
        Companion(1, Var(self, v_adHp).get());
        if (Global(gv_player_drone).get()[1] > CValue(0) &&
            !frame.call(fn_scrInstanceExists, obj::o_player_sentinel).truth())
            frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(32), 538,
                       obj::o_player_sentinel);
        frame.call(fn_scr_save);
    }
    if (c == CValue(1)) {
        frame.line(4);
        const CValue built = frame.call(fn_scrConstructorGetStatus, 10);
        const CValue skill = frame.call(fn_scr_skill_active, 10);
        Var(self, v_ddHp) = CValue(1) + skill + built;
        Companion(0, Var(self, v_ddHp).get());
        if (Global(gv_player_drone).get()[0] > CValue(0) &&
            frame.call(fn_instance_number, obj::o_player_defender) < CValue(3))
            frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get(), 730,
                       obj::o_player_defender);
        frame.call(fn_scr_save);
    }
    frame.line(5);
    Global(gv_stats_crafting) += 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_crafting_add, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_crafting_add) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_crafting_add", &Script);
GameGlobalScript g_file("scr_inv_crafting_add", 10, &FileInit);

}  // namespace
