// o_control Create: the per-room set-up of the game. The controller gives
// itself its own state, resets the global state of one room, works out the
// stage and its planet, runs the per-room initialisers of the other
// subsystems, creates the support objects and lights, puts down the energy
// the player dropped and arms its alarms.
#include <algorithm>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// An instance variable and the number or text it starts with.
struct InstanceStart {
    // A row with text starts as that text and its number is ignored: group_title has number 0 but
    // starts as "OPTIONS". Rows that give only a number leave text null.
    GameVariable slot;
    double number = 0;
    const char* text = nullptr;
};

// N is deduced from the array, so rows can be added to or removed from a block without keeping a
// count.
template <size_t N>
void SetAll(ZMObjectBase* self, InstanceStart (&values)[N]) {
    // The choice depends on the pointer being null, not on what the text contains. Running a block
    // again overwrites whatever the variables held, so special cases must be assigned after the
    // call.
    for (InstanceStart& v : values) Var(self, v.slot) = v.text ? CValue(v.text) : CValue(v.number);
}

// high is the last index, not a count: FillDown with 10 writes 11 elements. The highest element
// goes first so that the array has its full size from the first write; a negative high writes
// nothing.
void FillDown(ZMObjectBase* self, const GameVariable& array, int32_t high, const CValue& value) {
    for (int32_t i = high; i >= 0; --i) Var(self, array)[i] = value;
}
// The same fill for a global array, with high again included: 6 covers the seven elements 0 to 6.
void FillGlobalDown(const GameVariable& array, int32_t high, const CValue& value) {
    for (int32_t i = high; i >= 0; --i) Global(array)[i] = value;
}

// The first block of the controller's own state.
InstanceStart kFirstBlock[] = {
    {GameVariable("spLow"), 0},
    {GameVariable("disableMinimap"), 0},
    {GameVariable("deadzoneSet"), 0},
    {GameVariable("gamepadChangeCd"), 0},
    {GameVariable("bufferBusy"), 0},
    {GameVariable("scanBarSet"), 0},
    {GameVariable("scanBarTimeout"), 0},
    {GameVariable("dotAdded"), 0},
    {GameVariable("setHighlight"), 0},
    {GameVariable("setAmbient"), 0},
    {GameVariable("setSkip"), 0},
    {GameVariable("hideUI"), 0},
    {GameVariable("twoStep"), 0},
    {GameVariable("wikiScrollCd"), 0},
    {GameVariable("showDialog"), 0},
    {GameVariable("viewFollowSet"), 0},
    {GameVariable("iAnimGlobal"), 0},
    {GameVariable("auaSound"), 0},
    {GameVariable("questCheck"), 0},
    {GameVariable("altEnter"), 0},
    {GameVariable("deadzoneValue"), 0},
    {GameVariable("limitHF"), 0},
    {GameVariable("limitVF"), 0},
    {GameVariable("limitHL"), 0},
    {GameVariable("limitVL"), 0},
    {GameVariable("showShoot"), 0},
    {GameVariable("sortType"), 0},
    {GameVariable("tempEnergy"), 0},
    {GameVariable("answerHeight"), 0},
    {GameVariable("answerAlpha"), 0},
    {GameVariable("answerSet"), 0},
    {GameVariable("typolett"), 0},
    {GameVariable("cinemaBlend"), 0},
    {GameVariable("iCircle"), 0},
    {GameVariable("iCircleProg"), 0},
};

