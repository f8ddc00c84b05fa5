// o_stage_display: a wall screen with four lamps. Its screen is normal or red
// by power cores, its flag and the reactor; gate displays show a power-core
// overlay, and in the Energy Hub each display reads out a guardian, a power
// node, the hidden arena or the portal's charge. Three rooms give it a job of
// its own: the Vare Rivi scoreboard with its rewards, the Drone Arena's wave
// readout and the Energy Flux difficulty panels.
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

// Draw does the work each frame: ScreenColour settles the sprite from v_isRed, the screen is
// drawn, and the current room then picks the overlay or readout on top. All state sits in instance
// variables that Create zeroes, and v_isRed links the parts, because HubReadout writes it after
// the screen is drawn and ScreenColour acts on it in the next Draw. The Vare Rivi round also
// depends on globals and door flags, which carry its score, its best and its start signal.
// Create's four lights are released by Destroy through their stored handles.
constexpr int32_t kWhite = 16777215;
// Colours are packed blue-green-red, so 16776960 (0xFFFF00) has full blue and green and no red,
// while 255 is pure red.
constexpr int32_t kAqua = 16776960;
constexpr int32_t kRed = 255;
constexpr double kReadoutMargin = 128;
// Smaller y is higher up. A round starts with the player above this line and ends below it; at
// exactly 224 neither test passes, so the state holds.
constexpr double kVareRiviLine = 224;
constexpr int32_t kReactorStage = 69;
constexpr int32_t kReactorFlag = 5;

// An Energy Hub link readout: its lines, its flag and what keeps it locked.
struct HubLink {
    // Matched against the instance's v_iamboss; the values are unique in the table, so the first
    // hit is the sole one.
    int32_t iamboss;
    const char* first;
    const char* locked;  // null: never locked
    int32_t unlockid;
    int32_t boss;        // locked while this boss lives; 0: by the arena
};
// The unlockid column covers flags 1 to 9 once each, the same flags HubReadout sums for the portal
// percentage. A new row with another flag needs that sum and its divisors looked at too.
constexpr HubLink kHubLinks[] = {
    {2, "S3NT1N3L", "ROAD HUNTER", 1, 2},    {5, "L0G1TR0N", "SENTRY TOWER", 2, 5},
    {6, "C4RG0M4T", "PRODUCTION", 3, 6},     {7, "B0UNC3R", "CYBERCOMPLEX", 4, 7},
    {8, "POWER NODE B", nullptr, 5, 0},      {3, "POWER NODE A", nullptr, 6, 0},
    {9, "POWER NODE C", nullptr, 7, 0},      {12, "POWER NODE D", nullptr, 8, 0},
    {11, "HIDDEN ARENA", "CONNECTION ERROR", 9, 0},
};

