// scr_define_corners(): the caster's outline from the bounding box of its
// unscaled, unturned mask, then placed with its own scale and angle.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Measures the caller's bounding box while its scale and angle are neutral, stores the four box
// corners as local offsets, then restores the transform and computes the room positions from it.
// The neutral step matters because scr_update_corners applies scale and angle itself; a box
// measured already scaled would be scaled twice.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_define_corners, self, other, argc, args);
    frame.line(1);
    const CValue angle = Builtin(self, b_image_angle).get();
    const CValue xscale = Builtin(self, b_image_xscale).get();
    const CValue yscale = Builtin(self, b_image_yscale).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(2);
    Builtin(self, b_image_angle) = 0;
    Builtin(self, b_image_xscale) = 1;
    Builtin(self, b_image_yscale) = 1;
    frame.line(3);
    // Offsets are relative to the instance's position: with x = 100 and a box from 84 to 116, left
    // is -16 and right is 16.
    const CValue left = Builtin(self, b_bbox_left).get() - x;
    const CValue top = Builtin(self, b_bbox_top).get() - y;
    const CValue right = Builtin(self, b_bbox_right).get() - x;
    const CValue bottom = Builtin(self, b_bbox_bottom).get() - y;
    // Corners run clockwise on the screen from the top left. This call also places the outline,
    // but with the neutral transform, so those positions are provisional.
    frame.call(fn_uls_collider_define_shape_custom, left, top, right, top, right, bottom, left, bottom);
    frame.line(4);
    Builtin(self, b_image_angle) = angle;
    Builtin(self, b_image_xscale) = xscale;
    Builtin(self, b_image_yscale) = yscale;
    Builtin(self, b_x) = x;
    Builtin(self, b_y) = y;
    frame.line(5);
    // Must follow the restore: with x = 100, scale 2 and angle 0, the offset -16 now lands at 68
    // instead of 84.
    frame.call(fn_scr_update_corners);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_define_corners, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_define_corners) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_define_corners", &Script);
GameGlobalScript g_file("scr_define_corners", 10, &FileInit);

}  // namespace
