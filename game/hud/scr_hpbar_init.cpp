// scr_hpbar_init(): readies the caller for its health bar: the delayed part
// starts at its health, the bar's height over the caller by its object.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

RValue ScrHpbarInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_hpbar_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_temp_hp) = Var(self, v_hp).get();
    frame.line(2);
    const int32_t object = Builtin(self, b_object_index).get().toInt();
    switch (object) {
        case obj::o_stage_terminal: Var(self, v_sph) = 36; break;
        case obj::o_enemy_spider: Var(self, v_sph) = -10; break;
        case obj::bot_arena_spawner:
        case obj::o_enemy_creator: Var(self, v_sph) = 9; break;
        case obj::o_enemy_spimin: Var(self, v_sph) = -16; break;
        default: Var(self, v_sph) = Builtin(self, b_sprite_height).get() * CValue(1.2); break;
    }
    frame.line(3);
    Var(self, v_spw) = Builtin(self, b_sprite_width).get();
    return frame.ret();
}

namespace {
GameScript g_script("scr_hpbar_init", &ScrHpbarInit);
}  // namespace
