// scr_enemy_move_mirror2: the second mirror enemy walks under the player,
// heading for the player's x and stopping within 2 pixels, slower while a
// laser of object 504 exists.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Walking speed is chosen afresh on each run, then the sprite is shown, and last the speed is set
// towards the player.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_mirror2, self, other, argc, args);
    frame.line(1);
    double speed = 1.6;
    // Because the test is repeated on each run, the speed returns to 1.6 as soon as the laser is
    // gone. The sprite set here stays in v_sprite, as nothing below restores it.
    if (frame.call(fn_scrInstanceExists, obj::o_bosslaser).truth()) {
        speed = 1;
        Var(self, v_sprite) = spr::spr_776;
    }
    frame.line(6);
    // This uses the speed left by the previous run, so a turn shows one run late. At speed 0 the
    // last facing is kept.
    if (Builtin(self, b_hspeed).get() > CValue(0)) Builtin(self, b_image_xscale) = 1;
    if (Builtin(self, b_hspeed).get() < CValue(0)) Builtin(self, b_image_xscale) = -1;
    frame.line(8);
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    frame.line(9);
    const CValue px = Global(gv_playerx).get();
    const CValue x = Builtin(self, b_x).get();
    // At x = 100 it stops for a player from 98 to 102. That band is 4 pixels wide, more than one
    // step of 1.6, so it cannot step right over a still player and swing back and forth.
    if (px > x + CValue(2))
        Builtin(self, b_hspeed) = speed;
    else if (px < x - CValue(2))
        Builtin(self, b_hspeed) = -speed;
    else
        Builtin(self, b_hspeed) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_mirror2, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_mirror2) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_mirror2", &Script);
GameGlobalScript g_file("scr_enemy_move_mirror2", 10, &FileInit);

}  // namespace
