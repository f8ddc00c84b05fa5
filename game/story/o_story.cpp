// o_story Create: the story screen's set-up. In every room it prepares the
// typewriter texts and the screen's counters; in the outro rooms it closes
// the run: in the final outro room it chooses the ending paragraphs and
// pictures (bosses, karma, harvesters) and counts the run, then it raises the
// game mode, builds the statistics values and the record note, resets the
// play clocks and the slot's progress and asks for a save.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/o_story.h"
#include "game/world/world_tables.h"

namespace {

// Prepares the instance variables that the Draw event plays from, and turns the finished run into
// results. Create calls the helpers in a fixed order. ChooseEnding picks the text ids that
// CountRun joins into v_typofull3, and SetUpRest then measures that text and works out the
// progress. RunResults comes last because it needs the mode saved by SetUp and the progress from
// SetUpRest, and because it clears the globals the earlier steps read.
constexpr double kWhite = 16777215;
constexpr double kRed = 255;
constexpr int32_t kQuestLast = 17;
constexpr int32_t kModeAchievement = 10;
// The four heal pod upgrades: the drop flag 1 of these stages.
constexpr int32_t kHealPodStages[] = {78, 89, 108, 103};
constexpr const char* kAltLayers[] = {"bg_alt1", "bg_alt2", "bg_alt3", "bg_alt4", "bg_alt5", "bg_alt6"};

CValue Text(ScriptFrame& frame, int32_t id) { return frame.call(fn_scr_text, id); }

void SetUp(ScriptFrame& frame, ZMObjectBase* self) {
    // Keeps the mode this run was played in. RaiseMode later changes the global, so after a run in
    // mode 0 this is still 0 while gv_hardmode is 1.
    Var(self, v_hardmodeInit) = Global(gv_hardmode).get();
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_x) = 0;
    Builtin(self, b_y) = 0;
    Var(self, v_iAlpha1) = 0;
    Var(self, v_iAlpha2) = 0;
    Var(self, v_iAlpha3) = 0;
    Var(self, v_blendVan) = 1;
    Var(self, v_statsAlpha) = 0;
    Var(self, v_statsH) = 160;
    Var(self, v_anim) = 0;
    Var(self, v_typofull) = Text(frame, 232);
    Var(self, v_typofull2) = Text(frame, 233);
    // In the final outro room CountRun replaces this text with the joined ending paragraphs.
    Var(self, v_typofull3) = Text(frame, 234);
    Var(self, v_lbSent) = 0;
    Var(self, v_hDiffa) = 0;
    // Room speed is in frames a second, so the waits built on it are given in seconds: at 60 the
    // count-down is 16 * 60 = 960 frames.
    const CValue second = Builtin(self, b_room_speed).get();
    Var(self, v_countDown) = CValue(16) * second;
    // Draw starts counting this up when v_countDown has reached 0. The negative start holds the
    // pictures back for another 120 frames.
    Var(self, v_countUp) = -120;
    Var(self, v_streamAlpha) = 0;
    Var(self, v_scrollSpeed) = 0.05;
    Var(self, v_blendOutWait) = CValue(8) * second;
    // 1 is the lowest choice of each picture; ChooseEnding only writes where a better one applies.
    Var(self, v_storyString1) = 1;
    Var(self, v_storyString2) = 1;
    Var(self, v_storyString3) = 1;
    Var(self, v_txTime) = Text(frame, 480);
    Var(self, v_txProgress) = Text(frame, 479);
    Var(self, v_txFound) = Text(frame, 478);
    Var(self, v_txDisabled) = Text(frame, 476);
    Var(self, v_txDestroyed) = Text(frame, 477);
}