// The second block of the controller's own state.
InstanceStart kSecondBlock[] = {
    {GameVariable("lvlupSound"), 0},
    {GameVariable("invMap"), 0},
    {GameVariable("fm_switch_cd"), 0},
    {GameVariable("cral"), 0},
    {GameVariable("hold_switch"), 0},
    {GameVariable("iTeleport"), 0},
    {GameVariable("doBal"), 0},
    {GameVariable("ilist"), 0},
    {GameVariable("icell"), 0},
    {GameVariable("iedit"), 0},
    {GameVariable("alpha_top_right"), 0},
    {GameVariable("alpha_bot_right"), 0},
    {GameVariable("alpha_top_left"), 0},
    {GameVariable("alpha_bot_left"), 0},
    {GameVariable("iedit_cd"), 0},
    {GameVariable("gpdebug"), 0},
    {GameVariable("ialp"), 0},
    {GameVariable("ilkey"), 0},
    {GameVariable("hot"), 0},
    {GameVariable("blinkset"), 0},
    {GameVariable("blinkset2"), 0},
    {GameVariable("blinkset3"), 0},
    {GameVariable("blinkset4"), 0},
    {GameVariable("goback"), 0},
    {GameVariable("salpha"), 0},
    {GameVariable("simage"), 0},
    {GameVariable("dialog_h"), 0},
    {GameVariable("diaend"), 0},
    {GameVariable("nose"), 0},
    {GameVariable("noal"), 0},
    {GameVariable("stopset"), 0},
    {GameVariable("rainset"), 0},
    {GameVariable("charanim"), 0},
    {GameVariable("gpscc"), 0},
    {GameVariable("gpkb"), 0},
    {GameVariable("auaframe"), 0},
    {GameVariable("menubut6"), 0},
    {GameVariable("menubut5"), 0},
    {GameVariable("menubut4"), 0},
    {GameVariable("menubut3"), 0},
    {GameVariable("menubut2"), 0},
    {GameVariable("menubut1"), 0},
    {GameVariable("setlistener"), 0},
    {GameVariable("typoset"), 0},
    {GameVariable("c_bmcoset"), 0},
    {GameVariable("savenow"), 0},
    {GameVariable("saveOptions"), 0},
    {GameVariable("saveMap"), 0},
    {GameVariable("loadnow"), 0},
    {GameVariable("loadOptions"), 0},
    {GameVariable("initdiff"), 0},
    {GameVariable("mapAnim"), 0},
    {GameVariable("mapMoveX"), 0},
    {GameVariable("mapMoveY"), 0},
    {GameVariable("mapLerpX"), 0},
    {GameVariable("mapLerpY"), 0},
    {GameVariable("stageAnim"), 0},
    {GameVariable("scanBarBlend"), 0},
    {GameVariable("showfps"), 0},
    {GameVariable("mouseSpez"), 0},
    {GameVariable("invsel"), 0},
    {GameVariable("crafting"), 0},
    {GameVariable("crimi"), 0},
    {GameVariable("conFilter"), 0},
    {GameVariable("wikiAnim"), 0},
    {GameVariable("tinc"), 0},
    {GameVariable("inc"), 0},
    {GameVariable("stset"), 0},
    {GameVariable("skip"), 0},
    {GameVariable("skipto"), 0},
    {GameVariable("ridlock"), 0},
    {GameVariable("gui_alpha"), 0},
    {GameVariable("inv_alp"), 0},
    {GameVariable("ui_damage"), 0},
    {GameVariable("ui_heal"), 0},
    {GameVariable("ridoset"), 0},
    {GameVariable("cr_set"), 0},
    {GameVariable("cr_pos"), 0},
};

