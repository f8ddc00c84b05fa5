// o_deko_cabin: a small lit cryo tank that hits break open; a cryo tank in
// Cryo Research opens by itself, or at the player's touch when it stands on
// its base; broken, it stays as wreckage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_cabin.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabin_Create_0, self, other);
    deko_cabin::Light(frame, self, 1);
    Var(self, v_cryo) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 6);
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    Builtin(self, b_image_alpha) = 1;
    frame.line(4);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabin_Draw_0, self, other);
    frame.line(1);
    const CValue stop = Global(gv_stop).get();
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.line(3);
    deko_cabin::CryoOpen(frame, self);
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
