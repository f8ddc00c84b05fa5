// o_weapon_melee_col: the hit box of a melee swing. Enemies, blocks and enemy
// shots find it by overlap; it lives until its own animation has played once
// and, with the debug display on, shows its angle and horizontal scale.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

constexpr int32_t kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_col_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1.4;
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_col_Other_7, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_weapon_melee_col_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, Builtin(self, b_image_angle).get()) + CValue(" ") +
                       frame.call(fn_string, Builtin(self, b_image_xscale).get()),
                   Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(8), 1, 1, kWhite, 1, 0, 0);
}

GameEvent g_create("o_weapon_melee_col", EVENT_CREATE, 0, &Create);
GameEvent g_animation_end("o_weapon_melee_col", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_weapon_melee_col", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
