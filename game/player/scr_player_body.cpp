// scr_player_body: keeps the player's upper body (mytop) alive and poses it: the sprite from
// the aim and movement inputs, its frame speed, its place 14 px above the player, its facing,
// and the player's hit and spawn values for its flashes; keeps global.backView.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// Runs on the player and steers a separate upper-body instance held in mytop. If that instance is
// missing, the call creates it and ends, so posing starts with the next call. Otherwise it derives
// backView from the current pose, chooses a new sprite from the inputs, and copies place, facing,
// hit and spawn to the body, whose Draw reads them from itself.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_body, self, other, argc, args);
    frame.line(1);
    const CValue side = Builtin(self, b_hspeed).get() == CValue(0) ? CValue(spr::spr_835) : CValue(spr::spr_339);
    frame.line(3);
    // Either no body at all or a mytop that names a dead instance leads to a new one.
    if (!frame.call(fn_scrInstanceExists, obj::o_player_top).truth() ||
        !frame.call(fn_scrInstanceExists, Var(self, v_mytop).get()).truth()) {
        Var(self, v_mytop) =
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 540, obj::o_player_top);
        // The helmet is drawn only at backView 0, so a 1 left by a former climbing body would hide
        // it on the new one.
        Global(gv_backView) = 0;
        return frame.ret();
    }
    const CValue top = Var(self, v_mytop).get();
    frame.line(9);
    CValue topSprite;
    for (ZMObjectBase* t : frame.with(top)) topSprite = Builtin(t, b_sprite_index).get();
    // Read before the new sprite is chosen below, so backView trails a change of pose by one call.
    Global(gv_backView) = topSprite == CValue(spr::player_climbing) ? 1 : 0;

    frame.line(11);
    const CValue using_ = Global(gv_terminal).get() + Global(gv_player_usable).get();
    // Only the choice of pose depends on this test. When it fails, the body keeps its sprite,
    // while place, facing and flash values are still updated below.
    if (!(Global(gv_dialog).get() != CValue("") && using_ > CValue(0))) {
        frame.line(12);
        for (ZMObjectBase* t : frame.with(top)) Builtin(t, b_image_speed) = 0.1;
        const CValue look = frame.call(fn_scr_get_look);
        // Moving up or down aims the body only without look input, so the look controls win over
        // the movement ones.
        const bool upAim = look == CValue(0) && Var(self, v_pmov_up).get() > CValue(0);
        const bool downAim = look == CValue(0) && Var(self, v_pmov_down).get() > CValue(0);
        frame.line(16);
        // Holding up at a terminal or a usable object shows the climbing sprite, which serves as
        // the back view here too.
        bool back = using_ > CValue(0) && Global(gv_move_up).get() > CValue(0);
        frame.line(18);
        const CValue firing = Global(gv_move_fire).get() + Global(gv_player_fire).get() + Var(self, v_fire).get();
        bool idle = false;
        // With control_input 2 or console 1, look input alone already ends idling; otherwise only
        // firing does. The look values are read directly here, so player_move has no say, unlike
        // in scr_get_look.
        if (Global(gv_control_input).get() == CValue(2) || Global(gv_console).get() == CValue(1)) {
            idle = Global(gv_look_up).get() + Global(gv_look_down).get() + Global(gv_look_left).get() +
                               Global(gv_look_right).get() ==
                           CValue(0) &&
                   firing == CValue(0);
        } else {
            idle = firing == CValue(0);
        }
        frame.line(24);
        // A climber shows the back view only while idle; aiming or firing turns the body to one of
        // the poses below.
        if (Var(self, v_climb).get() > CValue(0) && idle) back = true;
        frame.line(26);
        CValue sprite = side;
        // The order sets the priority: back view, look up, sideways, look down. Moving left while
        // looking down therefore gives the side pose, and moving left while looking up gives the
        // look-up pose.
        if (back) {
            sprite = spr::player_climbing;
        } else if (Var(self, v_pmov_lookup).get() + CValue(upAim ? 1 : 0) > CValue(0)) {
            sprite = spr::player_look_up;
        } else if (Var(self, v_pmov_left).get() + Var(self, v_pmov_lookleft).get() > CValue(0) ||
                   Var(self, v_pmov_right).get() + Var(self, v_pmov_lookright).get() > CValue(0)) {
            sprite = side;
        } else if (Var(self, v_pmov_lookdown).get() + CValue(downAim ? 1 : 0) > CValue(0)) {
            sprite = spr::player_look_down;
        }
        for (ZMObjectBase* t : frame.with(top)) Builtin(t, b_sprite_index) = sprite;
    }

    frame.line(38);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue lookRight = Var(self, v_pmov_lookright).get();
    const CValue lookLeft = Var(self, v_pmov_lookleft).get();
    const CValue right = Var(self, v_pmov_right).get();
    const CValue left = Var(self, v_pmov_left).get();
    const CValue hit = Var(self, v_hit).get();
    const CValue spawn = Var(self, v_spawn).get();
    for (ZMObjectBase* t : frame.with(top)) {
        Builtin(t, b_x) = x;
        Builtin(t, b_y) = y - CValue(14);
        frame.line(41);
        // Look input settles the facing alone: running right while looking left gives xscale -1,
        // and this branch leaves look_dir unchanged. If both directions are held, left is written
        // last and wins, here and in the movement branch. Without any input the last facing stays.
        if (lookRight + lookLeft > CValue(0)) {
            if (lookRight > CValue(0)) Builtin(t, b_image_xscale) = 1;
            if (lookLeft > CValue(0)) Builtin(t, b_image_xscale) = -1;
        } else {
            if (right > CValue(0)) {
                Builtin(t, b_image_xscale) = 1;
                Global(gv_look_dir) = 1;
            }
            if (left > CValue(0)) {
                Builtin(t, b_image_xscale) = -1;
                Global(gv_look_dir) = -1;
            }
        }
        frame.line(54);
        // The body's Draw tests its own hit and spawn, so the player's flashes would not show
        // without this copy.
        Var(t, v_hit) = hit;
        Var(t, v_spawn) = spawn;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_body, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_body) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_body", &Script);
GameGlobalScript g_file("scr_player_body", 10, &FileInit);

}  // namespace
