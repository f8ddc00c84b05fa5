// o_stage_vitrine: a display case. It stands closed until a trigger makes it
// fade: the blueprint it held is gone, the room's guard objects (gate keys,
// or object 807 in the Ice Cliff) are gone, or, in the Clone Labs, the player
// walks up to the burst pistol it shows, which goes into weapon slot A (or
// the bag) with a pop-up and the shooting dialogue. Once faded, a case with
// a set unlock flag removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"
#include "game/inventory/item_cells.h"

namespace {

constexpr int32_t kBurstPistol = 61;
constexpr int32_t kWeaponA = 8;
constexpr double kLastFrame = 9;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vitrine_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_fadeOut) = 0;
    Var(self, v_soundOne) = 0;
    Var(self, v_once) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_checkArtifact) = 0;
}

// The burst pistol into weapon slot A when it is empty, else into the bag; a
// full bag leaves it lying at the case instead of losing it.
void HandOverPistol(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue quality = CValue(1) + Global(gv_hardmode).get();
    if (Item_Cell(Global(gv_invdata).get(), kWeaponA, 2) != CValue(0)) {
        if (!frame.call(fn_scr_inv_add, kBurstPistol, quality).truth())
            frame.call(fn_scrItemCreate, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kBurstPistol, quality, 0);
    } else {
        Item_SetCell(v_invdata, kWeaponA, 2, kBurstPistol);
        Item_SetCell(v_invdata, kWeaponA, 3, 1);
        Item_SetCell(v_invdata, kWeaponA, 4, quality);
    }
    Global(gv_firemode) = 1;
    frame.call(fn_scr_popup, "BURST PISTOL FOUND!", 16777215);
    if (frame.call(fn_scrInstanceExists, obj::o_control).truth())
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_showShoot) = 380;
    frame.call(fn_scr_dialog, frame.call(fn_scr_text, 256), 0);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vitrine_Step_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    const bool onBlueprint = frame.call(fn_place_meeting, x, y, obj::objItemArtifact).truth();
    if (Var(self, v_checkArtifact).get() == CValue(0) && onBlueprint) {
        Var(self, v_checkArtifact) = 1;
    } else if (Var(self, v_checkArtifact).get() == CValue(1) && !onBlueprint) {
        Var(self, v_fadeOut) = 1;
        Var(self, v_checkArtifact) = 2;
    }
    frame.line(2);
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_stone) && !frame.call(fn_scrInstanceExists, obj::gate_key).truth())
        Var(self, v_fadeOut) = 1;
    if (room == CValue(rm::rm_stage_giant) && !frame.call(fn_scrInstanceExists, obj::display_case_guard).truth())
        Var(self, v_fadeOut) = 1;
    if ((room == CValue(rm::rm_stage_ionByronTrap) || room == CValue(rm::rm_stage_emperor) ||
         room == CValue(rm::rm_stage_ionIcity)) &&
        !frame.call(fn_scrInstanceExists, obj::gate_key).truth())
        Var(self, v_fadeOut) = 1;
    frame.line(3);
    if (room == CValue(rm::rm_stage_ionStart) && Global(gv_playerx).get() > x - CValue(8) &&
        Global(gv_loading).get() == CValue(0) && Global(gv_dialog).get() == CValue("") &&
        Var(self, v_once).get() == CValue(0)) {
        if (!(frame.call(fn_scr_inv_get_itemslot, kBurstPistol) > CValue(0))) HandOverPistol(frame, self);
        Var(self, v_fadeOut) = 1;
        if (Var(self, v_unlockid).get() != CValue(0))
            frame.call(fn_scrSetUnlock, Global(gv_stage_id).get(), Var(self, v_unlockid).get(), 1);
        Var(self, v_once) = 1;
    }
    frame.line(4);
    if (Var(self, v_fadeOut).get() == CValue(1)) {
        if (Var(self, v_soundOne).get() == CValue(0)) {
            frame.call(fn_scr_sfx, 54);
            Var(self, v_soundOne) = 1;
        }
        if (Builtin(self, b_image_index).get() < CValue(kLastFrame)) {
            Builtin(self, b_image_speed) = 1;
        } else {
            Builtin(self, b_image_index) = kLastFrame;
            Builtin(self, b_image_speed) = 0;
            Var(self, v_fadeOut) = 0;
        }
    } else if (Var(self, v_unlockid).get() > CValue(0) &&
               frame.call(fn_scrGetUnlock, Global(gv_stage_id).get(), Var(self, v_unlockid).get()) > CValue(0)) {
        frame.call(fn_instance_destroy);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vitrine_Draw_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionStart) && Var(self, v_fadeOut).get() == CValue(0))
        frame.call(fn_draw_sprite, spr::item_icons, kBurstPistol, Builtin(self, b_x).get(), Builtin(self, b_y).get());
    frame.line(2);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_stage_vitrine", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_vitrine", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_stage_vitrine", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