void SetSprite(ZMObjectBase* self, int32_t sprite) {
    // Called from Draw every frame, so the sprite is written just when it differs.
    if (Builtin(self, b_sprite_index).get() != CValue(sprite)) Builtin(self, b_sprite_index) = sprite;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_display_Create_0, self, other);
    frame.line(1);
    Var(self, v_started) = 0;
    Builtin(self, b_image_speed) = 1;
    // A random start frame keeps neighbouring displays from animating in step. irandom includes
    // its upper bound, hence the minus 1: with 8 frames it yields 0 to 7.
    Builtin(self, b_image_index) = frame.call(fn_irandom, Builtin(self, b_image_number).get() - CValue(1));
    frame.line(4);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The lamps sit 40 to each side of the origin, in two rows 56 apart. The handles are kept
    // because Destroy needs them.
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::round_shot_light, x - CValue(40), y, 1, kAqua);
    Var(self, v_mylight2) = frame.call(fn_scr_light_create, spr::round_shot_light, x + CValue(40), y, 1, kAqua);
    Var(self, v_mylight3) = frame.call(fn_scr_light_create, spr::round_shot_light, x - CValue(40), y + CValue(56), 1, kAqua);
    Var(self, v_mylight4) = frame.call(fn_scr_light_create, spr::round_shot_light, x + CValue(40), y + CValue(56), 1, kAqua);
    frame.line(8);
    // Zero switches most of these off: unlockid 0 and iReactorReq 0 skip their checks, isRed 0
    // gives the normal screen and screenoff 0 lets the readouts draw. iamboss is different, since
    // 0 selects the portal text in the Energy Hub.
    for (const NameSlot* slot : {&v_iamboss, &v_unlockid, &v_guardians, &v_iReactorReq, &v_type, &v_isRed,
                                 &v_iReverse, &v_screenoff})
        Var(self, *slot) = 0;
    frame.line(16);
    // The texts are looked up once here and reused by each Draw.
    Var(self, v_sh_round) = frame.call(fn_scr_text, 182);
    Var(self, v_sh_enetex) = frame.call(fn_scr_text, 183);
    Var(self, v_t207) = frame.call(fn_scr_text, 207);
    Var(self, v_t186) = frame.call(fn_scr_text, 186);
    // Index 1 belongs to the Energy Flux panel whose myid is 1; the other panels show index 0.
    Var(self, v_casualMod)[1] = frame.call(fn_scr_text, 249);
    Var(self, v_casualMod)[0] = frame.call(fn_scr_text, 248);
    Var(self, v_myid) = 0;
    Var(self, v_iKeyReq) = 0;
}

// Releases the lights Create made; a lamp added there needs its handle in this list as well.
void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_display_Destroy_0, self, other);
    frame.line(1);
    for (const NameSlot* slot : {&v_mylight, &v_mylight2, &v_mylight3, &v_mylight4})
        frame.call(fn_scr_light_destroy, Var(self, *slot).get());
}

void ScreenColour(ZMObjectBase* self) {
    // A display that is not red leaves here, so the checks below matter just while isRed is set.
    // They can clear it, but the sprite stays red for this frame and turns normal in the next
    // Draw.
    if (Var(self, v_isRed).get() == CValue(0)) {
        SetSprite(self, spr::stage_display);
        return;
    }
    const CValue keyReq = Var(self, v_iKeyReq).get();
    // A requirement of 0 means no cores are asked for, so it must not count as met and clear the
    // red.
    if (Global(gv_player_key).get() >= keyReq && keyReq > CValue(0)) Var(self, v_isRed) = 0;
    const CValue unlockid = Var(self, v_unlockid).get();
    // With iReverse 0 a set flag clears the red; with iReverse 1 the same flag keeps the screen
    // red, even if the cores have just cleared it.
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0)) Var(self, v_isRed) = Var(self, v_iReverse).get();
    // Runs last so that it overrides both checks above: while the reactor's flag is 0, a display
    // that needs the reactor stays red.
    if (Var(self, v_iReactorReq).get() > CValue(0) && door_flag_of(kReactorStage, kReactorFlag) == CValue(0))
        Var(self, v_isRed) = 1;
    SetSprite(self, spr::stage_display_red);
}

void CoreOverlay(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(30);
    const bool red = Var(self, v_isRed).get() > CValue(0);
    if (red)
        frame.call(fn_draw_sprite_ext, spr::power_core_overlay_red, -1, x, y, 1, 1, 0, kWhite,
                   CValue(0.32) + CValue(0.32) * Global(gv_blink3).get());
    else
        frame.call(fn_draw_sprite_ext, spr::spr_1582, Var(self, v_myid).get() - CValue(1), x, y, 1, 1, 0, kWhite,
                   CValue(0.64) + CValue(0.24) * Global(gv_blink3).get());
    // A red screen reads as short even when the player holds enough cores, for example while the
    // reactor flag is still missing.
    const bool few = Global(gv_player_key).get() < Var(self, v_iKeyReq).get() || red;
    frame.call(fn_draw_sprite, few ? spr::power_core_status_short : spr::power_core_status_enough, Builtin(self, b_image_index).get(), x, y);
}