// The three ending paragraphs (text ids) and the picture choices they stand
// for; each picture's best choice over all runs is kept in global.ending.
void ChooseEnding(ScriptFrame& frame, ZMObjectBase* self, int32_t paragraph[3]) {
    const CValue bosses = frame.call(fn_scrBossGetTotal, 0);
    const CValue karma = Global(gv_player_karma).get();
    const CValue disabled = frame.call(fn_scrGetHarvesters, 0);
    const CValue destroyed = frame.call(fn_scrGetHarvesters, 1);
    paragraph[0] = 426;
    // The boss count is tested first and wins: 22 bosses with 7 harvesters destroyed gives 428, 10
    // bosses with 6 destroyed gives 427, and 10 with 5 gives 426.
    if (bosses > CValue(21)) {
        paragraph[0] = 428;
        Var(self, v_storyString1) = 3;
    } else if (destroyed > CValue(5)) {
        paragraph[0] = 427;
        Var(self, v_storyString1) = 2;
    }
    paragraph[1] = 423;
    // Karma 9 gives choice 3, 0 gives choice 2, and exactly -8 falls through to choice 1.
    if (karma > CValue(8)) {
        paragraph[1] = 425;
        Var(self, v_storyString2) = 3;
    } else if (karma > CValue(-8)) {
        paragraph[1] = 424;
        Var(self, v_storyString2) = 2;
    }
    paragraph[2] = 420;
    // Here the text ids do not rise with the choice: 421 goes with choice 3 and 422 with choice 2.
    // Three destroyed and two disabled give choice 2; three destroyed and one disabled leave
    // choice 1.
    if (destroyed > CValue(5)) {
        paragraph[2] = 421;
        Var(self, v_storyString3) = 3;
    } else if (destroyed > CValue(1) && disabled > CValue(1)) {
        paragraph[2] = 422;
        Var(self, v_storyString3) = 2;
    }
    const GameVariable* choices[] = {&v_storyString1, &v_storyString2, &v_storyString3};
    for (int32_t i = 0; i < 3; ++i) {
        const CValue choice = Var(self, *choices[i]).get();
        // Only a higher choice is stored: with 2 on record a 1 changes nothing and a 3 replaces
        // it. A missing element reads as 0, so any choice is recorded the first time.
        if (choice > StoryElement(Global(gv_ending).get(), i)) Global(gv_ending)[i] = choice;
    }
}

void CountRun(ScriptFrame& frame, ZMObjectBase* self, const int32_t paragraph[3]) {
    Global(gv_stats_runs) += 1;
    // This still sees the mode of the finished run, because RaiseMode runs later in Create. Mode 1
    // and the modes above it have separate counters, while gv_stats_runs takes every run.
    if (Global(gv_hardmode).get() == CValue(1)) Global(gv_stats_ngp) += 1;
    if (Global(gv_hardmode).get() > CValue(1)) Global(gv_stats_ngpp) += 1;
    if (Global(gv_progress).get() > CValue(99)) Global(gv_stats_completed) += 1;
    frame.call(fn_scrStatsSteamEndings);
    // Comes after the counters and gv_ending have been updated, so the save does not miss this
    // run.
    frame.call(fn_scr_save_options);
    CValue text = Text(frame, paragraph[0]);
    text += CValue("##");
    text += Text(frame, paragraph[1]);
    text += CValue("##");
    text += Text(frame, paragraph[2]);
    Var(self, v_typofull3) = text;
}

