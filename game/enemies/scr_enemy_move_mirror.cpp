// scr_enemy_move_mirror: the mirror enemy stands facing the player, shows the
// idle sprite of its projectile kind and counts down to its next teleport,
// which starts at once when its hit points are low.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Writes both the enemy's own sprite field and the sprite on show, so the two cannot drift apart
// when a sprite is changed here.
void Show(ZMObjectBase* self, double sprite) {
    Var(self, v_sprite) = sprite;
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
}

// The standing sprite doubles as the state: the countdown runs only while one of the two standing
// sprites is shown, and the vanishing sprite ends it. Facing is updated in every state.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_mirror, self, other, argc, args);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    const bool secondShot = Var(self, v_ammotype).get() == CValue(obj::lob_shot);
    // Each swap asks for the other standing sprite, so a change of projectile kind never cuts into
    // the vanishing sprite.
    if (secondShot && Builtin(self, b_sprite_index).get() == CValue(spr::mirror_boss_standing)) Show(self, spr::mirror_boss_standing_second_shot);
    if (!secondShot && Builtin(self, b_sprite_index).get() == CValue(spr::mirror_boss_standing_second_shot)) Show(self, spr::mirror_boss_standing);
    frame.line(6);
    // Read again after the swap, so the test sees the sprite now on show.
    const CValue shown = Builtin(self, b_sprite_index).get();
    if (shown == CValue(spr::mirror_boss_standing) || shown == CValue(spr::mirror_boss_standing_second_shot)) {
        // With a countdown of 90 and more than 20 hit points, 90 runs count down and the next
        // starts the vanishing. At 20 hit points or fewer the countdown is ignored. It is not
        // refilled here.
        if (Var(self, v_teleport_cd).get() > CValue(0) && Var(self, v_hp).get() > CValue(20))
            Var(self, v_teleport_cd) -= 1;
        else
            Show(self, spr::mirror_boss_vanishing);
    }
    frame.line(12);
    const CValue px = Global(gv_playerx).get();
    const CValue x = Builtin(self, b_x).get();
    // Within 4 pixels either way the facing is kept: at x = 100, a player from 96 to 104 causes no
    // flip.
    if (px > x + CValue(4)) Builtin(self, b_image_xscale) = 1;
    if (px < x - CValue(4)) Builtin(self, b_image_xscale) = -1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_mirror, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_mirror) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_mirror", &Script);
GameGlobalScript g_file("scr_enemy_move_mirror", 10, &FileInit);

}  // namespace