void HubReadout(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(40);
    const CValue boss = Var(self, v_iamboss).get();
    if (boss == CValue(0)) {
        CValue sum = 0;
        for (int32_t i = 1; i <= 9; ++i) sum = sum + door_flag(i);
        CValue text;
        if (Var(self, v_guardians).get() == CValue(0))
            text = CValue("PORTAL#") + Var(self, v_t186).get() + CValue("##") +
                   frame.call(fn_string, frame.call(fn_round, sum * CValue(100) / CValue(7))) + CValue("%");
        else
            text = Var(self, v_t207).get() + CValue("#") + Var(self, v_t186).get() + CValue("##") +
                   frame.call(fn_string, CValue(100) - frame.call(fn_round, sum * CValue(100) / CValue(9))) +
                   CValue("%");
        frame.call(fn_draw_text_pixel, text, x, y + CValue(16), 1, 1, kWhite,
                   CValue(0.1) + CValue(0.3) * Global(gv_blink).get(), 0, 0);
        return;
    }
    frame.line(50);
    const char* first = "";
    const char* second = "CONNECTION ERROR";
    bool locked = false;
    // An iamboss without a row here keeps the unlockid it already has and is judged by that flag
    // below.
    for (const HubLink& link : kHubLinks) {
        if (boss != CValue(link.iamboss)) continue;
        first = link.first;
        // Stored on the instance, so ScreenColour tests the same flag from the next Draw on.
        Var(self, v_unlockid) = link.unlockid;
        if (link.locked) {
            // A guardian row stays locked until its v_stage_boss entry is above 0; a row with boss
            // 0 stays locked until gv_arena reaches 10. So iamboss 2 shows "ROAD HUNTER" while
            // entry 2 is 0, and iamboss 11 is still locked at arena 9.
            locked = link.boss != 0 ? !(door_list_get(v_stage_boss, link.boss) > CValue(0))
                                    : Global(gv_arena).get() < CValue(10);
            if (locked) second = link.locked;
        }
        break;
    }
    // A locked display skips this block, so its isRed keeps whatever value it had.
    if (!locked) {
        const CValue unlockid = Var(self, v_unlockid).get();
        if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0)) {
            second = "ENERGY LINKED";
            Var(self, v_isRed) = 0;
        } else {
            second = "CONNECTION LOST";
            // This gets ScreenColour past its early return, and the red sprite appears in the next
            // Draw.
            Var(self, v_isRed) = 1;
        }
    }
    const CValue alpha = CValue(0.4) + CValue(0.3) * Global(gv_blink3).get();
    frame.call(fn_draw_text_pixel, first, x, y + CValue(16), 1, 1, kAqua, alpha, 0, 0);
    frame.call(fn_draw_text_pixel, second, x, y + CValue(32), 1, 1, kAqua, alpha, 0, 0);
}

// --- room modes ------------------------------------------------------------------------

void PayCoins(ScriptFrame& frame, const CValue& x, const CValue& y, int count, bool slanted) {
    // i is both counter and pixel offset: a count of 5 runs 0, 4, 8, 12, 16 and stacks coins from
    // y - 16 up to y - 32.
    for (int i = 0; i < count * 4; i += 4) {
        if (slanted) {
            // Slanted pay makes two coins a step, so a count of 10 gives 20. The first row climbs
            // from (x - 40, y - 16) to (x + 32, y - 52), with the second beside it.
            frame.call(fn_scr_create_depth, x - CValue(40 - 2 * i), y - CValue(16 + i), 50, obj::o_item_coin);
            frame.call(fn_scr_create_depth, x - CValue(38 - 2 * i), y - CValue(8 + i), 50, obj::o_item_coin);
        } else {
            frame.call(fn_scr_create_depth, x, y - CValue(16 + i), 50, obj::o_item_coin);
        }
    }
}

void PayItem(ScriptFrame& frame, const CValue& x, const CValue& y, const CValue& item) {
    const CValue made = frame.call(fn_scr_create_depth, x, y, 400, obj::o_item);
    // Without an instance there is nothing to configure, so the reward is dropped quietly.
    if (!frame.call(fn_instance_exists, made).truth()) return;
    for (ZMObjectBase* pickup : frame.with(made)) {
        Var(pickup, v_myid) = item;
        Var(pickup, v_moveOut) = 1;
    }
}

