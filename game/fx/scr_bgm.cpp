// scr_bgm(mode, room): the music track of a room: its own track, one drawn
// from its planet's list for a stage without one, else the current track.
// Mode above 0 makes it the current track and starts it from its beginning at
// 0.6 x the music volume (looping, except in the intro room); mode 0 or below
// only answers. Returns the track, -1 for none.
#include <cstdint>
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// A marker track: the room draws one of the virtual-reality tracks.
constexpr int32_t kVrTrack = -2;

// Ties one room to one fixed track; kVrTrack in the track field makes ScrBgm draw one instead.
struct RoomTrack {
    int32_t room;
    int32_t track;
};

// FindRoom takes the first match, so a second row for the same room would never be reached. A room
// listed here also never gets to the planet lists.
constexpr RoomTrack kRoomTracks[] = {
    {rm::rm_intro, snd::snd_117},
    {rm::rm_saveslot, snd::snd_237},
    {rm::rm_stage_start, snd::snd_31},
    {rm::rm_stage_cave, snd::snd_206},
    {rm::rm_stage_ionIntro, snd::snd_206},
    {rm::rm_menu, snd::snd_229},
    {rm::rm_story, snd::snd_222},
    {rm::rm_outro, snd::snd_199},
    {rm::rm_stage_industrial, snd::industrial_theme},
    {rm::rm_stage_production, snd::industrial_theme},
    {rm::rm_stage_sky, snd::snd_200},
    {rm::rm_stage_road, snd::snd_196},
    {rm::rm_stage_roboss, snd::snd_195},
    {rm::rm_stage_underwater, snd::snd_33},
    {rm::rm_stage_desert, snd::desert_theme},
    {rm::rm_stage_ice, snd::snd_36},
    {rm::rm_stage_snow, snd::snd_234},
    {rm::rm_stage_factory, snd::snd_43},
    {rm::rm_stage_fall, snd::snd_219},
    {rm::rm_stage_emperor, snd::snd_201},
    {rm::rm_stage_bossroom, snd::snd_203},
    {rm::rm_stage_secret, snd::snd_208},
    {rm::rm_stage_garage, snd::snd_208},
    {rm::rm_stage_secret2, snd::snd_202},
    {rm::rm_stage_secret3, snd::snd_202},
    {rm::rm_stage_minigame, snd::shop_theme},
    {rm::rm_stage_ionStore, snd::shop_theme},
    {rm::rm_stage_ionArmory, snd::shop_theme},
    {rm::rm_stage_ionTrader, snd::shop_theme},
    {rm::rm_stage_cavehide, snd::snd_24},
    {rm::rm_stage_starthide, snd::snd_24},
    {rm::rm_stage_casual, snd::snd_24},
    {rm::rm_stage_ionVantrap, snd::snd_24},
    {rm::rm_stage_ionOutrap, snd::snd_24},
    {rm::rm_stage_ionPaxTrap, snd::snd_24},
    {rm::rm_stage_ionIcarTrap, snd::snd_24},
    {rm::rm_stage_ionGaeaTrap, snd::snd_24},
    {rm::rm_stage_ionByronTrap, snd::snd_24},
    {rm::rm_stage_vr, kVrTrack},
    {rm::rm_stage_vr2, kVrTrack},
    {rm::rm_stage_vrx, kVrTrack},
    {rm::rm_stage_vrxb, kVrTrack},
    {rm::rm_stage_ionVr, kVrTrack},
    {rm::rm_stage_ionLab, snd::industrial_theme},
    {rm::rm_stage_ionCloud, snd::snd_0},
    {rm::rm_stage_ionStart, snd::snd_207},
    {rm::rm_stage_ionSnake, snd::snd_10},
    {rm::rm_stage_ionBoss, snd::snd_23},
    {rm::rm_stage_ionDark, snd::snd_141},
    {rm::rm_stage_ionBiomes, snd::snd_247},
    {rm::rm_stage_ionRoad, snd::snd_3},
    {rm::rm_stage_ionPurple, snd::snd_223},
    {rm::rm_stage_ionRun, snd::snd_223},
    {rm::rm_stage_ionBrunnen, snd::fountain_theme},
    {rm::rm_stage_ionBrun2, snd::fountain_theme},
    {rm::rm_stage_ionBrunMoon, snd::fountain_theme},
    {rm::rm_stage_ionPaxBrun, snd::fountain_theme},
    {rm::rm_stage_ionBot, snd::snd_224},
    {rm::rm_stage_ionFall, snd::snd_209},
    {rm::rm_stage_ionLift, snd::snd_245},
    {rm::rm_stage_ionLiftB, snd::snd_245},
    {rm::rm_stage_ionByron, snd::snd_11},
    {rm::rm_stage_ionWind, snd::snd_29},
    {rm::rm_stage_ionCity, snd::city_theme},
    {rm::rm_stage_ionByCity, snd::city_theme},
    {rm::rm_stage_ionIcity, snd::city_theme},
    {rm::rm_stage_ionFinale, snd::snd_236},
    {rm::rm_stage_ionIcar, snd::snd_42},
    {rm::rm_stage_ionCave, snd::snd_40},
    {rm::rm_stage_ionLiftMoon, snd::snd_13},
    {rm::rm_stage_ionByBoss, snd::snd_9},
    {rm::rm_stage_ionIcebreaker, snd::snd_9},
    {rm::rm_outro3, snd::snd_212},
    {rm::rm_stage_ionIcewater, snd::snd_45},
    {rm::rm_credits, snd::snd_199},
    {rm::rm_stage_ionLaser, snd::snd_248},
    {rm::rm_stage_ionCorridor, snd::snd_38},
};