void SetUpRest(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_tbcinc) = 0;
    Var(self, v_tobecontinued) = Text(frame, 235);
    Var(self, v_tcolo) = kRed;
    Var(self, v_sfx1) = 1;
    Var(self, v_typocd) = 60;
    Var(self, v_typocd2) = 60;
    Var(self, v_typocd3) = 60;
    Var(self, v_scroll) = 0;
    Var(self, v_typotext) = "";
    Var(self, v_chacd) = 480;
    // The typewriter stops at these lengths, so they are measured after CountRun has put the
    // ending into v_typofull3. Measured earlier, the third would belong to the text it replaced.
    Var(self, v_typolett) = frame.call(fn_string_length, Var(self, v_typofull).get());
    Var(self, v_typolett2) = frame.call(fn_string_length, Var(self, v_typofull2).get());
    Var(self, v_typolett3) = frame.call(fn_string_length, Var(self, v_typofull3).get());
    Var(self, v_typoset) = 0;
    Var(self, v_typopos) = 1;
    Var(self, v_imix) = 0;
    Var(self, v_bgtype) = spr::story_screen_background;
    Var(self, v_bgimg) = 0;
    Var(self, v_bgalpha) = 0;
    Var(self, v_bgsize) = 3;
    Var(self, v_textalpha) = 1;
    Var(self, v_drawtext) = 0;
    Var(self, v_eyespeed) = 0.25;
    // The outro rooms type at this speed, four frames a character. In the story room Draw sets its
    // own speed every frame.
    Var(self, v_textspeed) = 0.25;
    // Frames count from 0, so the last one is the number of frames less one.
    Var(self, v_imlast) = Builtin(self, b_image_number).get() - CValue(1);
    Var(self, v_layerId) = frame.call(fn_layer_get_id, "bg_lx5");
    // Draw sets the frame of this background element directly, running v_layerIndex up to
    // v_layerMax.
    Var(self, v_layerAnim) = frame.call(fn_layer_background_get_id, Var(self, v_layerId).get());
    Var(self, v_layerIndex) = 0;
    Var(self, v_layerMax) = 21;
    Global(gv_progress) = frame.call(fn_scr_get_progress);
    // RecordNote reads this copy when it checks for a complete run.
    Var(self, v_progressTemp) = Global(gv_progress).get();
}

void HideAltBackgrounds(ScriptFrame& frame) {
    for (const char* name : kAltLayers) {
        const CValue layer = frame.call(fn_layer_get_id, name);
        frame.call(fn_layer_background_visible, frame.call(fn_layer_background_get_id, layer), false);
    }
}

// The unlock pop-up names the mode the next run is played in; the mode goes
// up by one, never above 2.
void RaiseMode(ScriptFrame& frame) {
    // Taken before the raise, so the text matches the step being made: mode 0 shows text 379 and
    // becomes 1, mode 1 shows 380 and becomes 2, mode 2 shows the closing message and stays.
    const CValue mode = Global(gv_hardmode).get();
    const CValue unlocked = mode == CValue(2)   ? CValue("ALL MODES COMPLETE - CONGRATULATIONS")
                            : mode == CValue(1) ? Text(frame, 380)
                                                : Text(frame, 379);
    if (mode < CValue(2)) Global(gv_hardmode) = mode + CValue(1);
    CValue text = frame.call(fn_string, Global(gv_progress).get());
    text += CValue("% COMPLETED");
    text += CValue("##");
    text += unlocked;
    frame.call(fn_scr_popup, text, kWhite);
}

CValue ModeLabel(const CValue& mode) {
    // Reads gv_hardcore, so the label has to be built before RunResults clears it. Mode 1 with it
    // set gives "NG+ (Hardmode)"; mode 0 does not show the tag.
    const CValue tag = Global(gv_hardcore).get() > CValue(0) ? CValue("(Hardmode)") : CValue("");
    if (mode == CValue(0)) return "Normal ";
    if (mode == CValue(1)) return CValue("NG+ ") + tag;
    if (mode == CValue(2)) return CValue("NG++ ") + tag;
    return "";
}

// " NEW RECORD!" when the mode had no best time or this run beat it, else
// " 100% RECORD!" for a complete run that beat (or set) the complete-run best.
CValue RecordNote(ZMObjectBase* self, int32_t mode) {
    // Must run before the play clocks are zeroed. A best time of 0 means none is set. With time
    // 6500, mode best 6000, complete best 7000 and progress 100 the note is the 100% one; with
    // time 5000 the first test already returns. An equal time is no record.
    const bool german = Global(gv_language).get() == CValue(1);
    const CValue time = StoryElement(Global(gv_time_mode).get(), mode);
    const CValue best = StoryElement(Global(gv_time_best).get(), mode);
    if (best == CValue(0) || time < best) return german ? " NEUER REKORD!" : " NEW RECORD!";
    const CValue completeBest = StoryElement(Global(gv_time_best).get(), 3);
    if (Var(self, v_progressTemp).get() > CValue(99) && (completeBest == CValue(0) || time < completeBest))
        return german ? " 100% REKORD!" : " 100% RECORD!";
    return "";
}