void VareRivi(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(60);
    if (!(Global(gv_time_room).get() > CValue(4))) return;
    if (Var(self, v_started).get() == CValue(0)) {
        // Starting takes both the player's position and flag 2. The end of a round clears that
        // flag, so it must be set again before another can start. The scoreboard itself first
        // shows in the next Draw.
        if (Global(gv_playery).get() < CValue(kVareRiviLine) && door_flag(2) > CValue(0)) {
            frame.call(fn_scr_sfx, 30);
            Var(self, v_started) = 1;
        }
        return;
    }
    frame.line(66);
    // Repeated in each Draw of a running round, so a fire mode chosen meanwhile is put back to 0.
    Global(gv_firemode) = 0;
    frame.call(fn_draw_text_pixel, "SCORE:", x - CValue(40), y + CValue(8), 1, 1, kAqua, 0.5, 1, 0);
    frame.call(fn_draw_text_pixel, frame.call(fn_string, Global(gv_minigame_score).get()), x + CValue(40),
               y + CValue(8), 1, 1, kWhite, 0.5, 2, 0);
    frame.call(fn_draw_text_pixel, Global(gv_minigame).get(), x, y + CValue(32), 1, 1, kAqua, 0.5, 0, 2);
    frame.line(70);
    // gv_minigame is the running score and gv_minigame_score the best so far, which is the figure
    // drawn beside the label.
    const CValue score = Global(gv_minigame).get();
    const CValue best = Global(gv_minigame_score).get();
    // True when the score has reached n while the best is still below it. With whole scores, best
    // 9 and score 10 pass 10; a jump from 8 to 21 passes 10 and 20 in one Draw and pays both.
    const auto passes = [&](int n) { return score > CValue(n - 1) && best < CValue(n); };
    if (passes(10)) {
        frame.call(fn_scr_sfx, 30);
        PayCoins(frame, x, y, 5, false);
    }
    if (passes(20)) {
        frame.call(fn_scr_sfx, 30);
        PayCoins(frame, x, y, 10, false);
    }
    if (passes(50)) {
        frame.call(fn_scr_sfx, 30);
        PayCoins(frame, x, y, 10, true);
    }
    if (passes(100)) {
        door_flag_set(frame, 1, 1);
        frame.call(fn_scr_sfx, 30);
    }
    if (passes(200)) PayItem(frame, x, y, frame.call(fn_choose, 34, 35));
    if (passes(300)) PayItem(frame, x, y, frame.call(fn_choose, 36, 37));
    if (passes(400)) PayItem(frame, x, y, 33);
    if (passes(500)) PayItem(frame, x, y, frame.call(fn_choose, 12, 15, 19, 9, 6, 44, 45, 46));
    frame.line(90);
    // This makes each reward a single payment: once the best has caught up, passes() is false for
    // that threshold. Without it the coins and items would be paid again in every Draw.
    if (score > best) Global(gv_minigame_score) = score;
    if (Global(gv_playery).get() > CValue(kVareRiviLine)) {
        frame.call(fn_scr_sfx, 26);
        Var(self, v_started) = 0;
        door_flag_set(frame, 2, 0);
    }
}