// The room whose track plays once instead of looping.
constexpr int32_t kOnceRoom = rm::rm_intro;
// The room that reports the track it sets.
constexpr int32_t kReportRoom = rm::rm_stage_ionCloud;

// The planets' lists, planet 1 first; planet 7 and any other have none.
struct PlanetTracks {
    // Has to be 4 or 5: DrawPlanetTrack passes on four tracks for 4 and five for anything else.
    int32_t count;
    // A list of four leaves the last slot at 0 through aggregate initialisation.
    int32_t tracks[5];
};
// The position is the planet number minus one, so a list put in the middle would shift the planets
// after it.
constexpr PlanetTracks kPlanetTracks[] = {
    {5, {snd::snd_38, snd::snd_0, snd::snd_3, snd::snd_224, snd::snd_248}},
    {5, {snd::snd_2, snd::snd_4, snd::snd_155, snd::snd_141, snd::snd_12}},
    {5, {snd::snd_43, snd::snd_11, snd::snd_235, snd::snd_219, snd::snd_215}},
    {5, {snd::snd_31, snd::snd_213, snd::snd_33, snd::snd_42, snd::snd_217}},
    {5, {snd::snd_40, snd::snd_29, snd::snd_36, snd::snd_234, snd::snd_45}},
    {4, {snd::snd_1, snd::snd_252, snd::snd_256, snd::snd_14}},
};

// The room's entry of the table, or null.
const RoomTrack* FindRoom(const CValue& room) {
    for (const RoomTrack& entry : kRoomTracks)
        if (room == CValue(entry.room)) return &entry;
    return nullptr;
}

// Finds the list by position: planet 1 gives index 0, planet 6 gives index 5, and planet 7 matches
// nothing and gives null.
const PlanetTracks* FindPlanet(const CValue& planet) {
    for (int32_t i = 0; i < int32_t(sizeof(kPlanetTracks) / sizeof(kPlanetTracks[0])); ++i)
        if (planet == CValue(i + 1)) return &kPlanetTracks[i];
    return nullptr;
}

