// objStageStoreDude: the store keeper beside a store terminal. The first
// player attack that touches it kills it: an explosion, a dropped item 46, two
// karma lost and, when it has an unlock id, its death recorded in the stage's
// unlock flags, after which it shows its dead sprite. A keeper without an
// unlock id never stays dead and pays out on every hit.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

// A killed keeper drops a Painkiller (item 46) under loot id 3.
constexpr int32_t kDropItem = 46;
constexpr int32_t kDropLid = 3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageStoreDude_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_unlockid) = 0;
    frame.call(fn_scrScanInit);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageStoreDude_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.call(fn_scrImageSpeed, 1);
    frame.line(2);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    const CValue unlockid = Var(self, v_unlockid).get();
    if (Item_Cell(Global(gv_stage_unlock).get(), stage, unlockid.toInt()) != CValue(0)) {
        if (Builtin(self, b_sprite_index).get() != CValue(spr::store_keeper_dead)) Builtin(self, b_sprite_index) = spr::store_keeper_dead;
        return;
    }
    frame.line(3);
    if (Builtin(self, b_sprite_index).get() != CValue(spr::store_keeper)) Builtin(self, b_sprite_index) = spr::store_keeper;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) return;
    frame.line(4);
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    if (unlockid != CValue(0) && Item_Cell(Global(gv_stage_unlock).get(), stage, unlockid.toInt()) == CValue(0))
        Item_SetCell(v_stage_unlock, stage, unlockid.toInt());
    frame.call(fn_scrItemCreate, x, y, kDropItem, 0, kDropLid);
    frame.call(fn_scrKarma, -2);
}

GameEvent g_create("objStageStoreDude", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objStageStoreDude", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
