// objPlayerBomb: the Exo Bomb. It hangs where it was placed and burns its fuse
// (its animation, at 1.2 frames a step, held while the game is frozen). Touched
// by the player past frame 8 it goes off early without the damaging explosion,
// throwing the player up at once when it hangs in the air; a burnt-out fuse
// explodes with the damaging explosion. Both ends leave the blast area.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerBomb_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    frame.call(fn_scr_sfx, 89);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerBomb_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1.2 : 0;
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(3);
    if (Builtin(self, b_image_index).get() > CValue(8) && frame.call(fn_place_meeting, x, y, obj::o_player).truth()) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message,
                       CValue("EARLY jump FIX: IM: ") + frame.call(fn_string, Builtin(self, b_image_index).get()));
        frame.line(5);
        if (!frame.call(fn_place_meeting, x, y + CValue(2), obj::solid_ground).truth())
            frame.call(fn_scr_player_remote_catapult, 5, 1, 0);
        frame.line(7);
        frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_explosion);
        frame.call(fn_scr_create_depth, x, y, 0, obj::objPlayerBombFx);
        frame.line(9);
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objPlayerBomb_Other_7, self, other);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    frame.line(1);
    frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_explosion);
    frame.line(2);
    frame.call(fn_scr_create_depth, x, y, 200, obj::o_fx_explosion_dmgblu);
    frame.line(3);
    frame.call(fn_scr_create_depth, x, y, 0, obj::objPlayerBombFx);
    frame.line(4);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objPlayerBomb", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objPlayerBomb", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_animation_end("objPlayerBomb", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
