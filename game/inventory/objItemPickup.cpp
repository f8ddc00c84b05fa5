// objItemPickup: the charger weapon (the Re-Loader, item 63) lying in a stage.
// It can be taken once its stage's unlock flag `unlockid` is set, and only
// while the bag has a free row: it goes straight into the second weapon slot
// (selected, at quality 0) when that is empty, else into the bag at quality
// 1; it installs the cryo module and sets the unlock flag `unlockid2`. With
// no free row it stays, with "Inventory full!" on every touching step.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

constexpr int32_t kReLoader = 63;
constexpr int32_t kWeaponB = 9;
constexpr double kOrange = 4235519;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objItemPickup_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_unlockid2) = 2;
    Var(self, v_pickUp) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objItemPickup_Step_0, self, other);
    const int32_t stage = Global(gv_stage_id).get().toInt();
    frame.line(1);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid > CValue(0) && Item_Cell(Global(gv_stage_unlock).get(), stage, unlockid.toInt()) > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        Var(self, v_pickUp) = 1;
    frame.line(2);
    if (!(Var(self, v_pickUp).get() > CValue(0))) return;
    if (!(frame.call(fn_scr_inv_freeslots) > CValue(0))) {
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 3), kOrange);
        Var(self, v_pickUp) = 0;
        return;
    }
    frame.line(3);
    frame.call(fn_scr_sfx, 35);
    if (Item_Cell(Global(gv_invdata).get(), kWeaponB, 2) != CValue(0)) {
        frame.call(fn_scr_inv_add, kReLoader, 1);
    } else {
        Item_SetCell(v_invdata, kWeaponB, 2, kReLoader);
        Item_SetCell(v_invdata, kWeaponB, 3, 1);
        Item_SetCell(v_invdata, kWeaponB, 4, 0);
        Global(gv_firemode) = 2;
        Global(gv_highlight) = kReLoader;
    }
    frame.line(4);
    Global(gv_player_cryo) = 1;
    Var(self, v_pickUp) = 1;
    const CValue unlockid2 = Var(self, v_unlockid2).get();
    if (unlockid2 > CValue(0)) Item_SetCell(v_stage_unlock, stage, unlockid2.toInt());
    frame.call(fn_instance_destroy);
}

GameEvent g_create("objItemPickup", EVENT_CREATE, 0, &Create);
GameEvent g_step("objItemPickup", EVENT_STEP, 0, &Step);

}  // namespace