// The flags that start at 1 and the other fixed starting values.
InstanceStart kFixedValues[] = {
    {GameVariable("oneTime"), 1},
    {GameVariable("wikiListEnd"), 1},
    {GameVariable("showUi"), 1},
    {GameVariable("updateAchievements"), 1},
    {GameVariable("sendAchievements"), 1},
    {GameVariable("sayOnce"), 1},
    {GameVariable("worldMap"), 1},
    {GameVariable("can_init"), 1},
    {GameVariable("portOnce"), 1},
    {GameVariable("chaso"), 1},
    {GameVariable("blink"), 1},
    {GameVariable("typopos"), 1},
    {GameVariable("pixup"), 1},
    {GameVariable("canHint"), 1},
    {GameVariable("loadMap"), 1},
    {GameVariable("spAverage"), 80},
    {GameVariable("tyco"), 16777215},
    {GameVariable("iAsura"), -1},
    {GameVariable("iAsuraCd"), 3},
    {GameVariable("mapWait"), 10},
    {GameVariable("blockSize"), 16},
    {GameVariable("answerHeightMax"), 41},
    {GameVariable("answerOptions"), 3},
    {GameVariable("answerSprite"), spr::dialogue_panel},
    {GameVariable("loadbuffo"), -90},
    {GameVariable("regencdInit"), 2},
    {GameVariable("regencd"), 2},
    {GameVariable("arenacd"), 320},
    {GameVariable("cwait"), 40},
    {GameVariable("iTeleportReq"), 180},
    {GameVariable("group_title"), 0, "OPTIONS"},
    {GameVariable("autoedge_reset"), 2},
    {GameVariable("autoedge_cd"), 2},
    {GameVariable("modocd"), 300},
    {GameVariable("moupcd"), 300},
    {GameVariable("molecd"), 300},
    {GameVariable("moricd"), 300},
    {GameVariable("camcd"), 180},
    {GameVariable("nosp"), 0.01},
    {GameVariable("pausecd"), 4},
    {GameVariable("raincd"), 60},
    {GameVariable("raincheck"), 3},
    {GameVariable("invwait"), 10},
    {GameVariable("typotext"), 0, ""},
    {GameVariable("c_bmcomax"), 140},
    {GameVariable("c_bmcomin"), 120},
    {GameVariable("idiff"), 300},
    {GameVariable("fpscd"), 60},
    {GameVariable("fpsnow"), 60},
    {GameVariable("year"), 1981},
    {GameVariable("invcd"), 15},
    {GameVariable("waitoSkip"), 60},
};

// Globals.

// Secret stages, tested in this order on a stage's first visit.
const int32_t kSecretStages[] = {rm::rm_stage_secret,   rm::rm_stage_secret2,  rm::rm_stage_secret3,
                                 rm::rm_stage_minigame, rm::rm_stage_arena,    rm::rm_stage_runaway,
                                 rm::rm_stage_vrxb,     rm::rm_stage_casual,   rm::rm_stage_starthide,
                                 rm::rm_stage_cavehide, rm::rm_stage_ionBoss,  rm::rm_stage_ionDive,
                                 rm::rm_stage_ionLaser, rm::rm_stage_desert};
// Added to a stage's check value on every entry; the save code checks with the same step.
constexpr int kStageVisitIncrement = 1;

// Compares the room with each listed id and stops at the first match; an empty list gives false.
bool RoomIsOneOf(const CValue& room, std::initializer_list<int32_t> rooms) {
    return std::any_of(rooms.begin(), rooms.end(), [&](int32_t rm) { return room == CValue(rm); });
}

