// scr_init(): builds the game's global state, reads the options, runs the
// other subsystems' initialisers and sets up the camera of view 0. It runs
// as the start-up instance, so its few instance variables land there.

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/core/startup/folder_names.h"

namespace {

// A global and the value it starts with: a number, a text, or false.
struct StartValue {
    // Built from the global's name; SetAll passes it to Global() to reach the variable.
    GameVariable slot;
    // Used only when text is null and isFalse is not set.
    double number = 0;
    // Null means "no text". A non-null pointer wins over number, so text rows carry a 0 that is
    // never stored.
    const char* text = nullptr;
    // Stores a real false instead of the number 0; the haveserver row uses it.
    bool isFalse = false;
};

// Taking the array by reference lets N be deduced, so a table can grow without a count to update.
// Rows are written in order and overwrite what is there: when a name occurs in several tables, the
// table applied last decides its value.
template <size_t N>
void SetAll(StartValue (&values)[N]) {
    for (StartValue& v : values) {
        if (v.text != nullptr) {
            Global(v.slot) = CValue(v.text);
        } else if (v.isFalse) {
            Global(v.slot) = false;
        } else {
            Global(v.slot) = v.number;
        }
    }
}

// Writes a global array from its highest index down to `low`, so it has its
// final length after the first write.
void FillDown(const GameVariable& array, int32_t high, const CValue& value, int32_t low = 0) {
    // Both ends are included: high 8 and low 0 write nine entries. The index is signed so that the
    // loop can end at -1 when low is 0; with high below low nothing is written.
    for (int32_t i = high; i >= low; --i) Global(array)[i] = value;
}

// stageTotal sizes the two checksum arrays, so this table has to be applied before they are
// written.
StartValue kBuildValues[] = {
    {GameVariable("gameName"), 0, "VANTOR"},
    {GameVariable("epicUserId"), 0, ""},
    {GameVariable("epicAccountId"), 0, ""},
    {GameVariable("epicStore"), 0},
    {GameVariable("epicStats"), 0},
    {GameVariable("sendAchievements"), 0},
    {GameVariable("healCd"), 0},
    {GameVariable("healCdInit"), 300},
    {GameVariable("fastLoad"), 0},
    {GameVariable("indexAnim"), 0},
    {GameVariable("duvTimer"), 0},
    {GameVariable("scanCrit"), 0},
    {GameVariable("timelapse"), 0},
    {GameVariable("useMe"), 0},
    {GameVariable("useBuffer"), 0},
    {GameVariable("wikiMode"), 0},
    {GameVariable("dashTalk"), 0},
    {GameVariable("camLift"), 0},
    {GameVariable("camLower"), 0},
    {GameVariable("screenBomb"), 0},
    {GameVariable("cinematic"), 0},
    {GameVariable("glitch"), 0},
    {GameVariable("healMax"), 1},
    {GameVariable("highlight"), 0},
    {GameVariable("betaverseEntry"), rm::rm_stage_ionCity},
    {GameVariable("highlightColor"), 16777215},
    {GameVariable("stage_puzzle_lock"), 0},
    {GameVariable("stageTotal"), 123},
};

// allNew is the source for freeAim and player_skills, which copy it later in ScrInit; changing the
// 1 here changes all three.
StartValue kGeneralValues[] = {
    {GameVariable("conversation"), 0},
    {GameVariable("chargeFired"), 0},
    {GameVariable("diagonalAim"), 0},
    {GameVariable("canJumpToWiki"), 0},
    {GameVariable("killNumba"), 0},
    {GameVariable("inDanger"), 0},
    {GameVariable("inDangerReason"), 0, ""},
    {GameVariable("allNew"), 1},
    {GameVariable("worldMapScale"), 64},
    {GameVariable("mapTargetId"), -1},
    {GameVariable("mapTargetX"), 0},
    {GameVariable("mapTargetY"), 0},
    {GameVariable("slotIntro"), 0},
    {GameVariable("player_hack"), 0},
    {GameVariable("player_dash"), 0},
    {GameVariable("control_dpad"), 1},
    {GameVariable("player_karma"), 0},
    {GameVariable("newLight"), 2},
    {GameVariable("playIntro"), 1},
};

// zdebug at 0 keeps o_marker undrawn. diagonalAim is also in the general table, and since this
// table is applied later, its value is the one that stays.
StartValue kAimValues[] = {
    {GameVariable("zdebug"), 0},
    {GameVariable("aimDir"), 990},
    {GameVariable("aimDirLeft"), 0},
    {GameVariable("aimDirRight"), 0},
    {GameVariable("aimDirUp"), 0},
    {GameVariable("aimDirDown"), 0},
    {GameVariable("diagonalAim"), 0},
    {GameVariable("autoAim"), 1},
    {GameVariable("autoAimSet"), 1},
    {GameVariable("autoAimTarget"), 0},
    {GameVariable("autoAimRange"), 160},
};

StartValue kTestValues[] = {
    {GameVariable("crashtest"), 0},
    {GameVariable("capture"), 0},
    {GameVariable("iframes"), 0},
    {GameVariable("casual"), 0},
    {GameVariable("noob"), 0},
    {GameVariable("hardcore"), 0},
    {GameVariable("mouselock"), 1},
    {GameVariable("gravLow"), 0},
    {GameVariable("edit"), 0},
    {GameVariable("iMoon"), 0},
};

// serverPort is stored as text, like serverIp, so code that needs a number has to convert it.
// client and isConnected start at -1, not 0.
StartValue kOnlineValues[] = {
    {GameVariable("ridox"), 0},
    {GameVariable("clientId"), 0},
    {GameVariable("control_gptype"), 0},
    {GameVariable("isConnected"), -1},
    {GameVariable("isServer"), 0},
    {GameVariable("client"), -1},
    {GameVariable("serverIp"), 0, "127.0.0.1"},
    {GameVariable("serverPort"), 0, "6565"},
    {GameVariable("iWaito"), 10},
    {GameVariable("iDebug"), 0, ""},
};

// The haveserver row spells out nullptr to reach the fourth field, isFalse.
StartValue kServerValues[] = {
    {GameVariable("server"), -1},
    {GameVariable("broadcast_server"), -1},
    {GameVariable("haveserver"), 0, nullptr, true},
    {GameVariable("serverType"), 6},
    {GameVariable("serverName"), 0, "IO"},
    {GameVariable("PlayerTotal"), 0},
    {GameVariable("BaddieCount"), 0},
    {GameVariable("killNumba"), 0},
};

// Clears switch_os, playstation and xboxone, so it must be applied before platform detection;
// applied afterwards it would wipe the result.
StartValue kPlayerStateValues[] = {
    {GameVariable("player_energybuff"), 0},
    {GameVariable("switch_debug"), 0},
    {GameVariable("switch_os"), 0},
    {GameVariable("switch_id"), -1},
    {GameVariable("switch_mounted"), 0},
    {GameVariable("player_usable"), 0},
    {GameVariable("player_hspeed"), 0},
    {GameVariable("player_vspeed"), 0},
    {GameVariable("player_poison"), 0},
    {GameVariable("player_burn"), 0},
    {GameVariable("playstation"), 0},
    {GameVariable("xboxone"), 0},
    {GameVariable("iSuspending"), 0},
    {GameVariable("steam"), 0},
    {GameVariable("console"), 0},
    {GameVariable("backView"), 0},
    {GameVariable("hot"), 0},
    {GameVariable("iScan"), -1},
    {GameVariable("iScanBar"), 0},
    {GameVariable("iScanTotal"), 0},
    {GameVariable("iScanLast"), 0},
    {GameVariable("iScanBarMax"), 160},
    {GameVariable("wikiMode"), 0},
    {GameVariable("wikiFilter"), 0},
};

// Applied only on the four os_type values that go on to call scrSteamInit. steam itself is also
// cleared in the player state table, so it has a value on the other platforms too.
StartValue kSteamValues[] = {
    {GameVariable("steam"), 0},
    {GameVariable("steam_appid"), 0},
    {GameVariable("steam_userid"), 0},
    {GameVariable("steam_username"), 0, ""},
};

// Defaults that have to be in place before the options are read, since applying them afterwards
// would undo loaded settings.
StartValue kOptionValues[] = {
    {GameVariable("language"), 0},
    {GameVariable("canPlatform"), 1},
    {GameVariable("rumble"), 1},
    {GameVariable("saveid"), 0},
    {GameVariable("saved"), 0},
    {GameVariable("savebuff"), 0},
    {GameVariable("loadid"), 0},
    {GameVariable("loaded"), 0},
    {GameVariable("loadbuff"), 0},
    {GameVariable("saveido"), 0},
    {GameVariable("savedo"), 0},
    {GameVariable("savebuffo"), 0},
    {GameVariable("loadido"), 0},
    {GameVariable("loadedo"), 0},
    {GameVariable("loadbuffo"), 0},
    {GameVariable("saveidm"), 0},
    {GameVariable("savedm"), 0},
    {GameVariable("savebuffm"), 0},
    {GameVariable("loadidm"), 0},
    {GameVariable("loadedm"), 0},
    {GameVariable("loadbuffm"), 0},
};

StartValue kModeValues[] = {
    {GameVariable("underwater"), 0},
    {GameVariable("homerun"), 0},
    {GameVariable("homerun_time"), 5940},
    {GameVariable("homerun_skip"), 0},
    {GameVariable("jetpack"), 0},
    {GameVariable("terminal"), 0},
    {GameVariable("jetpack_time"), 0},
    {GameVariable("jetpack_timemax"), 30},
};

StartValue kCameraValues[] = {
    {GameVariable("skill_req"), 0},
    {GameVariable("teleported"), 0},
    {GameVariable("screenshot"), 0},
    {GameVariable("logit"), 0},
    {GameVariable("cam_right"), 0},
    {GameVariable("cam_left"), 0},
    {GameVariable("cam_down"), 0},
    {GameVariable("cam_up"), 0},
    {GameVariable("control_mouse"), 0},
    {GameVariable("bg_depth"), 104},
    {GameVariable("stage_anim"), 0},
    {GameVariable("control_input"), 0},
};

StartValue kTimeValues[] = {
    {GameVariable("character"), 0},
    {GameVariable("hardmode"), 0},
    {GameVariable("minigame"), 0},
    {GameVariable("minigame_score"), 0},
    {GameVariable("time_room"), 0},
    {GameVariable("time_menu"), 0},
    {GameVariable("time_total"), 0},
    {GameVariable("time_daysleft"), 0},
};

// loading starts at 1, and o_fx_whiteFall raises its opacity only while loading is 0, so the
// effect holds until the flag is cleared.
StartValue kRoomValues[] = {
    {GameVariable("brightness"), 1},
    {GameVariable("saveslot"), 1},
    {GameVariable("autoedge"), 0},
    {GameVariable("killslot"), 0},
    {GameVariable("loading"), 1},
    {GameVariable("playerx"), 0},
    {GameVariable("playery"), 0},
    {GameVariable("scorecap"), 0},
    {GameVariable("pushnow"), 0},
    {GameVariable("store_open"), 0},
    {GameVariable("tutoline"), 0},
};

StartValue kScreenValues[] = {
    {GameVariable("slot"), 0},
    {GameVariable("blink"), 0},
    {GameVariable("blink2"), 0},
    {GameVariable("blink3"), 0},
    {GameVariable("blink4"), 0},
    {GameVariable("dialog"), 0, ""},
    {GameVariable("dialogBuffer"), 0, ""},
    {GameVariable("characterBuffer"), 0},
    {GameVariable("rain_hmax"), 320},
    {GameVariable("stage_loot"), 1},
    {GameVariable("mouseactive"), 0},
    {GameVariable("teleportCosts"), 200},
    {GameVariable("view_look"), 0},
    {GameVariable("questa"), 0},
    {GameVariable("questAll"), 17},
    {GameVariable("gpactive"), 0},
};

StartValue kStageValues[] = {
    {GameVariable("stage_alert"), 0},
    {GameVariable("stage_flash"), 0},
    {GameVariable("stage_id"), 0},
    {GameVariable("stage_name"), 0, ""},
    {GameVariable("stage_active"), rm::rm_stage_start},
};

// view_follow holds an object index and not an instance, so it can be set before an instance of
// that object exists.
StartValue kWorldValues[] = {
    {GameVariable("enemy_exists"), 0},
    {GameVariable("angle"), 0},
    {GameVariable("screenshake"), 0},
    {GameVariable("mousex"), 0},
    {GameVariable("mousey"), 0},
    {GameVariable("mouse"), 0},
    {GameVariable("look_dir"), 1},
    {GameVariable("look_up"), 0},
    {GameVariable("look_down"), 0},
    {GameVariable("look_left"), 0},
    {GameVariable("look_right"), 0},
    {GameVariable("leg_dir"), 1},
    {GameVariable("menu_group"), 1},
    {GameVariable("move_invert"), 0},
    {GameVariable("move_press"), 0},
    {GameVariable("move_press_nomo"), 0},
    {GameVariable("move_press_mouse"), 0},
    {GameVariable("move_up"), 0},
    {GameVariable("move_down"), 0},
    {GameVariable("move_left"), 0},
    {GameVariable("move_right"), 0},
    {GameVariable("move_sprint"), 0},
    {GameVariable("move_sprint_press"), 0},
    {GameVariable("move_fire"), 0},
    {GameVariable("move_jump"), 0},
    {GameVariable("move_jump_press"), 0},
    {GameVariable("grav"), 0.28},
    {GameVariable("darkness"), 0.5},
    {GameVariable("details"), 5},
    {GameVariable("pickup_distance"), 64},
    {GameVariable("pickup_sound"), 0},
    {GameVariable("pickup_speed"), 4},
    {GameVariable("firemode"), 0},
    {GameVariable("view_follow"), obj::o_player_creator},
    {GameVariable("reloadcd"), 0},
};

// The maxima here feed values worked out right after the table is applied: player_psimin,
// player_psi and player_oxygen. player_level likewise decides player_req.
StartValue kPlayerValues[] = {
    {GameVariable("thunder"), 0},
    {GameVariable("player_level"), 1},
    {GameVariable("player_levelmax"), 80},
    {GameVariable("player_skillpoints"), 1},
    {GameVariable("player_hpmin"), 1},
    {GameVariable("player_hpbonus"), 0},
    {GameVariable("player_psimax"), 240},
    {GameVariable("player_psibonus"), 0},
    {GameVariable("player_psicd"), 60},
    {GameVariable("player_oxygen_max"), 360},
    {GameVariable("player_energy"), 0},
    {GameVariable("player_reserve"), 0},
    {GameVariable("player_epmod"), 0},
    {GameVariable("player_shield"), 0},
    {GameVariable("player_parry"), 0},
    {GameVariable("player_fire"), 0},
    {GameVariable("player_key"), 0},
    {GameVariable("player_move"), 1},
    {GameVariable("player_exists"), 0},
    {GameVariable("player_headset"), 1},
    {GameVariable("player_light"), 0},
    {GameVariable("psitime"), 0},
    {GameVariable("player_hpmax"), 20},
};

// spawnz, stage_prev and stage_next hold room ids, although their neighbours are plain numbers.
StartValue kProgressValues[] = {
    {GameVariable("spawnx"), 0},
    {GameVariable("spawny"), 0},
    {GameVariable("spawnz"), rm::rm_saveslot},
    {GameVariable("iOnline"), 0},
    {GameVariable("stage"), 0},
    {GameVariable("freeze"), 0},
    {GameVariable("stage_end"), 0},
    {GameVariable("stage_prev"), rm::rm_stage_start},
    {GameVariable("stage_next"), rm::rm_saveslot},
    {GameVariable("charge"), 0},
    {GameVariable("chargemax"), 6},
    {GameVariable("repairtime"), 180},
    {GameVariable("stagescore"), 0},
    {GameVariable("audio"), 0},
};

// fullscreen is only a default: ScrInit hands it to the window near its end, after the desktop
// options have been read.
StartValue kSettingValues[] = {
    {GameVariable("bgm_vol"), 1},
    {GameVariable("sfx_vol"), 1},
    {GameVariable("fullscreen"), 1},
    {GameVariable("fullscreen_check"), 0},
    {GameVariable("window_w"), 1280},
    {GameVariable("window_h"), 720},
    {GameVariable("window_x"), 32},
    {GameVariable("window_y"), 32},
};

// o_stuck_trigger tests inventory for 0 and sets it to 2, so the 0 here means nothing is open.
StartValue kSoundValues[] = {
    {GameVariable("sfx_falloff"), 160},
    {GameVariable("sfx_refdis"), 64},
    {GameVariable("sfx_factor"), 1.1},
    {GameVariable("inventory"), 0},
    {GameVariable("stop"), 0},
    {GameVariable("stoptime"), 0},
};

StartValue kEffectValues[] = {
    {GameVariable("rain"), 0},
    {GameVariable("snow"), 0},
    {GameVariable("rainsound"), 0},
    {GameVariable("dmg_laser"), 2},
    {GameVariable("dmg_explosive"), 12},
    {GameVariable("dmg_bullet"), 2},
    {GameVariable("killall"), 0},
    {GameVariable("rido"), 0},
    {GameVariable("deadzone"), 0.15},
};

StartValue kStatisticValues[] = {
    {GameVariable("blocktype"), 0},
    {GameVariable("view_x"), 0},
    {GameVariable("view_y"), 0},
};

StartValue kCounterValues[] = {
    {GameVariable("stats_quests"), 0},
    {GameVariable("stats_completed"), 0},
    {GameVariable("stats_ngpp"), 0},
    {GameVariable("stats_ngp"), 0},
    {GameVariable("stats_runs"), 0},
    {GameVariable("stats_loot"), 0},
    {GameVariable("stats_bosskills"), 0},
    {GameVariable("stats_died"), 0},
    {GameVariable("stats_kills"), 0},
    {GameVariable("stats_crafting"), 0},
    {GameVariable("buttons_a"), 0},
    {GameVariable("buttons_b"), 0},
    {GameVariable("buttons_ah"), 0},
    {GameVariable("buttons_bh"), 0},
    {GameVariable("buttons_y"), 0},
    {GameVariable("buttons_lb"), 0},
    {GameVariable("buttons_lt"), 0},
    {GameVariable("buttons_rb"), 0},
    {GameVariable("buttons_rt"), 0},
    {GameVariable("butLbHold"), 0},
};

// ammo[i][j] for weapon slots 0 to 4 and columns 0 to 2.
constexpr int kAmmo[5][3] = {{0, 0, 0}, {0, 12, 60}, {0, 2, 70}, {0, 0, 0}, {0, 2, 46}};
// Energy needed per stage rank.
constexpr int kStageReq[9] = {0, 4, 8, 12, 16, 24, 48, 64, 96};
// The texts the online number pad reads.
const char* const kNumba[17] = {"1", "2", "7", "", "", "0", "", "", "0", "", "", "1", "", "6", "5", "6", "5"};

// Works in a fixed order: plain tables first, then values derived from them, platform flags,
// option defaults, the options themselves, the subsystems, and last the display and camera. Moving
// a step up can make it read a global not yet set; moving a table down can overwrite a computed
// value. load_audio, load_full, console_wait and loadwait go on the calling instance, where the
// Step event of o_init reads them.
RValue ScrInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_init, self, other, argc, args);
    // Build, general and aim values.
    frame.line(1);
    // Set first because platform detection, texture filtering and the alpha test setup are all
    // skipped unless html is 0.
    Global(gv_html) = 0;
    {
        CValue fog;
        // Writing index 99 first gives the row its full length of 100 at once. The same is done
        // for mapFog itself, where only row 99 receives a nested array.
        fog[99] = 1;
        Var(self, v_mapFog)[99] = fog;
    }
    frame.line(2);
    SetAll(kBuildValues);
    // With stageTotal at 123 this one write makes indexes 0 to 123 available, 124 entries in all.
    // The next line does the same for the other array.
    Global(gv_stageChecksumGet)[Global(gv_stageTotal).get().toInt()] = 0;
    Global(gv_stageChecksumSet)[Global(gv_stageTotal).get().toInt()] = 0;
    SetAll(kGeneralValues);
    Global(gv_final) = 1;
    if (Global(gv_final).get() == CValue(1)) frame.call(fn_tsk_release_mode, true);
    SetAll(kAimValues);
    // Needs the general table, which sets allNew to 1.
    Global(gv_freeAim) = Global(gv_allNew).get();
    SetAll(kTestValues);
    frame.line(3);
    FillDown(v_achievementShown, 23, 0);
    frame.line(4);
    {
        // The call stays outside the log test because the prefetch is wanted whether or not
        // logging is on; only the message depends on the log.
        const CValue check = frame.call(fn_scrPrefetch);
        if (DebugLog_On()) {
            CValue text = "TEXTURE PAGE / SPRITE PREFETCH: check 0 = ";
            text += frame.call(fn_string, check);
            frame.call(fn_scr_debug_message, text);
        }
    }
    // Online play.
    frame.line(5);
    FillDown(v_replyStore, 9, 0);
    FillDown(v_questClosed, 17, 0);
    SetAll(kOnlineValues);
    // Runs from 16 to 0 to match the 17 entries of kNumba. The digits stay texts, so comparing
    // them with numbers needs a conversion.
    for (int32_t i = 16; i >= 0; --i) Global(gv_iNumba)[i] = CValue(kNumba[i]);
    FillDown(v_snakeVar, 12, 0);
    // Has to be set before the key rows are built, as their inner loop starts from it.
    Global(gv_allKeys) = 11;
    SetAll(kServerValues);
    frame.line(6);
    // Every player's row holds keys allKeys down to 1; index 0 is never written.
    for (int32_t p = 8; p >= 0; --p) {
        // A fresh array for each pass gives the nine rows, 8 down to 0, storage of their own. With
        // allKeys at 11 each row gets keys 11 to 1.
        CValue keys;
        for (int32_t k = Global(gv_allKeys).get().toInt(); k > 0; --k) keys[k] = 0;
        Global(gv_iKeys)[p] = keys;
    }
    frame.line(7);
    Global(gv_capture) = 0;
    Global(gv_crashtest) = 0;
    Global(gv_arena) = 0;
    frame.line(8);
    // The three flags start at 0 and hold o_init in its room until load_full is 1. console_wait is
    // set again once the platform is known.
    Var(self, v_load_audio) = 0;
    Var(self, v_load_full) = 0;
    Var(self, v_console_wait) = 0;
    frame.line(9);
    // Without a new seed GameMaker repeats the same random sequence on every run; this must come
    // before angledir is drawn below.
    frame.call(fn_randomize);
    // Player state, console flags and the scanner.
    frame.line(10);
    SetAll(kPlayerStateValues);
    // The last argument stops the fill at index 1, so it writes 220 entries, 1 to 220, and leaves
    // index 0 alone.
    FillDown(v_iScanDone, 220, 0, 1);
    Global(gv_iScanLast) = 0;
    FillDown(v_achievements, 24, 0);
    frame.call(fn_scr_achievements_reset, 0);
    // Platform detection.
    frame.line(11);
    if (Global(gv_html).get() == CValue(0)) {
        // os_type has a single value, so at most one of the three console flags becomes 1. A value
        // that matches none of these tests leaves them all at 0 and is treated as desktop below.
        const CValue os = Builtin(self, b_os_type).get();
        if (os == CValue(21)) Global(gv_switch_os) = 1;
        if (os == CValue(16) || os == CValue(14) || os == CValue(12)) Global(gv_playstation) = 1;
        if (os == CValue(15)) Global(gv_xboxone) = 1;
        if (os == CValue(0) || os == CValue(9) || os == CValue(6) || os == CValue(1)) {
            SetAll(kSteamValues);
            // Comes after the Steam table so that what it sets is not cleared again.
            frame.call(fn_scrSteamInit);
        }
    }
    frame.line(12);
    // sign() turns the sum of the flags into 0 or 1. On os_type 14, for example, the sum is 0 + 0
    // + 1 and console becomes 1.
    Global(gv_console) =
        frame.call(fn_sign, Global(gv_xboxone).get() + Global(gv_switch_os).get() + Global(gv_playstation).get());
    frame.line(13);
    // Read once and kept, so the window, options and buffer choices below agree with each other
    // even if a later call changes console.
    const bool desktop = Global(gv_console).get() == CValue(0);
    // The 1 on consoles stops o_init from leaving for the intro room until the flag is cleared; on
    // the desktop only load_full and loadwait matter.
    Var(self, v_console_wait) = desktop ? 0 : 1;
    Global(gv_useBuffer) = desktop ? 0 : 1;
    frame.line(14);
    Global(gv_version) = "1.0.4";
    frame.line(15);
    // Keeps the window out of fullscreen during loading. The chosen mode is applied further down,
    // when the options have been read.
    if (desktop) frame.call(fn_window_set_fullscreen, false);
    frame.line(16);
    SetAll(kOptionValues);
    FillDown(v_ending, 3, 0);
    SetAll(kModeValues);
    // Both arrays must exist before the log lines below turn them into text. Each gets nine
    // entries, 8 down to 0.
    FillDown(v_gp_type, 8, "");
    FillDown(v_gp_type_set, 8, "");
    if (DebugLog_On()) {
        CValue text = "(=) GP TYPE SET DEINFED: ";
        text += frame.call(fn_string, Global(gv_gp_type).get());
        text += " SET: ";
        text += frame.call(fn_string, Global(gv_gp_type_set).get());
        frame.call(fn_scr_debug_message, text);
    }
    FillDown(v_item_new, 4, -1);
    frame.line(17);
    // Both setup scripts are called on every platform, without a test of the flags.
    frame.call(fn_scr_switch_setup);
    frame.call(fn_scr_xbox_setup);
    frame.line(18);
    SetAll(kCameraValues);
    // The default for os_type values not tested below. 21 gives 2 and 14 gives 1; 15 writes the
    // same 0 again.
    Global(gv_control_gptype) = 0;
    {
        const CValue os = Builtin(self, b_os_type).get();
        if (os == CValue(21)) Global(gv_control_gptype) = 2;
        if (os == CValue(14)) Global(gv_control_gptype) = 1;
        if (os == CValue(15)) Global(gv_control_gptype) = 0;
    }
    // The remaining values in their order.
    frame.line(19);
    SetAll(kTimeValues);
    FillDown(v_time_mode, 2, 0);
    FillDown(v_time_best, 3, 0);
    SetAll(kRoomValues);
    // The base size, 384 by 216. The view, GUI and camera sizes are all copied from this pair, so
    // a new resolution is set here and in the next line only.
    Global(gv_setview_w) = 384;
    Global(gv_setview_h) = 216;
    Global(gv_view_w) = Global(gv_setview_w).get();
    Global(gv_view_h) = Global(gv_setview_h).get();
    Global(gv_setgui_w) = Global(gv_setview_w).get();
    Global(gv_setgui_h) = Global(gv_setview_h).get();
    SetAll(kScreenValues);
    FillDown(v_boots, 1, 0);
    FillDown(v_bg_active, 9, 0);
    FillDown(v_quickbar, 8, 0);
    SetAll(kStageValues);
    // The condition k + 1 > 0 is the same as k >= 0, so 70 entries are written, 69 down to 0.
    for (int32_t k = 69; k + 1 > 0; --k) Global(gv_stage_tutorial)[k] = 0;
    FillDown(v_upgrade, 8, 0);
    FillDown(v_stage_puzzle, 2, "");
    FillDown(v_stage_buttons, 6, 0);
    // Both limits are included, so one of nine whole numbers from -4 to 4 comes out, 0 among them.
    Global(gv_angledir) = frame.call(fn_irandom_range, -4, 4);
    SetAll(kWorldValues);
    for (int32_t i = 4; i >= 0; --i) {
        // Each slot gets a row of its own, filled from column 2 down. Slot 1 ends as 0, 12, 60 and
        // slot 4 as 0, 2, 46.
        CValue row;
        for (int32_t j = 2; j >= 0; --j) row[j] = kAmmo[i][j];
        Global(gv_ammo)[i] = row;
    }
    Global(gv_c_blumorph_col) = 120;
    // make_colour_hsv takes hue, saturation and value from 0 to 255. The hue is kept in its own
    // global, so the colour can be rebuilt from it.
    Global(gv_c_blumorph) = frame.call(fn_make_colour_hsv, Global(gv_c_blumorph_col).get(), 240, 120);
    SetAll(kPlayerValues);
    // Must follow the player table, because it reads player_level, which is 1 at this point.
    Global(gv_player_req) = frame.call(fn_scr_get_emax, Global(gv_player_level).get());
    Global(gv_player_skills) = Global(gv_allNew).get();
    for (int32_t i = 4; i >= 0; --i) {
        // Index 0 gets 0 and indexes 1 to 4 get 4, in both arrays.
        Global(gv_player_stats)[i] = i == 0 ? 0 : 4;
        Global(gv_player_statstot)[i] = i == 0 ? 0 : 4;
    }
    Global(gv_player_hp) = 1;
    // A sixth of the maximum, rounded down: 240 / 6 = 40. A maximum of 250 would give 41.
    Global(gv_player_psimin) = frame.call(fn_floor, Global(gv_player_psimax).get() / CValue(6));
    Global(gv_player_psi) = Global(gv_player_psimax).get();
    Global(gv_player_oxygen) = Global(gv_player_oxygen_max).get();
    FillDown(v_player_relations, 9, 0);
    FillDown(v_player_teleport, 8, 0);
    FillDown(v_player_drone, 1, 0);
    FillDown(v_souls, 3, 0);
    FillDown(v_souls_temp, 3, 0);
    SetAll(kProgressValues);
    // The current room. When o_init is the caller this is rm_init, because its Create event
    // returns early in other rooms.
    Global(gv_audio_room) = Builtin(self, b_room).get();
    SetAll(kSettingValues);
    for (int32_t i = 8; i >= 0; --i) Global(gv_stage_req)[i] = kStageReq[i];
    SetAll(kSoundValues);
    FillDown(v_playerid, 3, -1);
    SetAll(kEffectValues);
    // Follows the platform flag, so it is 1 only where xboxone was set.
    Global(gv_gp) = Global(gv_xboxone).get();
    SetAll(kStatisticValues);
    FillDown(v_drone_hp, 1, 0);
    Global(gv_view_xw) = Global(gv_setview_w).get();
    Global(gv_view_yh) = Global(gv_setview_h).get();
    // The centre of the view, 192 and 108, which o_init uses to place its loading text.
    Global(gv_view_xw2) = Global(gv_view_xw).get() / CValue(2);
    Global(gv_view_yh2) = Global(gv_view_yh).get() / CValue(2);
    SetAll(kCounterValues);
    frame.line(20);
    // Comes before the options are read, so a reset here cannot discard loaded values.
    frame.call(fn_scr_ini_reset);
    frame.line(21);
    // Ten steps of delay, counted down by the Step event of o_init once loading is done.
    Var(self, v_loadwait) = 10;
    // Options file: read now on the desktop, in the background on consoles.
    frame.line(22);
    if (desktop) {
        // The read, the close and load_full all depend on the file having opened. ini_close
        // belongs to this open, as GameMaker works on one ini file at a time.
        if (frame.call(fn_scr_ini_xopen, "options.van") == CValue(true)) {
            frame.call(fn_scr_debug_message, "*** LOAD OPTIONS!");
            frame.call(fn_scr_ini_load_options);
            frame.call(fn_ini_close);
            Var(self, v_load_full) = 1;
        }
    } else {
        // load_full is not set on this path, so o_init goes on waiting after ScrInit returns.
        frame.call(fn_scr_ini_load_options_buffer);
    }
    frame.line(23);
    frame.call(fn_audio_falloff_set_model, 5);
    // The first three numbers are the direction the listener faces and the last three its up
    // direction. Facing (0, 1, 0) with up (0, 0, 1) puts the right-hand side at (1, 0, 0), so
    // sounds at a larger x are heard on the right.
    frame.call(fn_audio_listener_orientation, 0, 1, 0, 0, 0, 1);
    frame.line(24);
    // With filtering off, pixels keep hard edges when the small 384 by 216 picture is scaled up.
    if (Global(gv_html).get() == CValue(0)) frame.call(fn_texture_set_interpolation, false);
    frame.line(25);
    frame.call(fn_scr_skills_init);
    frame.call(fn_scr_weapon_init);
    frame.call(fn_scr_inv_init);
    frame.call(fn_scr_controls_reset);
    frame.call(fn_scr_controls_init);
    frame.line(26);
    // Gives scr_balance a fixed starting point of 1 for both values, whatever the initialisers
    // above left in them.
    Global(gv_player_hp) = 1;
    Global(gv_player_hpmin) = 1;
    frame.call(fn_scr_balance);
    // Filled up only after scr_balance, so the player starts with full health even if the
    // balancing changes the default maximum of 20.
    Global(gv_player_hp) = Global(gv_player_hpmax).get();
    frame.line(27);
    // The GUI layer gets the same size as the view, so one GUI unit covers one view pixel.
    frame.call(fn_display_set_gui_size, Global(gv_setview_w).get(), Global(gv_setview_h).get());
    frame.call(fn_scr_debugmsg, "QVINIT: GUI SET!");
    frame.line(28);
    frame.call(fn_scr_debugmsg, "QVINIT: PARTICLES SET!");
    // Uses the value from the options where they supplied one, otherwise the default of 1.
    if (desktop) frame.call(fn_window_set_fullscreen, Global(gv_fullscreen).get());
    frame.line(29);
    frame.call(fn_scr_debugmsg, "QVINIT: LOADING AUDIO GROUP!");
    frame.line(30);
    if (Global(gv_html).get() == CValue(0)) {
        // The threshold is set only when this code switches the test on; if it is already enabled,
        // its threshold stays as it is. With 2, pixels whose alpha is 2 or less out of 255 are not
        // drawn.
        if (!frame.call(fn_gpu_get_alphatestenable).truth()) {
            frame.call(fn_gpu_set_alphatestenable, true);
            frame.call(fn_gpu_set_alphatestref, 2);
        }
        frame.call(fn_application_surface_enable, true);
    }
    // The camera of view 0.
    frame.line(31);
    {
        // The same two sizes go into both matrices, which keeps the camera's centre and its extent
        // in step.
        const CValue w = Global(gv_setview_w).get();
        const CValue h = Global(gv_setview_h).get();
        // The camera has to exist and be bound to view 0 first, since the two calls below fetch it
        // from there.
        Builtin(self, b_view_camera, 0) = frame.call(fn_camera_create);
        // The eye sits at (384, 216, -10) and looks at (384, 216, 0), straight along z with y as
        // the up axis. That point is the middle of the picture, so a 384 by 216 projection covers
        // x from 192 to 576 and y from 108 to 324.
        CValue view = frame.call(fn_matrix_build_lookat, w, h, -10, w, h, 0, 0, 1, 0);
        // Near and far are distances from the eye. With the eye at z -10, depths from -9 to 31990
        // are visible and things outside that range are clipped.
        CValue projection = frame.call(fn_matrix_build_projection_ortho, w, h, 1, 32000);
        frame.call(fn_camera_set_view_mat, Builtin(self, b_view_camera, 0).get(), view);
        frame.call(fn_camera_set_proj_mat, Builtin(self, b_view_camera, 0).get(), projection);
    }
    frame.line(32);
    frame.call(fn_scr_debugmsg, "QVINIT: END!");
    return frame.ret();
}

// Registers the function under the name by which o_init calls it; renaming one side alone breaks
// the start-up.
GameScript g_script("scr_init", &ScrInit);

}  // namespace
