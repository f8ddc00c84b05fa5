// scrMapDrawObjectSprite(x, y, object, sprite, frame, halfW, halfH, corX,
// corY, range): the minimap icons of one object kind, run as the controller.
// With the inventory closed they show every second frame and only within
// range (512 px by default) of the player; the full view shows them all.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/world/folder_names.h"

namespace {

// Walks the instances of one object kind, converts their room positions to minimap cells, and
// draws an icon for those that pass the range and window tests. scrMapDraw calls it once per icon
// kind, passing the window centre on screen in x and y, and in corX and corY the map cell that
// lies there.
constexpr double kDefaultRange = 512;
constexpr double kCell = 16;
constexpr int kLaserFrame = 17;
constexpr int kLaserTurnedFrame = 9;

RValue ScrMapDrawObjectSprite(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrMapDrawObjectSprite, self, other, argc, args);
    const CValue x = frame.arg(0), y = frame.arg(1), object = frame.arg(2), sprite = frame.arg(3);
    const CValue iconFrame = frame.arg(4), halfW = frame.arg(5), halfH = frame.arg(6);
    const CValue corX = frame.arg(7), corY = frame.arg(8);
    CValue range = frame.arg(9);
    frame.line(1);
    const bool inventoryOpen = Global(gv_inventory).get() > CValue(0);
    if (Var(self, v_twoStep).get() == CValue(0) && !inventoryOpen) return frame.ret();
    frame.line(2);
    if (!frame.call(fn_scrInstanceExists, object).truth()) return frame.ret();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue rw = Builtin(self, b_room_width).get() / CValue(kCell);
    const CValue rh = Builtin(self, b_room_height).get() / CValue(kCell);
    // The same test as in scrMapDraw, where either half extent being nonzero selects the HUD
    // window. It only chooses the placement below; the range filter depends on the inventory
    // instead, so a full view with the inventory closed still filters.
    const bool fullView = halfW == CValue(0) && halfH == CValue(0);
    // A range of 0 means the default, not no icons. A negative range stays as it is and switches
    // the distance test off.
    if (!inventoryOpen && range == CValue(0)) range = kDefaultRange;
    for (ZMObjectBase* instance : frame.with(object)) {
        if (!inventoryOpen && range > CValue(0) && frame.call(fn_distance_to_point, px, py) >= range) continue;
        CValue drawn = iconFrame;
        // Frame 17 is also passed for other kinds, so the object index is checked before the icon
        // is swapped. Only a laser_active standing at exactly 90 or 270 degrees gets frame 9.
        if (iconFrame == CValue(kLaserFrame) && Builtin(instance, b_object_index).get() == CValue(obj::laser_active)) {
            const CValue angle = Builtin(instance, b_image_angle).get();
            if (angle == CValue(90) || angle == CValue(270)) drawn = kLaserTurnedFrame;
        }
        const CValue ix = Builtin(instance, b_x).get() / CValue(kCell);
        const CValue iy = Builtin(instance, b_y).get() / CValue(kCell);
        // Both ends are strict, so an instance exactly on the room's edge, such as x 0, gets no
        // icon.
        if (!(ix > CValue(0) && ix < rw && iy > CValue(0) && iy < rh)) continue;
        if (fullView) {
            // Here x is the middle of the map, so half the room is taken off first: in a room 640
            // px wide (40 cells), an instance at 320 px has ix 20 and lands exactly on x.
            frame.call(fn_draw_sprite, sprite, drawn, x - rw / CValue(2) + ix, y - rh / CValue(2) + iy);
        } else if (ix > corX - halfW && ix < corX + halfW && iy > corY - halfH && iy < corY + halfH) {
            // The offset from the centre cell is carried over to the screen: with corX 30 and
            // halfW 10, an instance at cell 35 is drawn at x + 5, while one at cell 40 is already
            // outside.
            frame.call(fn_draw_sprite, sprite, drawn, x + ix - corX, y + iy - corY);
        }
    }
    return frame.ret();
}

GameScript g_script("scrMapDrawObjectSprite", &ScrMapDrawObjectSprite);

}  // namespace
