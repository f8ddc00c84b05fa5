// o_enemy_repair: a repair in progress on a wreck. It plays the enemy's down
// animation backwards while a drone descends over the wreck's head point
// between two flickering beams, then rebuilds the enemy in place, marked as
// freshly rebuilt, and removes itself. It is no enemy itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The drone starts this high above the head point.
constexpr double kDrop = 48;
// Repair progress per step, in frames of the down animation.
constexpr double kRate = 0.1;
// A rebuilt enemy counts as fresh this many steps.
constexpr double kFresh = 240;
constexpr double kRed = 255;
constexpr double kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_repair_Create_0, self, other);
    frame.line(1);
    Var(self, v_heads) = 0;
    Var(self, v_hoffx) = 0;
    Var(self, v_hoffy) = -20;
    Var(self, v_myrep) = -3;
    Var(self, v_rnxx) = frame.call(fn_irandom_range, -3, 3);
    Var(self, v_lid) = 0;
    Builtin(self, b_image_speed) = 0;
    // The drone's descent time base: at least one frame, so that it always
    // comes down (a sprite of one frame, or none, would give 0 or less).
    frame.line(8);
    Var(self, v_imanum) =
        frame.call(fn_max, 1, frame.call(fn_sprite_get_number, Builtin(self, b_sprite_index).get()) - CValue(1));
    Builtin(self, b_image_index) = Var(self, v_imanum).get();
    frame.line(10);
    Var(self, v_object) = obj::o_block_1616;
    Var(self, v_start) = 0;
    Var(self, v_drop) = kDrop;
    Var(self, v_downanim) = spr::default_down_animation;
    Var(self, v_images) = 0;
    Var(self, v_images_max) = 10;
}

void Rebuild(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(6);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = Var(self, v_images_max).get();
    frame.line(8);
    Var(self, v_myrep) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                    Builtin(self, b_depth).get(), Var(self, v_object).get());
    ZMObjectBase* repair = self;
    for (ZMObjectBase* e : frame.with(Var(repair, v_myrep).get())) {
        Var(e, v_dropcoin) = 1;
        Var(e, v_dropChance) = 0;
        Var(e, v_hit) = 1;
        Builtin(e, b_image_xscale) = Builtin(repair, b_image_xscale).get();
        Builtin(e, b_image_yscale) = Builtin(repair, b_image_yscale).get();
        Builtin(e, b_image_angle) = Builtin(repair, b_image_angle).get();
        Var(e, v_allFresh) = kFresh;
    }
    frame.line(18);
    frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_repair_Step_0, self, other);
    frame.line(1);
    if (Var(self, v_object).get() == CValue(obj::o_block_1616) || Global(gv_stop).get() != CValue(0)) return;
    frame.line(2);
    if (Var(self, v_images).get() == CValue(0)) {
        Var(self, v_images_max) = frame.call(fn_sprite_get_number, Var(self, v_downanim).get()) - CValue(1);
        Var(self, v_images) = Var(self, v_images_max).get();
    }
    frame.line(4);
    Var(self, v_start) = 1;
    frame.line(5);
    if (Var(self, v_images).get() <= CValue(kRate)) {
        Rebuild(frame, self);
        return;
    }
    frame.line(21);
    Var(self, v_images) -= kRate;
    Builtin(self, b_image_index) = frame.call(fn_clamp, frame.call(fn_round, Var(self, v_images).get()), 0, 10);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_repair_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_stop).get() == CValue(0)) {
        if (Var(self, v_drop).get() > CValue(0))
            Var(self, v_drop) -= CValue(kDrop) / (Var(self, v_imanum).get() * CValue(10));
        Var(self, v_rnxx) = frame.call(fn_irandom_range, -3, 3);
    }
    frame.line(6);
    if (!(Var(self, v_heads).get() > CValue(0))) return;
    const CValue hx = Builtin(self, b_x).get() + Var(self, v_hoffx).get();
    const CValue hy = Builtin(self, b_y).get() + Var(self, v_hoffy).get();
    const CValue dy = hy - Var(self, v_drop).get();
    const CValue jitter = Var(self, v_rnxx).get();
    frame.line(8);
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.2, 0.4));
    frame.call(fn_draw_line_width_colour, hx + jitter, hy + jitter * CValue(0.3), hx, dy, 1, kRed, kWhite);
    frame.line(10);
    frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.2, 0.4));
    frame.call(fn_draw_line_width_colour, hx - jitter, hy + jitter * CValue(0.3), hx, dy, 1, kWhite, kRed);
    frame.line(12);
    frame.call(fn_draw_set_alpha, 1);
    frame.line(13);
    frame.call(fn_draw_sprite, spr::repair_drone, -1, hx, dy);
}

GameEvent g_create("o_enemy_repair", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_repair", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_enemy_repair", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
