// scr_bullet_follow_init: sets up a swamp shot: the flying shot or the small
// one it leaves behind, its loading sprite, angular offset, hit points by
// difficulty and a life of 360 frames.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bullet_follow_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_flymode) = 0;
    // The object the instance was created as decides the kind: o_attack_swamp is the flying shot,
    // and any other object keeps 0.
    if (Builtin(self, b_object_index).get() == CValue(obj::o_attack_swamp)) Var(self, v_flymode) = 1;
    frame.line(2);
    const CValue fly = Var(self, v_flymode).get();
    Builtin(self, b_sprite_index) = fly != CValue(0) ? spr::swamp_shot_emerging_a : spr::swamp_shot_emerging_b;
    Builtin(self, b_image_speed) = 1;
    frame.line(3);
    // This offset is added to the aim at the player in scr_bullet_follow, and it starts well
    // inside the limits of 80 degrees between which a small shot sweeps.
    Var(self, v_ica) = frame.call(fn_irandom_range, -45, 45);
    Var(self, v_iDestroy) = 0;
    Var(self, v_loaded) = 0;
    Builtin(self, b_direction) = Var(self, v_ica).get();
    // The roll is 0 or 1, so small shots start their sweep in either direction.
    Var(self, v_ise) = frame.call(fn_irandom, 1);
    frame.line(4);
    // With hardmode 0 a small shot gets 1 hit point and a flying one 3; with hardmode 1 they get 2
    // and 4.
    Var(self, v_hp) = CValue(1) + Global(gv_hardmode).get() + fly * CValue(2);
    Var(self, v_mode) = 0;
    Var(self, v_timeout) = 360;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(5);
    frame.call(fn_scr_fx_hit);
    frame.line(6);
    frame.call(fn_scr_stop_init);
    // No light exists yet; scr_bullet_follow creates one when it finds -1 here on a loaded shot.
    Var(self, v_mylight) = -1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bullet_follow_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bullet_follow_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_bullet_follow_init", &Script);
GameGlobalScript g_file("scr_bullet_follow_init", 10, &FileInit);

}  // namespace
