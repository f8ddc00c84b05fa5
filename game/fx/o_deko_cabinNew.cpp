// o_deko_cabinNew: a lit cryo tank of the newer kind, scannable and, unless
// room code allows it, unbreakable; a cryo tank in Cryo Research still loses
// its hit flash as the small one would open.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_cabin.h"
#include "game/fx/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabinNew_Create_0, self, other);
    deko_cabin::Light(frame, self, 0);
    Var(self, v_cryo) = 0;
    Builtin(self, b_image_index) = frame.call(fn_irandom, 6);
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    frame.line(4);
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabinNew_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    deko_cabin::CryoOpen(frame, self);
    frame.line(3);
    frame.call(fn_scr_deko_step);
    frame.line(4);
    deko_cabin::DrawKept(frame, self, Builtin(self, b_image_index).get());
    frame.line(5);
    frame.call(fn_scrScanStep);
    if (Var(self, v_hp).get() > CValue(0)) frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_deko_cabinNew", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_cabinNew", EVENT_DRAW, 0, &Draw);

}  // namespace
