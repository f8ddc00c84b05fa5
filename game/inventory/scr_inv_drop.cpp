// scr_inv_drop(item, quality): puts an item on the floor beside the player,
// 16 px above the player's position: on the player's spot when no dropped item
// lies there, else on the nearest free spot 12, 24, 36 or 48 px to the right
// or left (right first) clear of items and solid blocks, else on the player's
// spot after all. Plays the drop sound.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr double kSpacing = 12;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_drop, self, other, argc, args);
    const CValue& item = frame.arg(0);
    const CValue& quality = frame.arg(1);
    frame.line(1);
    if (!(item > CValue(0))) return frame.ret();
    frame.line(2);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get() - CValue(16);
    frame.line(3);
    CValue x = px;
    if (frame.call(fn_place_meeting, px, py, obj::o_item).truth()) {
        for (int32_t step = 1; step <= 4; ++step) {
            bool placed = false;
            for (double side : {1.0, -1.0}) {
                const CValue c = px + CValue(side * kSpacing * step);
                if (!frame.call(fn_place_meeting, c, py, obj::o_item).truth() &&
                    !frame.call(fn_place_meeting, c, py, obj::solid_ground).truth()) {
                    x = c;
                    placed = true;
                    break;
                }
            }
            if (placed) break;
        }
    }
    frame.line(4);
    const CValue dropped = frame.call(fn_scr_create_depth, x, py, 450, obj::o_item);
    frame.line(5);
    for (ZMObjectBase* it : frame.with(dropped)) Var(it, v_moveOut) = 1;
    frame.line(6);
    frame.call(fn_scr_sfx, snd::item_drop);
    frame.line(7);
    for (ZMObjectBase* it : frame.with(dropped)) {
        Var(it, v_myid) = item;
        Var(it, v_myStrength) = quality;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_drop, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_drop) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_drop", &Script);
GameGlobalScript g_file("scr_inv_drop", 10, &FileInit);

}  // namespace
