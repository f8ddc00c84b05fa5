// o_deko_cabin: a small lit cryo tank that hits break open; a cryo tank in
// Cryo Research opens by itself, or at the player's touch when it stands on
// its base; broken, it stays as wreckage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kLightColour = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_cabin_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(16), 1, kLightColour);
    frame.line(3);
    Var(self, v_candestroy) = 1;
    Var(self, v_unlockid) = 0;
    Var(self, v_autospawn) = 0;
    Var(self, v_cryo) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 6);
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    Builtin(self, b_image_alpha) = 1;
    frame.line(4);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_cabin_Draw_0", self, other);
    frame.line(1);
    const CValue stop = Global(gv_stop).get();
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.line(3);
    if (Var(self, v_cryo).get() == CValue(1) && Builtin(self, b_room).get() == CValue(rm::rm_stage_production)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        if (frame.call(fn_place_meeting, x, y, obj::cryo_cabin_content).truth()) {
            if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) Var(self, v_hp) = 0;
        } else {
            Var(self, v_hp) = 0;
        }
    }
    frame.line(4);
    Builtin(self, b_image_speed) = stop == CValue(0) ? 1 : 0;
    frame.call(fn_scr_deko_step);
    frame.line(5);
    if (Builtin(self, b_sprite_index).get() != Var(self, v_sprite).get())
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    frame.call(fn_scr_draw_self);
    frame.line(6);
    if (Var(self, v_hp).get() > CValue(0)) frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_deko_cabin", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_cabin", EVENT_DRAW, 0, &Draw);

}  // namespace