void RunResults(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(71);
    RaiseMode(frame);
    frame.line(72);
    CValue quests = 0;
    for (int32_t quest = 1; quest <= kQuestLast; ++quest)
        if (frame.call(fn_scrQuestProgress, quest) > CValue(1)) quests += CValue(1);
    Var(self, v_tQuests) = quests;
    frame.line(73);
    // The saved mode, not gv_hardmode, which RaiseMode has just raised.
    const CValue h = Var(self, v_hardmodeInit).get();
    const CValue label = ModeLabel(h);
    frame.line(74);
    Global(gv_hardcore) = 0;
    frame.line(75);
    const int32_t mode = h.toInt();
    const CValue note = RecordNote(self, mode);
    frame.line(76);
    Var(self, v_tTrans) = frame.call(fn_scr_time_decode, StoryElement(Global(gv_time_mode).get(), mode), 0) + note;
    Var(self, v_tModus) = label;
    Var(self, v_tBoss) = frame.call(fn_scrBossGetPercent);
    Var(self, v_tKodi) = frame.call(fn_scrGetKodama, 2);
    CValue heal = 0;
    // With flags of 0 or 1 the sum is the number of upgrades found, 0 to 4.
    for (int32_t stage : kHealPodStages) heal += TableCell(v_stage_drop, stage, 1);
    Var(self, v_tHeal) = heal;
    Var(self, v_tHarvSave) = frame.call(fn_scrGetHarvesters, 0);
    Var(self, v_tHarvKill) = frame.call(fn_scrGetHarvesters, 1);
    // These values are copied to the instance so that the screen can still show them after the
    // slot's reset further down.
    Var(self, v_tKarma) = Global(gv_player_karma).get();
    Var(self, v_tProgress) = Global(gv_progress).get();
    Var(self, v_tCores) = Global(gv_player_key).get();
    Var(self, v_tGear) = frame.call(fn_scrInvArtifactsGetAll);
    frame.line(77);
    // The clocks are copied to the instance before the next loop zeroes them.
    for (int32_t m = 2; m >= 0; --m) Var(self, v_tMode)[m] = StoryElement(Global(gv_time_mode).get(), m);
    for (int32_t m = 2; m >= 0; --m) Global(gv_time_mode)[m] = 0;
    frame.line(78);
    // The ending choices are the record of every run, kept with the options:
    // the slot's reset for the next run leaves them as this run made them.
    CValue best[3];
    for (int32_t i = 0; i < 3; ++i) best[i] = StoryElement(Global(gv_ending).get(), i);
    frame.call(fn_scr_ini_modereset);
    for (int32_t i = 0; i < 3; ++i) Global(gv_ending)[i] = best[i];
    // Last, so that the save follows the raised mode, the zeroed clocks and the restored ending
    // choices.
    frame.call(fn_scr_save);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_story_Create_0, self, other);
    const CValue room = Builtin(self, b_room).get();
    const bool finalRoom = room == CValue(rm::rm_outro3);
    const bool outro = StoryIsOutroRoom(room);
    frame.line(1);
    SetUp(frame, self);
    int32_t paragraph[3] = {426, 423, 420};
    frame.line(2);
    if (finalRoom) ChooseEnding(frame, self, paragraph);
    frame.line(3);
    if (finalRoom) CountRun(frame, self, paragraph);
    frame.line(4);
    // Checked before RunResults raises the mode, so a run played in mode 0 does not count here.
    if (outro && Global(gv_hardmode).get() > CValue(0)) frame.call(fn_scr_achievements, kModeAchievement, 100);
    frame.line(5);
    SetUpRest(frame, self);
    frame.line(6);
    if (room == CValue(rm::rm_outro) || room == CValue(rm::rm_outro2)) HideAltBackgrounds(frame);
    frame.line(7);
    if (outro) RunResults(frame, self);
}

GameEvent g_create("o_story", EVENT_CREATE, 0, &Create);

}  // namespace
