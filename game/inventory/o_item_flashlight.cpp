// o_item_flashlight: the automatic flashlight lying in a stage under a cone
// of white light. Touching it sets the flashlight flag and tells the player;
// an owned flashlight removes itself when created. The engine draws its
// sprite.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/equipment_pickup.h"
#include "game/inventory/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_flashlight_Create_0, self, other);
    frame.line(1);
    Var(self, v_mylight) = -1;
    frame.line(2);
    if (Global(gv_player_light).get() > CValue(0))
        frame.call(fn_scr_destroy);
    else
        Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light_beam, Builtin(self, b_x).get(),
                                          Builtin(self, b_y).get(), 1, 1, Equipment_kWhite, 0, 0.5, 0.5, 0.5, 90);
}

void Touch(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_flashlight_Collision_o_player_parent, self, other);
    frame.line(1);
    if (Global(gv_player_light).get() == CValue(0)) Global(gv_player_light) = 1;
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.line(2);
    frame.call(fn_scr_fx_pixup);
    frame.call(fn_scr_sfx, 36);
    Var(self, v_mytexx) = frame.call(fn_scr_text, 149);
    frame.call(fn_scr_popup, Var(self, v_mytexx).get(), Equipment_kSilver);
    frame.call(fn_scr_destroy);
}

GameEvent g_create("o_item_flashlight", EVENT_CREATE, 0, &Create);
GameEvent g_touch("o_item_flashlight", EVENT_COLLISION, obj::o_player_parent, &Touch);

}  // namespace