void DroneArena(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(100);
    int style = 1;
    const CValue type = Var(self, v_type).get();
    // type is an offset on the arena number: a panel of type 1 reads 5 while gv_arena is 4.
    CValue text = Var(self, v_sh_round).get() + CValue("##") + frame.call(fn_string, Global(gv_arena).get() + type);
    // instance_number also counts instances of child objects, so enemies derived from enemy_parent
    // are included.
    const CValue enemies = frame.call(fn_instance_number, obj::enemy_parent);
    // Just the type 0 panel switches to the enemy count, and it needs both living enemies and flag
    // 1.
    if (type == CValue(0) && enemies > CValue(0) && door_flag(1) == CValue(1)) {
        text = Var(self, v_sh_round).get() + CValue("#") + frame.call(fn_string, Global(gv_arena).get()) +
               CValue("##") + Var(self, v_sh_enetex).get() + CValue(":#") + frame.call(fn_string, enemies);
        style = 0;
    }
    frame.call(fn_draw_text_pixel, text, x - CValue(32), y + CValue(8), 1, 1, kWhite,
               CValue(0.1) + CValue(0.3) * Global(gv_blink).get(), 1, style);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    if (enemies > CValue(0)) {
        if (sprite == CValue(spr::stage_display)) Builtin(self, b_sprite_index) = spr::stage_display_red;
    } else if (sprite == CValue(spr::stage_display_red)) {
        Builtin(self, b_sprite_index) = spr::stage_display;
    }
}

void EnergyFlux(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(120);
    const CValue myid = Var(self, v_myid).get();
    CValue text = Var(self, v_casualMod).get()[0];
    int32_t colour = kAqua;
    if (myid == CValue(1)) text = Var(self, v_casualMod).get()[1];
    // The panel whose myid equals gv_casual is the current choice, and its text is drawn in red.
    if (Global(gv_casual).get() == myid) {
        colour = kRed;
        SetSprite(self, spr::stage_display_red);
    } else {
        SetSprite(self, spr::stage_display);
    }
    frame.call(fn_draw_text_pixel, text, x, y + CValue(12), 1, 1, colour,
               CValue(0.5) + CValue(0.2) * Global(gv_blink).get(), 0, 0);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_display_Draw_0, self, other);
    frame.line(1);
    // Draw still runs while the game is loading or stopped, so the animation is frozen here.
    Builtin(self, b_image_speed) = Global(gv_loading).get() + Global(gv_stop).get() > CValue(0) ? 0 : 1;
    frame.line(2);
    // Must precede draw_self, so that the sprite it picks is the one drawn this frame.
    ScreenColour(self);
    frame.call(fn_draw_self);
    // A switched-off screen still draws its body but skips everything below, including the state
    // changes the room modes make.
    if (Var(self, v_screenoff).get() != CValue(0)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const int32_t room = Builtin(self, b_room).get().toInt();
    if (room == rm::rm_stage_ionBiomes || Var(self, v_iKeyReq).get() > CValue(0)) CoreOverlay(frame, self, x, y);
    // The margin lets text enter from the edge instead of popping in. HubReadout also updates
    // unlockid and isRed, so a hub display far outside the view keeps its old state until the view
    // comes near.
    if (room == rm::rm_stage_bossroom && x > Global(gv_view_x).get() - CValue(kReadoutMargin) &&
        x < Global(gv_view_xw).get() + CValue(kReadoutMargin) && y > Global(gv_view_y).get() - CValue(kReadoutMargin) &&
        y < Global(gv_view_yh).get() + CValue(kReadoutMargin))
        HubReadout(frame, self, x, y);
    if (room == rm::rm_stage_minigame) VareRivi(frame, self, x, y);
    if (room == rm::rm_stage_arena) DroneArena(frame, self, x, y);
    if (room == rm::rm_stage_casual) EnergyFlux(frame, self, x, y);
    frame.line(140);
    if (Global(gv_zdebug).get() > CValue(0) && room == rm::rm_stage_bossroom) {
        const CValue boss = Var(self, v_iamboss).get();
        frame.call(fn_draw_text_pixel,
                   frame.call(fn_string, Var(self, v_unlockid).get()) + CValue(" ") + frame.call(fn_string, boss) +
                       CValue(" ") + frame.call(fn_string, door_list_get(v_stage_boss, boss)),
                   x - CValue(32), y - CValue(16), 1, 1, kRed, 1, 0, 0);
    }
}

// These objects are built at program start and tie each handler to its object and event. The
// unnamed namespace lets other files reuse names such as Create and g_create.
GameEvent g_create("o_stage_display", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_stage_display", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("o_stage_display", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
