// scr_player_init: sets a new player instance up: its whole per-player state, the camera
// on the player, health and oxygen for the stage, lights, companions, the top and front
// parts, and the set-up of the input snapshot, health bar, swap, contact flags and freeze.
#include <cstddef>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"
#include "game/player/player_state_arrays.h"

namespace {

// Defenders a save may ask for are limited to what crafting can make.
constexpr int kDefendersMax = 3;

// An instance variable and the number it starts with.
struct StartValue {
    // The row holds the variable itself, so one loop can fill different variables. The value is a
    // plain number; whatever depends on the instance, such as its position or the room speed, is
    // assigned in Script between the tables.
    GameVariable slot;
    double value;
};

// The array's length is deduced from the argument, so a new row needs no count changed elsewhere.
// Rows apply from top to bottom, and a later table overwrites a name set by an earlier one.
template <size_t N>
void Assign(ZMObjectBase* self, StartValue (&values)[N]) {
    for (StartValue& v : values) Var(self, v.slot) = v.value;
}

// Starting values, in the order the set-up assigns them.
StartValue kStart1[] = {
    {GameVariable("aimDirRaw"), 990},
    {GameVariable("clientId"), 0},
    {GameVariable("djump"), 0},
    {GameVariable("flashPsi"), 0},
    {GameVariable("editSelect"), 1},
    {GameVariable("jetpackBoost"), 0},
    {GameVariable("steilDruf"), 0},
    {GameVariable("catapultCd"), 0},
    {GameVariable("dashRight"), 0},
    {GameVariable("dashLeft"), 0},
    {GameVariable("dashReset"), 1},
    {GameVariable("dashRelease"), 0},
    {GameVariable("dashCosts"), 80},
    {GameVariable("myDash"), 0},
    {GameVariable("oninc"), 0},
    {GameVariable("qAnim"), 0},
    {GameVariable("swingSet"), 0},
    {GameVariable("slowDown"), 0},
    {GameVariable("footFx"), 0},
    {GameVariable("footFx1"), 0},
    {GameVariable("footFx2"), 0},
    {GameVariable("iDied"), 0},
    {GameVariable("elektroShock"), 0},
    {GameVariable("autoAimReset"), 0},
    {GameVariable("lineCol"), -1},
    {GameVariable("lineX1"), 0},
    {GameVariable("lineY1"), 0},
    {GameVariable("lineX2"), 0},
    {GameVariable("lineY2"), 0},
    {GameVariable("editorLerpX"), 0},
    {GameVariable("editorLerpY"), 0},
};

// Sprite ids stored as numbers. Some states share a picture: climbing and sliding use one, jumping
// and boosting another.
StartValue kStart2[] = {
    {GameVariable("vLegRun"), spr::player_legs_running},
    {GameVariable("vLegJump"), spr::player_legs_jumping},
    {GameVariable("vLegClimb"), spr::player_legs_climbing},
    {GameVariable("vLegSlide"), spr::player_legs_climbing},
    {GameVariable("vLegBoost"), spr::player_legs_jumping},
    {GameVariable("vLegStand"), spr::player_legs_standing},
    {GameVariable("vLegBack"), spr::player_legs_backwards},
    {GameVariable("vLegSwim"), spr::player_legs_swimming},
    {GameVariable("vLegBackSwim"), spr::player_legs_swimming_backwards},
    {GameVariable("vLegEdge"), spr::player_legs_edge},
    {GameVariable("vLegEdgeR"), spr::player_legs_edge_other},
};

// gravTilt at 0 means that no wait holds off the shield lift in scr_player_gravity, and fxAnim at
// 0 starts the poison and burn overlays at their first image.
StartValue kStart3[] = {
    {GameVariable("gravTilt"), 0},
    {GameVariable("fxAnim"), 0},
    {GameVariable("simi"), 0},
    {GameVariable("teleport_cd"), 60},
    {GameVariable("iMuzzle"), 0},
    {GameVariable("alphaMulti"), 1},
    {GameVariable("jumpFlash"), 0},
    {GameVariable("prevang"), 0},
    {GameVariable("hitSound"), 0},
    {GameVariable("desertwind"), 0},
    {GameVariable("lavaBoots"), 0},
    {GameVariable("lavaBootsMax"), 60},
    {GameVariable("posdis"), 0},
};

StartValue kStart4[] = {
    {GameVariable("plahomo"), 0},
    {GameVariable("catapult"), 0},
    {GameVariable("getmoved"), 0},
    {GameVariable("stucd"), 0},
    {GameVariable("slidex"), 0},
};

// hoverboard at 0 sends the draw script down its branch without a board from the first frame.
StartValue kStart5[] = {
    {GameVariable("moveVertSet"), 0},
    {GameVariable("onIce"), 0},
    {GameVariable("sprinting"), 0},
    {GameVariable("hoverboard"), 0},
    {GameVariable("chargesound"), 0},
    {GameVariable("exhaust"), 0},
    {GameVariable("firespeed"), 0},
    {GameVariable("kill"), 0},
    {GameVariable("hsp_reset"), 1},
    {GameVariable("waterfx"), 0},
    {GameVariable("waterfx2"), 0},
    {GameVariable("groundfx"), 0},
    {GameVariable("mypi"), 0},
    {GameVariable("preset"), 0},
};

StartValue kStart6[] = {
    {GameVariable("pvs"), 0},
    {GameVariable("phs"), 0},
    {GameVariable("pgr"), 0},
    {GameVariable("brea"), 1},
};

// imagi is the fractional frame counter of the legs and imagii its rounded copy, which is the one
// drawn. boardlight at 0 tells the draw script that there is no board light yet.
StartValue kStart7[] = {
    {GameVariable("imagi"), 0},
    {GameVariable("imagii"), 0},
    {GameVariable("boardlight"), 0},
    {GameVariable("imagcd"), 0},
    {GameVariable("feet_l"), 0},
    {GameVariable("feet_r"), 0},
    {GameVariable("shield"), 0},
    {GameVariable("stuck"), 0},
};

StartValue kStart8[] = {
    {GameVariable("remote"), 0},
};

// spawn at 1 makes the draw script show the spawn flash once. mytop is only a placeholder until
// the top part is created near the end of Script.
StartValue kStart9[] = {
    {GameVariable("mytop"), 0},
    {GameVariable("mywea"), -1},
    {GameVariable("mygun"), -1},
    {GameVariable("surf"), 0},
    {GameVariable("hit"), 0},
    {GameVariable("hsp"), 0},
    {GameVariable("spawn"), 1},
    {GameVariable("blocol"), 0},
    {GameVariable("blocol_cd"), 0},
    {GameVariable("climb"), 0},
    {GameVariable("blocol_do"), 0},
    {GameVariable("blocol_up"), 0},
    {GameVariable("blocol_le"), 0},
    {GameVariable("blocol_ri"), 0},
};

// mylight and myspot are cleared here, so this table must be applied before the lights are
// created, or their handles would be lost. offsety of -18 puts the player's light 18 px above the
// origin, and pulse with pulse_set at 0 starts its swell from the bottom.
StartValue kStart10[] = {
    {GameVariable("waterjump"), 0},
    {GameVariable("terminal"), 0},
    {GameVariable("inwater"), 0},
    {GameVariable("onwater"), 0},
    {GameVariable("holster"), 0},
    {GameVariable("lihi"), 0},
    {GameVariable("lihl"), 0},
    {GameVariable("lica"), 0},
    {GameVariable("moca"), 0},
    {GameVariable("spawn"), 1},
    {GameVariable("spawn_img"), 0},
    {GameVariable("spawn_max"), 28},
    {GameVariable("spawn_inc"), 1},
    {GameVariable("spawn_int"), 1},
    {GameVariable("offsety"), -18},
    {GameVariable("dir"), 0},
    {GameVariable("fire"), 0},
    {GameVariable("firecd"), 100},
    {GameVariable("ground"), 0},
    {GameVariable("ground_jump"), 0},
    {GameVariable("footstepcd"), 20},
    {GameVariable("onplatform"), 0},
    {GameVariable("climbing"), 0},
    {GameVariable("mylight"), 0},
    {GameVariable("myblock"), 0},
    {GameVariable("pmov_down_hold"), 0},
    {GameVariable("pmov_down_set"), 0},
    {GameVariable("myblo_x"), 0},
    {GameVariable("myblo_y"), 0},
    {GameVariable("myspot"), 0},
    {GameVariable("pulse"), 0},
    {GameVariable("pulse_set"), 0},
};

StartValue kStart11[] = {
    {GameVariable("waterBlock"), 0},
    {GameVariable("hp_setcd"), 0},
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_init, self, other, argc, args);
    // Runs before the global arrays are indexed further down, such as player_drone[1] and
    // drone_hp[1].
    Player_PadStateArrays();
    // Position and room speed are read once; the start positions, lights and companions below all
    // use these copies.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue speed = Builtin(self, b_room_speed).get();
    frame.line(1);
    frame.call(fn_scrWorldMapIn);
    frame.line(2);
    Assign(self, kStart1);
    frame.line(40);
    // This is the object, not the id of this instance.
    Global(gv_view_follow) = obj::o_player;
    frame.call(fn_scr_debug_message, "PLAYER INIT: VIEW FOLLOW SET TO PLAYER!");
    frame.line(42);
    Global(gv_canPlatform) = 1;
    // Alarms count in steps, and room_speed is the number of steps in a second, so these run out
    // after one, two and five seconds: 60, 120 and 300 steps at a speed of 60.
    Builtin(self, b_alarm, 1) = speed;
    Builtin(self, b_alarm, 2) = speed * CValue(2);
    Builtin(self, b_alarm, 5) = speed * CValue(5);
    frame.line(46);
    Assign(self, kStart2);
    // At this point djump still holds the 0 from kStart1; the value from skill 67 replaces it
    // further down.
    Var(self, v_djumpSet) = Var(self, v_djump).get();
    frame.call(fn_scrPlayerSpriteJump);
    frame.line(60);
    Global(gv_player_oxygen) = Global(gv_player_oxygen_max).get();
    // The instance keeps its own copy of the maximum. hp is filled from it later and hp_set from
    // hp, so these three assignments must stay in this order.
    Var(self, v_hpmax) = Global(gv_player_hpmax).get();
    frame.line(62);
    // With hot at 0 the health is carried over and only raised to the minimum: with a minimum of
    // 20, 5 becomes 20 and 50 stays. Any other value fills it to the maximum and clears hot, so
    // the refill happens once.
    if (Global(gv_hot).get() == CValue(0)) {
        if (Global(gv_player_hp).get() < Global(gv_player_hpmin).get()) Global(gv_player_hp) = Global(gv_player_hpmin).get();
    } else {
        Global(gv_player_hp) = Global(gv_player_hpmax).get();
        Global(gv_hot) = 0;
    }
    frame.line(68);
    Assign(self, kStart3);
    Var(self, v_posset) = x + y;
    Assign(self, kStart4);
    Var(self, v_getlastx) = x;
    Var(self, v_getlasty) = y;
    Var(self, v_moveVert) = y;
    Assign(self, kStart5);
    Var(self, v_px) = x;
    Var(self, v_py) = y;
    Assign(self, kStart6);
    frame.line(90);
    Var(self, v_jump_height_default) = 4.2;
    Var(self, v_jump_height) = Var(self, v_jump_height_default).get();
    if (Global(gv_iMoon).get() > CValue(0)) Var(self, v_jump_height_default) = 1;
    frame.line(94);
    Var(self, v_pfcd) = speed;
    Var(self, v_spriti) = spr::player_legs_standing;
    Assign(self, kStart7);
    Var(self, v_hp) = Var(self, v_hpmax).get();
    Assign(self, kStart8);
    frame.line(100);
    Var(self, v_djump) = frame.call(fn_scr_skill_active, 67);
    // 0.4 is the resting value in the draw script; starting lower would ask the front part to show
    // the shield straight away.
    Var(self, v_iic) = 0.4;
    // A new array is made for each player instance; slot 0 holds x and slot 1 holds y, 16 px above
    // the origin.
    Var(self, v_soulpos) = frame.call(fn_array_create, 2, 0);
    Var(self, v_soulpos)[0] = x;
    Var(self, v_soulpos)[1] = y - CValue(16);
    // This call may also claim a slot in global.playerid. It gives back a slot this instance
    // already holds, and -1 when all four are taken.
    Var(self, v_pId) = frame.call(fn_scr_player_getid);
    frame.line(106);
    Assign(self, kStart9);
    // The global is separate from the instance variable of the same name in kStart10. The draw
    // script counts it among the values that must add up to 0 for the shield to show.
    Global(gv_terminal) = 0;
    Assign(self, kStart10);
    Var(self, v_hp_set) = Var(self, v_hp).get();
    Assign(self, kStart11);
    frame.line(130);
    // The draw script moves this light through mylight in every frame and sets its size and blend
    // colour itself, so the look chosen here gives way to that from the first draw.
    Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::light, x, y, 1, 1, 4235519, 1, 0.2, 0.1, 0.24, 0);
    frame.line(132);
    const CValue room = Builtin(self, b_room).get();
    bool drone = false;
    // In effect the drone is held back only in rm_stage_ionStart while playIntro is not 0; every
    // other room passes this test.
    if (room != CValue(rm::rm_stage_ionStart) ||
        (room == CValue(rm::rm_stage_ionStart) && Global(gv_playIntro).get() == CValue(0)))
        drone = true;
    // These rooms never get a drone. The loop has to come after the test above, because it
    // overrides its result.
    for (const int32_t none : {rm::rm_stage_minigame, rm::rm_stage_vr, rm::rm_stage_vr2, rm::rm_stage_vrx,
                               rm::rm_stage_vrxb})
        if (room == CValue(none)) drone = false;
    if (drone) {
        frame.line(140);
        frame.call(fn_scr_debug_message, "DUV CREATED FROM PLAYER!");
        // irandom_range includes both ends, so the drone appears up to 24 px to either side and 32
        // px above the player. Lower depths are drawn in front: the front part at 530 covers the
        // drone at 538, which covers the top part at 540.
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -24, 24), y - CValue(32), 538,
                   obj::o_player_drone);
    }
    frame.line(144);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("PLAYER INIT DRONE CHECK:") +
                                             frame.call(fn_string, Global(gv_player_drone).get()) + CValue(" HP: ") +
                                             frame.call(fn_string, Global(gv_drone_hp).get()));
    frame.line(146);
    // Index 0 belongs to the defenders and index 1 to the sentinel; each needs both an entry above
    // 0 and health left.
    if (Global(gv_player_drone)[0].get() > CValue(0) && Global(gv_drone_hp)[0].get() > CValue(0)) {
        const double wanted = Global(gv_player_drone)[0].get().real();
        // The limit is tested on the double, before the cast, because converting a number too
        // large for an int is undefined. The cast drops fractions: 7 gives 3, 2.7 gives 2, and 0.5
        // gives 0, which creates none.
        const int count = wanted > kDefendersMax ? kDefendersMax : static_cast<int>(wanted);
        // Each defender draws its own random offset, which spreads them around the player. At
        // depth 730 they lie behind the other parts created here.
        for (int i = 0; i < count; ++i)
            frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -24, 24), y - CValue(32), 730,
                       obj::o_player_defender);
    }
    frame.line(152);
    // Any number above 0 gives a single sentinel; the amount is not used as a count.
    if (Global(gv_player_drone)[1].get() > CValue(0) && Global(gv_drone_hp)[1].get() > CValue(0))
        frame.call(fn_scr_create_depth, x + frame.call(fn_irandom_range, -24, 24), y - CValue(32), 538,
                   obj::o_player_sentinel);
    frame.line(155);
    // When newLight is set, no beam is made and myspot keeps the 0 from kStart10.
    if (Global(gv_newLight).get() == CValue(0))
        Var(self, v_myspot) = frame.call(fn_scr_light_create_ext, spr::light_beam, x, y, 1, 1, 4235519, 0, 0.2, 0.1, 0.3, 0);
    frame.line(158);
    frame.call(fn_scr_pmov_init);
    Builtin(self, b_image_speed) = 1;
    frame.line(160);
    // The checks prevent a second top or front part when one already exists. In that case mytop
    // stays 0, as it is filled only from a part created here.
    if (!frame.call(fn_scrInstanceExists, obj::o_player_top).truth())
        Var(self, v_mytop) = frame.call(fn_scr_create_depth, x, y, 540, obj::o_player_top);
    if (!frame.call(fn_scrInstanceExists, obj::o_player_front).truth())
        frame.call(fn_scr_create_depth, x, y, 530, obj::o_player_front);
    frame.line(165);
    // These set-ups come last, when the position, hp, hp_set and the other state above have their
    // starting values.
    frame.call(fn_scr_hpbar_init);
    frame.call(fn_scr_swap_init);
    frame.call(fn_scr_move_collisions_init);
    frame.call(fn_scr_stop_init);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_init, self, other, argc, args);
    frame.line(1);
    // Makes the set-up available as a function value in a global, next to its registration by name
    // in g_script.
    Global(gv_scr_player_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_init", &Script);
GameGlobalScript g_file("scr_player_init", 10, &FileInit);

}  // namespace