// Runs top to bottom with many values depending on earlier ones; the step numbers in these
// comments are the frame.line values. The fixed blocks are written before the assignments that
// override or read them, the stage id comes before the planet, and the stage work waits until
// scr_stage has run. The room, x and y are read once at the start and used throughout.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Create_0, self, other);
    const CValue room = Builtin(self, b_room).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    SetAll(self, kFirstBlock);
    // Has to follow SetAll, because kFirstBlock sets disableMinimap to 0. Only these four rooms
    // are affected, and only when switch_os is above 0.
    if (Global(gv_switch_os).get() > CValue(0) &&
        RoomIsOneOf(room, {rm::rm_stage_tech, rm::rm_stage_ionDark, rm::rm_stage_stone, rm::rm_stage_run}))
        Var(self, v_disableMinimap) = 1;
    frame.line(2);
    // Clears column 1 of rows 123 down to 1; row 0 is left as it is. The changed row is stored
    // back, so the result does not depend on whether reading it made a copy.
    for (int32_t i = 123; i > 0; --i) {
        CValue row = Global(gv_invdata).get()[i];
        row[1] = 0;
        Global(gv_invdata)[i] = row;
    }
    frame.line(3);
    Global(gv_healCd) = 0;
    const bool switchBuild = Global(gv_switch_os).get() > CValue(0);
    Var(self, v_mapSizeW) = switchBuild ? 24 : 32;
    Var(self, v_mapSizeH) = switchBuild ? 16 : 18;
    // Set here already because the map sizes below divide by it. kFixedValues sets it again in
    // step 8, so the two values must stay equal.
    Var(self, v_blockSize) = 16;
    {
        const CValue block = Var(self, v_blockSize).get();
        const CValue width = Builtin(self, b_room_width).get();
        const CValue height = Builtin(self, b_room_height).get();
        // One cell spans four blocks, and the result is the last index rather than the count: a
        // room 1920 wide gives 1920 / 64 - 1 = 29.
        Var(self, v_iArrayX) = frame.call(fn_floor, width / (CValue(4) * block) - CValue(1));
        Var(self, v_iArrayY) = frame.call(fn_floor, height / (CValue(4) * block) - CValue(1));
        // Player position in blocks, kept with its fraction: x 200 with blocks of 16 gives 12.5.
        Var(self, v_mapCorX) = Global(gv_playerx).get() / block;
        Var(self, v_mapCorY) = Global(gv_playery).get() / block;
        // Room size in whole blocks: a width of 1920 gives 120.
        Var(self, v_blockRoomW) = frame.call(fn_round, width / block);
        Var(self, v_blockRoomH) = frame.call(fn_round, height / block);
    }
    Global(gv_edit) = 0;
    Global(gv_sortCd) = 30;
    Global(gv_useMe) = 0;
    Builtin(self, b_alarm, 0) = 0;
    Builtin(self, b_alarm, 4) = 10;
    Builtin(self, b_image_speed) = 1;
    Global(gv_move_fire) = 0;
    frame.line(4);
    // The later alarms and timers are worked out from room_speed, so it must be set before step 10
    // reads it.
    Builtin(self, b_room_speed) = 60;
    // The speed is set only when it differs from 60, which spares the call in rooms that already
    // run at that rate.
    if (frame.call(fn_game_get_speed, 0) != CValue(60)) frame.call(fn_game_set_speed, 60, 0);
    Builtin(self, b_image_speed) = 0.1;
    frame.line(5);
    frame.call(fn_scr_controls_reset);
    frame.call(fn_scr_controls_init);
    frame.call(fn_scr_timer_init, 2);
    frame.call(fn_scr_skills_names);
    frame.call(fn_scr_achievements_init);
    frame.call(fn_scrInvArtifactsInit);
    frame.line(6);
    // The planet is looked up from this id, so the id must be stored first. Later steps also use
    // it as the index into stage_visited and stageChecksumSet.
    Global(gv_stage_id) = frame.call(fn_scr_stage_getid);
    Global(gv_planet_id) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    // snow keeps its value from before only when the planet is 5; on every other planet it is
    // cleared on entry.
    if (Global(gv_planet_id).get() != CValue(5)) Global(gv_snow) = 0;
    frame.line(7);
    Global(gv_look_dir) = 1;
    for (const GameVariable* slot : {&v_stagescore, &v_dashTalk, &v_cinematic, &v_stage_end, &v_stage_camx,
                                     &v_stage_camy, &v_stage_alert})
        Global(*slot) = 0;
    FillGlobalDown(v_stage_puzzle, 2, "");
    // Seven buttons, 0 to 6, all start unset, so button states do not carry over from the room
    // before.
    FillGlobalDown(v_stage_buttons, 6, 0);
    for (const GameVariable* slot : {&v_time_room, &v_time_menu, &v_stop, &v_pause, &v_inventory, &v_stoptime,
                                     &v_psitime, &v_minigame})
        Global(*slot) = 0;
    for (const GameVariable* slot : {&v_tutoline, &v_jetpack_time, &v_screenshake, &v_underwater, &v_killall,
                                     &v_backView, &v_questa})
        Global(*slot) = 0;
    Global(gv_stageSelect) = 99;
    frame.line(8);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    // Overwrites every variable listed in kFixedValues, so a different starting value for one of
    // them must be assigned below this call.
    SetAll(self, kFixedValues);
    Var(self, v_colorFrame) = frame.call(fn_make_color_hsv, 245, 30, 16);
    Var(self, v_c_ltred) = frame.call(fn_make_colour_rgb, 238, 166, 169);
    Var(self, v_c_ltblu) = frame.call(fn_make_colour_rgb, 153, 255, 255);
    FillDown(self, v_htmlDebug, 10, 0);
    FillDown(self, v_ansAr, 3, 0);
    FillDown(self, v_getfps, 9, 0);
    FillDown(self, v_qbframe, 4, 0);
    FillDown(self, v_ansTx, 3, "");
    FillDown(self, v_repCo, 2, 16777215);
    // These copies record the globals as they stand at this point. underwater was cleared in step
    // 7 just before, whereas iScan and rido are not reset in this event.
    Var(self, v_iScanSet) = Global(gv_iScan).get();
    Var(self, v_uwset) = Global(gv_underwater).get();
    Var(self, v_ridset) = Global(gv_rido).get();
    // All five start from the same health value, so at the start of a room none of them differs
    // from another.
    for (const GameVariable* slot : {&v_inDangerHp, &v_regenSet, &v_invhpset, &v_hptemp, &v_hp_temp})
        Var(self, *slot) = Global(gv_player_hp).get();
    Global(gv_wikiMode) = 0;
    frame.line(9);
    // Other rooms do not touch angledir here, so it keeps the value it had on entry.
    if (RoomIsOneOf(room, {rm::rm_menu, rm::rm_stage_road, rm::rm_stage_roboss, rm::rm_stage_ionRoad}))
        Global(gv_angledir) = 7;
    frame.line(10);
    // Read after step 7 has cleared inventory; taking the copies earlier would record the state of
    // the room before.
    Var(self, v_invset) = Global(gv_inventory).get();
    Var(self, v_inv_temp) = Global(gv_inventory).get();
    // The argument 0 asks for the saved bindings and not for a reset, so keys missing from the
    // file get their defaults.
    Var(self, v_rem) = frame.call(fn_scr_remap_load, 0);
    // This is the table that scr_remapgp_getfunction searches and scr_remapgp_save writes, so both
    // depend on this event having run.
    Var(self, v_rgp) = frame.call(fn_scr_remapgp_load, 0);
    Var(self, v_mytitle_ar)[7] = "CONSTRUCTOR";
    Var(self, v_mytitle_ar)[6] = "SRUVIVAL GEAR";
    Var(self, v_mytitle_ar)[5] = "SCANS";
    Var(self, v_mytitle_ar)[4] = frame.call(fn_scr_text, 213);
    Var(self, v_mytitle_ar)[3] = frame.call(fn_scr_text, 156);
    Var(self, v_mytitle_ar)[2] = frame.call(fn_scr_text, 155);
    Var(self, v_mytitle_ar)[1] = frame.call(fn_scr_text, 154);
    Var(self, v_mytitle_ar)[0] = "";
    Var(self, v_str_credits) = frame.call(fn_scr_text, 230);
    Var(self, v_str_names) = frame.call(fn_scr_text, 231);
    Var(self, v_str_title) = frame.call(fn_scr_text, 105);
    // Must stay ahead of the sum of ilist and icell below, which reads two of its variables, and
    // ahead of step 31, which gives saveOptions another value in two rooms.
    SetAll(self, kSecondBlock);
    {
        // Folds five options into one number as they stand on entry; a change to any single one of
        // them changes the sum.
        CValue sum = Global(gv_bgm_vol).get();
        sum += Global(gv_sfx_vol).get();
        sum += Global(gv_rumble).get();
        sum += Global(gv_language).get();
        sum += Global(gv_brightness).get();
        Var(self, v_optionSum) = sum;
    }
    Var(self, v_igroup) = Global(gv_menu_group).get();
    Var(self, v_group_set) = Global(gv_menu_group).get();
    {
        // Both parts were set to 0 by kSecondBlock, so ilast starts at 0 as well.
        CValue last = Var(self, v_ilist).get();
        last += Var(self, v_icell).get();
        Var(self, v_ilast) = last;
    }
    // Durations are written as multiples of this value, in steps. At the 60 set in step 4, speed *
    // 2 is 120 steps, or two seconds, and speed * 0.2 is 12 steps.
    const CValue speed = Builtin(self, b_room_speed).get();
    Var(self, v_rmtimer) = speed;
    Var(self, v_timer)[2] = speed * CValue(2);
    Var(self, v_timer)[1] = speed;
    Var(self, v_timer)[0] = 0;
    Var(self, v_set_pause) = Global(gv_pause).get();
    Var(self, v_blink_cd) = speed;
    Var(self, v_colorchange) = speed * CValue(0.2);
    // The minimap starts hidden while playIntro is above 0 and shown otherwise.
    Var(self, v_minimap) = Global(gv_playIntro).get() > CValue(0) ? 0 : 1;
    Var(self, v_bg_hsp) = -1;
    Var(self, v_bg_hsp) = 0;
    Var(self, v_secretFound) = 0;
    // Frames of the room-change fade shown so far.
    Var(self, v_eyefxFrames) = 0;
    Var(self, v_questUpdate) = 0;
    Var(self, v_questCompleted) = 0;
    frame.line(11);
    frame.call(fn_scr_stage);
    frame.call(fn_scrTeleporterCosts);
    // Taken once, after scr_stage has run, and reused by steps 12, 13, 15, 18 and 23, so they all
    // agree on whether this room is a stage.
    const bool inStage = Global(gv_stage).get() > CValue(0);
    frame.line(12);
    // The existence test keeps a second instance from being made when the room already has one;
    // the other support objects are created under the same kind of test.
    if (inStage && !frame.call(fn_instance_exists, obj::block_body_anchor).truth())
        frame.call(fn_instance_create_depth, x, y, 800, obj::block_body_anchor);
    // Unlike the anchor above, this one is also created in rooms that are not stages.
    if (!frame.call(fn_scrInstanceExists, obj::o_mouse).truth())
        frame.call(fn_scr_create_depth, x, y, -1410065407, obj::o_mouse);
    frame.line(13);
    if (inStage) {
        // At 60 steps a second this is 360 steps, or six seconds.
        Builtin(self, b_alarm, 3) = speed * CValue(6);
        // In GameMaker a lower depth is drawn later, so depth - 100 puts this object in front of
        // the controller.
        if (!frame.call(fn_scrInstanceExists, obj::o_control_front).truth())
            frame.call(fn_scr_create_depth, x, y, Builtin(self, b_depth).get() - CValue(100), obj::o_control_front);
        // Secrets count on a stage's first visit only.
        Var(self, v_secretFound) = 0;
        const int32_t stageId = Global(gv_stage_id).get().toInt();
        // The flag is tested before it is raised further down. Raising it first would mean that no
        // secret stage was ever counted.
        if (Global(gv_stage_visited).get()[stageId] < CValue(1)) {
            for (int32_t secret : kSecretStages) {
                // The list holds room ids, so the room is compared and not the stage id. The first
                // match ends the search.
                if (room == CValue(secret)) {
                    Var(self, v_secretFound) = 1;
                    break;
                }
            }
            Global(gv_stage_visited)[stageId] = 1;
            frame.call(fn_scr_debug_message, "(=) STAGE ID DISCOVERED!");
        }
        // Energy the player dropped at death.
        const CValue pending = Global(gv_souls_temp).get();
        // The four slots are the room, the amount, and the x and y of the drop. One slot that is
        // not 0 is enough to move all four.
        if (pending[0] != CValue(0) || pending[1] != CValue(0) || pending[2] != CValue(0) ||
            pending[3] != CValue(0)) {
            // The values move to souls before souls_temp is cleared. The clearing keeps the next
            // room from moving the same drop again, and any drop still held in souls is replaced.
            for (int32_t i = 3; i >= 0; --i) Global(gv_souls)[i] = pending[i];
            FillGlobalDown(v_souls_temp, 3, 0);
            // The energy now belongs to the drop, so the player must not hold it as well. Without
            // a pending drop, player_energy is left alone.
            Global(gv_player_energy) = 0;
        }
        // Evaluated after the move above, so a drop that has just come over from souls_temp
        // already counts.
        bool dropHere = Global(gv_souls).get()[0] == room && Global(gv_souls).get()[1] > CValue(0);
        if (Global(gv_casual).get() == CValue(1)) {
            // With casual at 1 the drop is moved to the current room at position 0, 0 and is
            // created whatever its amount, even 0. The amount in slot 1 is kept.
            Global(gv_souls)[0] = room;
            Global(gv_souls)[2] = 0;
            Global(gv_souls)[3] = 0;
            dropHere = true;
        }
        if (dropHere) {
            const CValue souls = Global(gv_souls).get();
            // y is reduced by 2, which places the object two pixels above the stored spot, since y
            // grows downwards.
            CValue drop = frame.call(fn_scr_create_depth, souls[2], souls[3] - CValue(2), 530, obj::o_souls);
            if (frame.call(fn_instance_exists, drop).truth()) {
                // The buffer is taken off the amount and the result is held between 0 and that
                // amount: 500 with a buffer of 120 leaves 380, and with a buffer of 600 it leaves
                // 0.
                const CValue kept =
                    frame.call(fn_clamp, souls[1] - Global(gv_player_energybuff).get(), 0, souls[1]);
                for (ZMObjectBase* energy : frame.with(drop)) Var(energy, v_souls) = kept;
            }
        }
    }
    frame.line(14);
    frame.call(fn_scr_inv_craftreq_init);
    frame.call(fn_scr_control_bgstop_init);
    frame.call(fn_scr_bgm, 1, room);
    frame.call(fn_scr_audio_reset_listener);
    frame.line(15);
    if (inStage) {
        Global(gv_stage_name) = frame.call(fn_scr_stage_get_name, room);
        frame.call(fn_scr_sfx, snd::snd_58);
    }
    frame.line(16);
    // One light sits at x 0 and the other at the view width, both at y 0. The handles are kept in
    // the instance so that later code can reach them.
    Var(self, v_mylile) = frame.call(fn_scr_light_create, spr::light, 0, 0, 2, 8388736);
    Var(self, v_myliri) = frame.call(fn_scr_light_create, spr::light, Global(gv_setview_w).get(), 0, 2, 8388736);
    frame.line(17);
    if (!frame.call(fn_instance_exists, obj::o_control_backgrounds).truth())
        frame.call(fn_instance_create_depth, x, y, 5120000, obj::o_control_backgrounds);
    frame.line(18);
    // Outside a stage the loot script is not called and the value is 1.
    Global(gv_stage_loot) = inStage ? frame.call(fn_scr_inv_stageloot) : CValue(1);
    frame.line(19);
    // Replaces the 0 given to alarm 0 in step 3. At speed 60 the alarms run out after 5, 120 and
    // 60 steps, so alarm 2 comes before alarm 1.
    Builtin(self, b_alarm, 0) = 5;
    Builtin(self, b_alarm, 1) = speed * CValue(2);
    Builtin(self, b_alarm, 2) = speed;
    frame.line(20);
    // Builds the keyboard table again, replacing the one from step 10 together with anything
    // changed in it since.
    Var(self, v_rem) = frame.call(fn_scr_remap_load, 0);
    frame.line(21);
    frame.call(fn_scr_bgfxspd_init);
    frame.call(fn_scr_control_weather_init);
    frame.call(fn_scrQuestInit);
    frame.call(fn_scr_debugmsg, "QVINIT: CONTROL INIT SCRIPT END");
    frame.line(22);
    // Uses the planetId stored in step 8, not the one looked up again in step 26.
    Global(gv_iMoon) = Var(self, v_planetId).get() == CValue(6) ? 1 : 0;
    // Cleared before step 23, which stores the quest progress in questUpdate; in rooms that are
    // not stages it stays 0.
    Var(self, v_questUpdate) = 0;
    Var(self, v_questCompleted) = 0;
    frame.line(23);
    if (inStage) {
        // Grows on every entry to a stage, while stage_visited stops at 1: after three entries
        // from 0 this element is 3.
        Global(gv_stageChecksumSet)[Global(gv_stage_id).get().toInt()] += kStageVisitIncrement;
        Var(self, v_questUpdate) = frame.call(fn_scrQuestProgress, 0);
    }
    frame.line(24);
    // Debug mode is switched off only when console is also above 0; otherwise its value stays.
    if (Global(gv_zdebug).get() > CValue(0) && Global(gv_console).get() > CValue(0)) Global(gv_zdebug) = 0;
    frame.line(25);
    frame.call(fn_scrLayerVisible, "LCOL", false);
    frame.call(fn_scrLayerVisible, "SETUP", true);
    frame.line(26);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(27);
    {
        // On a console the stored noise option is ignored and counts as 0, so the glitch object is
        // not created there; the option itself is not changed.
        const CValue noise = Global(gv_console).get() > CValue(0) ? CValue(0) : Global(gv_fx_noise).get();
        if (noise > CValue(0) && !frame.call(fn_instance_exists, obj::glitch_controller).truth())
            frame.call(fn_instance_create_depth, 0, 0, Builtin(self, b_depth).get() + CValue(100), obj::glitch_controller);
    }
    frame.line(28);
    // Cleared a second time, after the initialisers in between, so a value set by one of them does
    // not last past this point.
    Global(gv_cinematic) = 0;
    // These five slots and the setStat array are filled before step 30 calls the update scripts,
    // so those scripts find the values of this room.
    Var(self, v_setRichPresence)[4] = Global(gv_stage).get();
    Var(self, v_setRichPresence)[3] = Global(gv_progress).get();
    Var(self, v_setRichPresence)[2] = Global(gv_stage_id).get();
    Var(self, v_setRichPresence)[1] = Global(gv_player_level).get();
    Var(self, v_setRichPresence)[0] = Global(gv_hardmode).get();
    // Element 4 alone starts at -1; the other ten of the eleven start at 0.
    for (int32_t i = 10; i >= 0; --i) Var(self, v_setStat)[i] = i == 4 ? -1 : 0;
    Builtin(self, b_alarm, 6) = speed * CValue(6);
    frame.line(29);
    {
        // Steam is started only on these two os_type values, off consoles, and while the steam
        // global is still 0. It comes ahead of the update calls in step 30.
        const CValue os = Builtin(self, b_os_type).get();
        if ((os == CValue(0) || os == CValue(6)) && Global(gv_console).get() == CValue(0) &&
            Global(gv_steam).get() == CValue(0))
            frame.call(fn_scrSteamInit);
    }
    frame.line(30);
    frame.call(fn_scrUpdateRichPresence);
    frame.call(fn_scrUpdateStats);
    frame.call(fn_scrUpdateAchievements);
    frame.line(31);
    // kSecondBlock has set saveOptions to 0, so this must come later; in all other rooms it stays
    // 0.
    if (RoomIsOneOf(room, {rm::rm_menu, rm::rm_saveslot})) Var(self, v_saveOptions) = 60;
    frame.line(32);
    frame.call(fn_scr_inv_size);
    Global(gv_armor) = frame.call(fn_scr_inv_armor, 0);
    frame.line(33);
    frame.call(fn_scr_debug_message, "ROOM CONTROL START -> UPDATES COMPLETED..");
    frame.line(34);
    // Position k in this list goes with element k of time_best, so the order of the four variables
    // matters.
    const GameVariable* times[] = {&v_time0, &v_time1, &v_time2, &v_time3};
    for (const GameVariable* slot : times) Var(self, *slot) = 0;
    if (RoomIsOneOf(room, {rm::rm_saveslot, rm::rm_stats})) {
        // A slot without a best time keeps the number 0 and only a value above 0 is decoded, so
        // the time variables hold either 0 or the result of scr_time_decode.
        for (int32_t k = 3; k >= 0; --k) {
            const CValue best = Global(gv_time_best).get()[k];
            if (best > CValue(0)) Var(self, *times[k]) = frame.call(fn_scr_time_decode, best, 1);
        }
    }
}

// End step: the view, the edge lights and the pause toggle.
void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_control_Step_2, self, other);
    frame.line(1);
    // Despite the name of the script, this call comes from the End Step event, which GameMaker
    // runs after the Begin Step and Step events of the same frame.
    frame.call(fn_scrControlBeginStep);
}

GameEvent g_create("o_control", EVENT_CREATE, 0, &Create);
GameEvent g_endStep("o_control", EVENT_STEP, EVENT_STEP_END, &EndStep);

}  // namespace
