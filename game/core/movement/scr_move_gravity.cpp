// scr_move_gravity: decides each step whether the instance stands (speed and
// gravity 0) or falls under the game's gravity (a fifth of it in water and
// for the falling stone). It looks one step ahead: the instance has landed
// when ground lies on the line along its sprite's bottom moved by vspeed.
// The engine's motion pass does the moving.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_move_gravity, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue vspeed = Builtin(self, b_vspeed).get();
    frame.line(1);
    CValue landed = 0;
    frame.line(2);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (sprite != spr::rotaboss && sprite != spr::spr_770 && sprite != spr::rotaboss_shield) {
        frame.line(3);
        const CValue h = Builtin(self, b_sprite_height).get() - Builtin(self, b_sprite_yoffset).get();
        const CValue w = Builtin(self, b_sprite_width).get() * 0.5 - 1;
        const CValue bottom = y + h + vspeed;
        const CValue left = x - w;
        const CValue right = x + w;
        frame.line(6);
        const CValue hit = frame.call(fn_collision_line, left, bottom, right, bottom, obj::solid_ground, false, true);
        if (hit != -4) {
            landed = 1;
        } else {
            frame.line(8);
            if (frame.call(fn_collision_line, left, bottom, right, bottom, obj::second_ground, false, true) != -4)
                landed = 1;
        }
    }
    frame.line(11);
    const CValue room = Builtin(self, b_room).get();
    if ((room == rm::rm_stage_roboss || room == rm::rm_stage_road ||
         room == rm::rm_stage_techroad) &&
        frame.call(fn_place_meeting, x, y, obj::enemy_rail).truth())
        landed = 1;
    frame.line(14);
    const CValue objectIndex = Builtin(self, b_object_index).get();
    if (landed + Global(gv_stop).get() > 0 || Global(gv_dialog) != "") {
        frame.line(15);
        if (objectIndex == obj::solid_ground && vspeed > 1) frame.call(fn_scr_sfx, snd::snd_70);
        frame.line(16);
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_gravity) = 0;
    } else {
        frame.line(19);
        if (frame.call(fn_place_meeting, x, y + 1 + vspeed, obj::o_water).truth() ||
            objectIndex == obj::o_stage_stone)
            Builtin(self, b_gravity) = Global(gv_grav).get() * 0.2;
        else
            Builtin(self, b_gravity) = Global(gv_grav).get();
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_move_gravity, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_move_gravity) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_move_gravity", &Script);
GameGlobalScript g_file("scr_move_gravity", 10, &FileInit);

}  // namespace
