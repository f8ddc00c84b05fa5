// oPlayer: one connected client's player on the host: its key slots as the
// client sent them, its name, and the overlay frame of each held key.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oPlayer_Create_0, self, other);
    frame.line(1);
    // Speed 0 stops the sub-image from advancing by itself.
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_PlayerName) = "";
    // Set before the loop below, which takes its bound from it. The value matches
    // online::kRecordSlots, the number of key slots oServer's Step reads from each player's array.
    Global(gv_allKeys) = 11;
    frame.line(5);
    for (int32_t i = 0; CValue(i) < Global(gv_allKeys).get(); ++i) Var(self, v_keys)[i] = CValue(false);
    Var(self, v_iMsgs) = 0;
    frame.line(7);
    // oServer's Step adds this total to gv_BaddieCount for the record count at the head of the
    // world frame, so Create and Destroy must stay balanced.
    Global(gv_PlayerTotal) += 1;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oPlayer_Destroy_0, self, other);
    frame.line(1);
    Global(gv_PlayerTotal) -= 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_oPlayer_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    // The slot number doubles as the sub-image number: with keys[3] above 0, sub-image 3 is drawn
    // over the player. Slot 0 is skipped, so it never adds an overlay.
    for (int32_t i = 1; CValue(i) < Global(gv_allKeys).get(); ++i) {
        if (Var(self, v_keys).get()[i] > CValue(0))
            frame.call(fn_draw_sprite, sprite, i, Builtin(self, b_x).get(), Builtin(self, b_y).get());
    }
}

GameEvent g_create("oPlayer", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("oPlayer", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("oPlayer", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