// Each track is handed over as its own argument, because choose returns one of its arguments. For
// a list of four the unused fifth slot stays out, or its 0 could be drawn as if it were a track.
CValue DrawPlanetTrack(ScriptFrame& frame, const PlanetTracks& list) {
    if (list.count == 4) return frame.call(fn_choose, list.tracks[0], list.tracks[1], list.tracks[2], list.tracks[3]);
    return frame.call(fn_choose, list.tracks[0], list.tracks[1], list.tracks[2], list.tracks[3], list.tracks[4]);
}

// Settles the track in falling order of priority: table row, planet draw, then the track in
// gv_audio. Each later stage runs only while track is still -1. The draws happen in mode 0 too, so
// an answer for a drawn room need not match the track a later playing call picks.
RValue ScrBgm(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_bgm, self, other, argc, args);
    const bool play = frame.arg(0) > CValue(0);
    const CValue& room = frame.arg(1);
    frame.line(1);
    CValue track = -1;
    const CValue planet = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(2);
    // The stop has to come while gv_audio still holds the old track; after the assignment below,
    // the old sound could no longer be reached through it. It also means a kept track is found
    // silent further down and gets started again.
    if (play && frame.call(fn_audio_is_playing, Global(gv_audio).get()).truth())
        frame.call(fn_audio_stop_sound, Global(gv_audio).get());
    frame.line(3);
    const RoomTrack* entry = FindRoom(room);
    if (entry != nullptr) {
        track = entry->track == kVrTrack ? frame.call(fn_choose, snd::snd_209, snd::snd_205, snd::industrial_theme)
                                         : CValue(entry->track);
        // Runs before the mode matters, so a call that only asks is logged as well.
        if (entry->room == kReportRoom && DebugLog_On()) {
            CValue text = "SET SOUND ";
            text += frame.call(fn_string, track);
            frame.call(fn_scr_debug_message, text);
        }
    }
    frame.line(4);
    // An unlisted room with stage above 0 on planet 2 draws from the second list; on planet 7 the
    // track stays -1 and falls through to the current one.
    if (entry == nullptr && Global(gv_stage).get() > CValue(0) && track == CValue(-1)) {
        if (const PlanetTracks* list = FindPlanet(planet)) track = DrawPlanetTrack(frame, *list);
    }
    frame.line(5);
    if (track == CValue(-1) && Global(gv_audio).get() != CValue(-1)) {
        // The text is built before the replacement, so it shows -1 and not the track that is kept.
        if (DebugLog_On()) {
            CValue text = "IN_AUDIO= ";
            text += frame.call(fn_string, track);
            text += " IF NONE SET -> KEEP PREVIOUS?! in_audio=global.audio";
            frame.call(fn_scr_debug_message, text);
        }
        track = Global(gv_audio).get();
    }
    frame.line(6);
    if (play) {
        Global(gv_audio) = track;
        const CValue audio = Global(gv_audio).get();
        // A chosen track that is already sounding at this point is not started a second time over
        // itself.
        if (!frame.call(fn_audio_is_playing, audio).truth()) {
            const bool loop = room != CValue(kOnceRoom);
            if (audio != CValue(-4)) frame.call(fn_audio_play_sound, audio, 1, loop);
        }
        // Applied even when the start was skipped. A music volume of 0.5 gives a gain of 0.3, and
        // the time of 0 sets it without a ramp.
        frame.call(fn_audio_sound_gain, audio, Global(gv_bgm_vol).get() * CValue(0.6), 0);
    }
    return frame.ret(track);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_bgm, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_bgm) = Method_New(&ScrBgm);
    return frame.ret();
}

// Both objects are built during static initialisation, whose order across source files is not
// fixed, so their constructors cannot count on another file's objects.
GameScript g_script("scr_bgm", &ScrBgm);
GameGlobalScript g_file("scr_bgm", 10, &FileInit);

}  // namespace
