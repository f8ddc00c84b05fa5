// o_deko_cabinNew: a lit cryo tank of the newer kind, scannable and, unless
// room code allows it, unbreakable; a cryo tank in Cryo Research still loses
// its hit flash as the small one would open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kLightColour = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_cabinNew_Create_0", self, other);
    frame.line(1);
    frame.call(fn_scr_deko_init);
    frame.line(2);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(16), 1, kLightColour);
    frame.line(3);
    Var(self, v_candestroy) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_autospawn) = 0;
    Var(self, v_cryo) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 6);
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    frame.line(4);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_deko_cabinNew_Draw_0", self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    if (Var(self, v_cryo).get() == CValue(1) && Builtin(self, b_room).get() == CValue(rm::rm_stage_production)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        if (frame.call(fn_place_meeting, x, y, obj::cryo_cabin_content).truth()) {
            if (frame.call(fn_place_meeting, x, y, obj::o_player).truth()) Var(self, v_hp) = 0;
        } else {
            Var(self, v_hp) = 0;
        }
    }
    frame.line(3);
    frame.call(fn_scr_deko_step);
    frame.line(4);
    frame.call(fn_draw_sprite_ext, Var(self, v_sprite).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(),
               Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(),
               Builtin(self, b_image_blend).get(), Builtin(self, b_image_alpha).get());
    frame.line(5);
    frame.call(fn_scrScanStep);
    if (Var(self, v_hp).get() > CValue(0)) frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_deko_cabinNew", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_cabinNew", EVENT_DRAW, 0, &Draw);

}  // namespace
