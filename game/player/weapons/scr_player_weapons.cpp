// scr_player_weapons(): keeps the player (self) armed: works out the up and down
// holds and the holster, creates the gun when the player has none (removing the
// melee weapon), and otherwise shows or hides the gun, turns sideways movement
// with up or down into a diagonal aim, and places and turns the gun along the
// free-aim angle or held up, down or level at the player.
#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Works in two stages: the input is first reduced to the two holds and the holster flag, then the
// handle in v_mygun decides between updating the gun and creating one. An update copies the
// player's state to the gun, settles the aim, and then picks one of three poses: free aim, held up
// or down, or level. Creation stores the new handle, so a later call finds the gun and poses it.
// The value 990 in gv_aimDir stands for no free aim.
constexpr double kNoAim = 990;
constexpr double kPivotY = -18;
constexpr double kReach = 8;
// Both holds are subtracted from the player's y, so a gun held down still sits 8 pixels above that
// point, against 28 when held up.
constexpr double kUpHold = 28;
constexpr double kDownHold = 8;
constexpr double kLevelReach = 8;
constexpr int32_t kGunDepth = 538;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_weapons, self, other, argc, args);
    auto mine = [&](const GameVariable& v) { return Var(self, v).get(); };
    frame.line(1);
    const CValue look = frame.call(fn_scr_get_look);
    CValue upHold = 0, downHold = 0;
    const CValue facing = Global(gv_look_dir).get();
    frame.line(4);
    if (Global(gv_player_move).get() > CValue(0) || Global(gv_dialog).get() != CValue("")) {
        if (look == CValue(0) && mine(v_pmov_down) > CValue(0)) downHold = 1;
        if (look == CValue(0) && mine(v_pmov_up) > CValue(0)) upHold = 1;
    }
    frame.line(8);
    // While gv_edit is not 0 and the first test fails, neither branch runs and the holster keeps
    // its last value.
    if (Global(gv_terminal).get() == CValue(1) && Global(gv_move_up).get() > CValue(0)) {
        Var(self, v_holster) = 1;
    } else if (Global(gv_edit).get() == CValue(0)) {
        Var(self, v_holster) = 0;
    }
    frame.line(13);
    if (!(Global(gv_allNew).get() > CValue(0)) && !(Global(gv_firemode).get() > CValue(0))) return frame.ret();

    const CValue gunHandle = mine(v_mygun);
    if (frame.call(fn_scrInstanceExists, gunHandle).truth() && gunHandle > CValue(0)) {
        ZMObjectBase* gun = Instance_Find(gunHandle.toInt());
        // Returning here, rather than going on to the creation code, avoids making a second gun
        // while the handle still counts as existing.
        if (gun == nullptr) return frame.ret();
        frame.line(16);
        Var(gun, v_holster) = mine(v_holster);
        Var(gun, v_climb) = mine(v_climb);
        // A holstered gun is hidden but not moved; it is placed again on the first call after the
        // holster clears.
        if (mine(v_holster) == CValue(1)) {
            Builtin(gun, b_image_alpha) = 0;
            return frame.ret();
        }
        Builtin(gun, b_image_alpha) = 1;
        bool freeAim = Global(gv_aimDir).get() != CValue(kNoAim);
        frame.line(24);
        if (mine(v_pmov_left) + mine(v_pmov_right) > CValue(0) &&
            mine(v_pmov_lookdown) + mine(v_pmov_lookup) + mine(v_pmov_lookleft) + mine(v_pmov_lookright) ==
                CValue(0) &&
            !freeAim) {
            // Facing 1 gives 45 for up and 315 for down, any other facing 135 and 225. With both
            // held, down is written last and wins. The angle stays in the global, and this
            // function does not put 990 back; while another value is there, freeAim is true and
            // this block is skipped.
            if (mine(v_pmov_up) > CValue(0)) Global(gv_aimDir) = facing == CValue(1) ? 45 : 135;
            if (mine(v_pmov_down) > CValue(0)) Global(gv_aimDir) = facing == CValue(1) ? 315 : 225;
        }
        frame.line(30);
        // Read after the block above, so a diagonal chosen there already turns the gun in this
        // call.
        const CValue aim = Global(gv_aimDir).get();
        const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
        if (aim != CValue(kNoAim) && Global(gv_firemode).get() + Global(gv_allNew).get() >= CValue(1)) {
            frame.line(32);
            // Turning the gun past vertical would leave it upside down, so it is mirrored strictly
            // between 90 and 270: 135 gives -1, while 45, 90 and 315 give 1. At aim 90 the gun
            // sits at y - 26, the pivot's 18 plus a reach of 8.
            Builtin(gun, b_image_yscale) = aim > CValue(90) && aim < CValue(270) ? -1 : 1;
            Builtin(gun, b_image_xscale) = 1;
            Builtin(gun, b_image_angle) = aim;
            Builtin(gun, b_x) = x + CValue(0) + frame.call(fn_lengthdir_x, kReach, aim);
            Builtin(gun, b_y) = y + CValue(kPivotY) + frame.call(fn_lengthdir_y, kReach, aim);
        } else {
            frame.line(38);
            // With diagonal aim on, moving sideways without looking up or down cancels a plain up
            // or down hold, and the gun stays level.
            const bool sideways = Global(gv_diagonalAim).get() > CValue(0) && mine(v_pmov_lookup) == CValue(0) &&
                                  mine(v_pmov_lookdown) == CValue(0) &&
                                  mine(v_pmov_left) + mine(v_pmov_right) > CValue(0);
            if (mine(v_pmov_lookup) + mine(v_pmov_lookdown) + upHold + downHold != CValue(0) && !sideways) {
                frame.line(42);
                // Up wins when up and down are held together.
                const bool up = mine(v_pmov_lookup) + upHold > CValue(0);
                Builtin(gun, b_x) = x;
                Builtin(gun, b_y) = y - CValue(up ? kUpHold : kDownHold);
                Builtin(gun, b_image_xscale) = 1;
                if (Global(gv_html).get() == CValue(0) && Builtin(self, b_image_xscale).get() == CValue(-1))
                    Builtin(gun, b_image_angle) = up ? 270 : 90;
            } else {
                frame.line(50);
                Builtin(gun, b_image_xscale) = facing;
                // Uses the scale set just above, so that line must come first: facing -1 with
                // v_sprinting at 1 puts the gun at x - 9.
                Builtin(gun, b_x) = x + (CValue(kLevelReach) + mine(v_sprinting)) * Builtin(gun, b_image_xscale).get();
                Builtin(gun, b_y) = y + CValue(kPivotY);
                Builtin(gun, b_image_angle) = 0;
            }
            // Undoes the mirroring that an earlier free aim to the left may have left on the gun.
            Builtin(gun, b_image_yscale) = 1;
        }
        return frame.ret();
    }

    frame.line(58);
    if (frame.call(fn_instance_exists, obj::o_weapon_melee).truth()) frame.call(fn_instance_destroy, obj::o_weapon_melee);
    Var(self, v_mywea) = -1;
    frame.line(61);
    // Only the start position and, without free aim, the facing are set here; holster, visibility
    // and pose wait for the next call.
    const CValue gun = frame.call(fn_scr_create_depth, Global(gv_playerx).get(),
                                  Global(gv_playery).get() + CValue(kPivotY), kGunDepth, obj::o_weapon_gun);
    Var(self, v_mygun) = gun;
    if (ZMObjectBase* created = Instance_Find(gun.toInt())) {
        frame.line(63);
        Var(created, v_pId) = mine(v_pId);
        if (Global(gv_aimDir).get() == CValue(kNoAim)) Builtin(created, b_image_xscale) = facing;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_weapons, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_weapons) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_weapons", &Script);
GameGlobalScript g_file("scr_player_weapons", 10, &FileInit);

}  // namespace
