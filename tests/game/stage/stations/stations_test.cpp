// Heal and experience stations, oxygen and jetpack stations with their bubbles,
// the fountain, and the harvesters with their display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Puts stage machines into a running room and checks what they give, play, draw and remember while
// the player stands near them or away. Most tests follow one path: place the machine, set the
// globals it reads, run a counted number of frames, then read the globals, the instance's
// variables and the calls a CallSpy recorded. A spy answer replaces a script's result, which fixes
// skills, pod limits or decisions without playing up to them. Progress lives in shared globals
// such as stage_drop and stage_tutorial, so these are set before the frame that is to read them.
class StationTest : public TerminalTest {
protected:
    // The player's own change of a global in one frame at x (its regeneration),
    // from `start` with the maximum `max`.
    static double Gain(const char* value, const char* maxName, double max, double start, double x) {
        // The first frame lets the player and the station settle at x. Value and maximum are set
        // only after it, so the result is the change of exactly one frame and nothing left from
        // the previous position leaks in.
        MovePlayer(x);
        Run(1);
        SetGlobal(maxName, max);
        SetGlobal(value, start);
        Run(1);
        return GlobalValue(value).real() - start;
    }
    static double DropFlag(int32_t id, int32_t stage = kStage) {
        const CValue rows = GlobalValue("stage_drop");
        const CValue cells = rows[stage];
        // A row may be shorter than the id asked for; a flag that was never written reads as 0,
        // the same as a clear one.
        return id < cells.length() ? cells[id].real() : 0;
    }
    static void SetDropFlag(int32_t id, double value, int32_t stage = kStage) {
        CValue rows = GlobalValue("stage_drop");
        CValue cells = rows[stage];
        cells[id] = value;
        // The changed row is put back into the table and the table into the global, so the write
        // lands whether or not the arrays read above are shared with the stored ones.
        rows[stage] = cells;
        SetGlobal("stage_drop", rows);
    }
};

// --- heal station ----------------------------------------------------------------------

TEST_F(StationTest, TheHealRateFollowsTheSkillsThroughTheHealRule) {
    // The rate is what the station passes to scr_hpup, perFrame what the health really gains. The
    // skills add to the base rate: 0.09 + 0.01 + 0.02 + 0.05 = 0.17 with all three. The factors
    // 1.1, 1.2 and 1.5 do not multiply; the largest one holds, so 75 and 78 together give 0.12 *
    // 1.2 = 0.144, and all three 0.17 * 1.5 = 0.255.
    const struct {
        std::set<int> skills;
        double rate, perFrame;
    } cases[] = {{{}, 0.09, 0.09},           {{75}, 0.10, 0.11},      {{78}, 0.11, 0.132},
                 {{75, 78}, 0.12, 0.144},    {{85}, 0.14, 0.21},      {{75, 78, 85}, 0.17, 0.255}};
    ASSERT_NE(Spawn(100), nullptr);
    Place(obj::objStageHeal, 100, kStand);
    for (const auto& c : cases) {
        CallSpy spy({"scr_skill_active", "scr_hpup"});
        spy.Answer("scr_skill_active", [&](const CallSpy::Args& a) { return CValue(c.skills.count(a.at(0).toInt()) ? 1 : 0); });
        const double max = GlobalValue("player_hpmax").real();
        // Measured 200 px from the station, this is the player's own regeneration under the same
        // skills. Subtracting it from the gain at the station leaves the station's share. Starting
        // at half the maximum keeps both measurements clear of the cap.
        const double own = Gain("player_hp", "player_hpmax", max, max / 2, 300);
        spy.Clear();
        const double at = Gain("player_hp", "player_hpmax", max, max / 2, 100);
        ASSERT_FALSE(spy.Calls("scr_hpup").empty());
        EXPECT_NEAR(spy.Calls("scr_hpup").back().at(0).real(), c.rate, 1e-9);
        EXPECT_NEAR(at - own, c.perFrame, 1e-9);
    }
}

TEST_F(StationTest, TheStationHealsOnlyInItsWindowAndJustBelowTheMaximum) {
    ASSERT_NE(Spawn(100), nullptr);
    ZMObjectBase* station = Place(obj::objStageHeal, 100, kStand);
    const double max = GlobalValue("player_hpmax").real();
    CallSpy spy({"scr_hpup"});
    // With the plain rate of 0.09 the sum is exactly the maximum, and the station no longer gives.
    // At 0.1 below, the sum ends 0.01 short and it gives once: the comparison is strict.
    SetGlobal("player_hp", max - 0.09);
    Run(1);
    EXPECT_EQ(spy.CountBy("scr_hpup", station), 0u) << "hp + rate at the maximum";
    SetGlobal("player_hp", max - 0.1);
    Run(1);
    EXPECT_EQ(spy.CountBy("scr_hpup", station), 1u);
    // The mask still overlaps at 118 px from the origin? The window is ±64 of x.
    Set(station, "image_xscale", 10);
    // The mask, stretched tenfold, still overlaps the player here, so only the distance can stop
    // the healing. Exactly 64 px already counts as outside.
    MovePlayer(100 + 64);
    SetGlobal("player_hp", max / 2);
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.CountBy("scr_hpup", station), 0u) << "64 px off";
    for (const char* hold : {"stop", "inventory"}) {
        MovePlayer(100);
        if (std::string(hold) == "stop") Freeze();
        else SetGlobal("inventory", 1);
        spy.Clear();
        Run(1);
        EXPECT_EQ(spy.CountBy("scr_hpup", station), 0u) << hold;
        if (std::string(hold) == "stop") { EXPECT_EQ(Get(station, "image_speed"), 0); }
        // Both holds are lifted after each pass, whichever was set, so the inventory pass is not
        // held by a leftover freeze.
        Thaw();
        SetGlobal("inventory", 0);
    }
}

TEST_F(StationTest, TheSoundPlaysOncePerVisitAndOnceMoreOnTheFirstFrameOff) {
    ASSERT_NE(Spawn(100), nullptr);
    ZMObjectBase* station = Place(obj::objStageHeal, 100, kStand);
    // Health starts so low that the station has something to give on all the frames spent on it; a
    // full player would end the visit's healing early and change the count of sounds.
    SetGlobal("player_hp", 1);
    CallSpy spy({"scrScanStep", "scr_sfx"});
    spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
    Run(10);
    EXPECT_EQ(spy.CountBy("scr_sfx", station), 1u);
    MovePlayer(300);
    // Five frames away add one sound and not five: the request left over from the last giving
    // frame plays once, then the station is silent until the next visit.
    Run(5);
    EXPECT_EQ(spy.CountBy("scr_sfx", station), 2u) << "the request of the last giving frame";
    MovePlayer(100);
    Run(3);
    EXPECT_EQ(spy.CountBy("scr_sfx", station), 3u);
    for (const CallSpy::Args& a : spy.CallsBy("scr_sfx", station)) EXPECT_EQ(a.at(0).real(), 115);
}

TEST_F(StationTest, TheExperienceStationFillsALevelOnePlayerPastTheRequirement) {
    ASSERT_NE(Spawn(100), nullptr);
    ZMObjectBase* station = Place(obj::objStageHeal, 170, kStand);
    // The same object serves both purposes: iExp turns the heal station into an experience
    // station, with its own sprite and the wider reach of 80 px. The player stands 70 px away,
    // inside that reach but outside the 64 px of healing.
    SetInstanceValue(station, "iExp", 1);
    SetGlobal("player_level", 1);
    SetGlobal("player_energy", 0);
    SetGlobal("player_req", 25);
    Run(1);
    EXPECT_EQ(Get(station, "sprite_index"), spr::spr_1212);
    // The energy goes 0, 10, 20, 30. At 20 it is still short of the 25 required, so another full
    // ten is added without a clamp; at 30 the station stops, and the remaining frames add nothing.
    Run(5);
    EXPECT_EQ(GlobalValue("player_energy").real(), 30) << "10 a frame, past the requirement by 5";
    SetGlobal("player_level", 2);
    SetGlobal("player_energy", 0);
    Run(2);
    EXPECT_EQ(GlobalValue("player_energy").real(), 0);
    SetGlobal("player_level", 1);
    // This puts the player at 30, which is 140 px from the station, with level and energy again
    // such that only the distance can withhold the gift.
    MovePlayer(100 - 70);
    Run(1);
    EXPECT_EQ(GlobalValue("player_energy").real(), 0) << "beyond 80 px";
}

// --- oxygen and jetpack stations ----------------------------------------------------------

TEST_F(StationTest, TheOxygenStationsGiveTenAStepWithTheirSoundsAndReArming) {
    for (int32_t object : {obj::o_stage_bubbles, obj::objStageBubbles}) {
        // The room is entered anew for each object, so the second station meets neither the first
        // one nor its spent sounds.
        Enter(rm::rm_stats);
        Prepare();
        Row(0, 384, kFloor);
        ASSERT_NE(Spawn(100), nullptr);
        ZMObjectBase* station = Place(object, 100, kStand);
        const double own = Gain("player_oxygen", "player_oxygen_max", 360, 100, 300);
        CallSpy spy({"scrScanStep", "scr_sfx"});
        spy.Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });  // the scanner is not under test
        const double at = Gain("player_oxygen", "player_oxygen_max", 360, 100, 100);
        EXPECT_NEAR(at - own, 10, 1e-9) << object;
        EXPECT_NEAR(Get(station, "image_speed"), object == obj::objStageBubbles ? 1 : 0.2, 1e-6);
        // Ten more lands exactly on 360. The frames after that must stay silent: the list below
        // holds one 115 and one 28, in that order, for the whole visit.
        SetGlobal("player_oxygen", 350);
        Run(1);
        EXPECT_EQ(GlobalValue("player_oxygen").real(), 360) << "within 10 of the maximum";
        Run(3);
        std::vector<double> sounds;
        for (const CallSpy::Args& a : spy.CallsBy("scr_sfx", station)) sounds.push_back(a.at(0).real());
        EXPECT_EQ(sounds, (std::vector<double>{115, 28}));
        // Leaving full and coming back full: nothing; leaving while short re-arms.
        MovePlayer(300);
        Run(1);
        // Oxygen is put back to the maximum before the return, so whatever the frame away did to
        // it, the station finds nothing to fill and stays quiet.
        SetGlobal("player_oxygen", 360);
        MovePlayer(100);
        Run(2);
        EXPECT_EQ(spy.CountBy("scr_sfx", station), 2u);
        MovePlayer(300);
        SetGlobal("player_oxygen", 100);
        // One frame off the station while oxygen is short is what re-arms it; without this frame
        // the player would never have left as far as the station can tell.
        Run(1);
        MovePlayer(100);
        Run(1);
        EXPECT_EQ(spy.CountBy("scr_sfx", station), 3u);
    }
}

TEST_F(StationTest, TheJetpackStationFillsInTenStepsAndExplodesWhereItIsSingleUse) {
    for (int32_t room : {rm::rm_stats, rm::rm_stage_ionRoad}) {
        EnterRoom(room);
        ASSERT_NE(Spawn(100), nullptr);
        SetGlobal("jetpack", 1);
        SetGlobal("jetpack_timemax", 30);
        // The room may bring stations of its own. Counting them first lets the check below tell
        // whether the one placed here survived.
        const int placed = Live(obj::o_stage_jetpack);  // the room's own station, far from the player
        ZMObjectBase* station = Place(obj::o_stage_jetpack, 100, kStand);
        EXPECT_EQ(Number(station, "iRefresh"), room == rm::rm_stage_ionRoad ? 0 : 1);
        SetGlobal("jetpack_time", 0);
        CallSpy spy({"scr_sfx", "scr_create_depth"});
        // Each step gives a tenth of the maximum, 3 of 30, so nine steps make 27 and the tenth
        // fills it. The next frame then shows the difference: the single-use station, with
        // iRefresh at 0, is gone with one explosion, the other remains.
        Run(9);
        EXPECT_EQ(GlobalValue("jetpack_time").real(), 27);
        Run(1);
        EXPECT_EQ(GlobalValue("jetpack_time").real(), 30);
        EXPECT_EQ(CountSound(spy, 115), 1);
        EXPECT_EQ(CountSound(spy, 28), 1);
        Run(1);
        EXPECT_EQ(Live(obj::o_stage_jetpack) - placed, room == rm::rm_stage_ionRoad ? 0 : 1) << room;
        EXPECT_EQ(CountCreated(spy, obj::o_fx_explosion), room == rm::rm_stage_ionRoad ? 1 : 0);
        if (room == rm::rm_stats) {
            MovePlayer(300);
            Run(1);
            // The jetpack is still full on this return, yet the sound 28 comes again. The oxygen
            // stations stay silent in the same case.
            MovePlayer(100);
            Run(1);
            EXPECT_EQ(CountSound(spy, 28), 2) << "the jetpack station always re-arms";
        }
        SetGlobal("jetpack", 0);
    }
}

TEST_F(StationTest, WithoutTheJetpackTheStationTellsOncePerGame) {
    ASSERT_NE(Spawn(100), nullptr);
    SetGlobal("jetpack", 0);
    Place(obj::o_stage_jetpack, 100, kStand);
    // The player stands within reach of two stations at once. One dialog between them shows that
    // the mark is kept in the global stage_tutorial, at index 53, and not in the station.
    Place(obj::o_stage_jetpack, 110, kStand);
    CallSpy spy({"scr_dialog"});
    Run(5);
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // opening words and leaves the rest of the text free.
    EXPECT_EQ(std::string(spy.Calls("scr_dialog")[0].at(0).text()).rfind("This station is designed", 0), 0u);
    const CValue tutorial = GlobalValue("stage_tutorial");
    EXPECT_EQ(tutorial[53].real(), 1);
}

TEST_F(StationTest, BubblesComeInViewWithDetailsAndTheTimerAlwaysReArms) {
    for (int details : {1, 0}) {
        SetGlobal("details", details);
        ZMObjectBase* inside = Place(obj::o_stage_bubbles, 100, 100);
        ZMObjectBase* outside = Place(obj::o_stage_bubbles, 2000, 100);
        CallSpy spy({"scr_create_depth"});
        Run(120);
        int bursts = 0;
        for (const CallSpy::Args& a : spy.CallsBy("scr_create_depth", inside)) {
            EXPECT_EQ(a.at(3).real(), obj::o_fx_bubbles);
            EXPECT_EQ(a.at(2).real(), 500);
            EXPECT_LE(std::abs(a.at(0).real() - 100), 2);
            ++bursts;
        }
        EXPECT_EQ(bursts > 0, details == 1);
        // The division is in whole numbers: 120 / 18 is 6, so the bound is 6 * 3 + 3 = 21
        // creations.
        EXPECT_LE(bursts, 120 / 18 * 3 + 3);
        EXPECT_EQ(spy.CountBy("scr_create_depth", outside), 0u);
        // An alarm of -1 is stopped. The station out of view makes no bubbles but keeps its alarm
        // running, otherwise it would stay silent when the view reaches it.
        EXPECT_GT(Get(outside, "alarm"), -1);
        CallBuiltin("instance_destroy", {Get(inside, "id")});
        CallBuiltin("instance_destroy", {Get(outside, "id")});
        Run(1);
    }
}

// --- fountain -----------------------------------------------------------------------------

TEST_F(StationTest, AFountainWakesOnItsFlagAndATouchRaisesTheLimitOnce) {
    ASSERT_NE(Spawn(340), nullptr);
    ZMObjectBase* glitch = FirstInstance(obj::objJexGlitch);
    // The touch writes hit into this instance, so one must exist; the room's own is preferred, as
    // a second could leave the test watching the wrong one.
    if (!glitch) glitch = Place(obj::objJexGlitch, 0, 0);
    ZMObjectBase* fountain = Place(obj::objStageBrunnen, 200, kStand);
    SetInstanceValue(fountain, "unlockid", 3);
    Run(3);
    EXPECT_EQ(Get(fountain, "sprite_index"), spr::spr_1100);
    EXPECT_EQ(Number(fountain, "iState"), 0);
    // Flag 3 matches the unlockid set above and starts the climb from state 0 through 1, the
    // activation, to 2, where the fountain can be used. The player waits 140 px away so that no
    // touch cuts in.
    SetFlag(3, 1);
    Run(2);
    EXPECT_EQ(Number(fountain, "iState"), 1);
    EXPECT_EQ(Get(fountain, "sprite_index"), spr::spr_374);
    Run(12);  // the activation plays out
    EXPECT_EQ(Number(fountain, "iState"), 2);
    Run(1);
    EXPECT_EQ(Get(fountain, "sprite_index"), spr::spr_342);

    SetHealCharges(0);
    CallSpy spy({"scr_sfx", "scr_popup", "scrGetHealpods"});
    // The answer stays 2 throughout, so the new limit in the popup is 2 + 1 = 3, and the charges
    // are refilled from 0 to that new limit rather than the old one.
    spy.Answer("scrGetHealpods", [](const CallSpy::Args&) { return CValue(2); });
    SetGlobal("healMax", 2);
    MovePlayer(200);
    Freeze();  // a frozen touch still counts
    Run(1);
    Thaw();
    EXPECT_EQ(Number(glitch, "hit"), 1);
    EXPECT_EQ(CountSound(spy, 36), 1);
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_popup")[0].at(0).text()), "Heal Pod Limit increased to 3!");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 4235519);
    EXPECT_EQ(HealCharges(), 3);
    EXPECT_EQ(DropFlag(1), 1);
    EXPECT_EQ(Get(fountain, "sprite_index"), spr::spr_818);
    Run(3);
    EXPECT_EQ(Number(fountain, "iState"), 3);
    EXPECT_EQ(CountSound(spy, 36), 1) << "used from the next frame";
}

TEST_F(StationTest, AtTheLimitOfFiveTheTouchShowsNoPopupButRefillsAndIsSpent) {
    ASSERT_NE(Spawn(340), nullptr);
    ZMObjectBase* fountain = Place(obj::objStageBrunnen, 200, kStand);
    // Setting state 2 directly skips the waking, which needs a flag and the activation frames.
    SetInstanceValue(fountain, "iState", 2);
    SetHealCharges(1);
    CallSpy spy({"scr_sfx", "scr_popup", "scrGetHealpods"});
    spy.Answer("scrGetHealpods", [](const CallSpy::Args&) { return CValue(5); });
    SetGlobal("healMax", 5);
    MovePlayer(200);
    Run(2);
    EXPECT_EQ(spy.Count("scr_popup"), 0u);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_EQ(HealCharges(), 5);
    EXPECT_EQ(GlobalValue("healMax").real(), 5);
    EXPECT_EQ(DropFlag(1), 1);
}

TEST_F(StationTest, AFountainWhoseDropFlagIsSetIsSpentAtOnceAndOneWithoutFlagStaysDormant) {
    // Set before the fountain runs its first frame. The fountain also has its unlock flag set, and
    // still ends in state 3: being spent wins over waking.
    SetDropFlag(1, 1);
    ZMObjectBase* used = Place(obj::objStageBrunnen, 200, kStand);
    SetFlag(3, 1);
    SetInstanceValue(used, "unlockid", 3);
    ZMObjectBase* dormant = Place(obj::objStageBrunnen, 300, kStand);
    // With another lid this fountain does not read drop flag 1, which would make it spent. Its
    // unlockid is left alone, so flag 3 does not wake it either.
    SetInstanceValue(dormant, "lid", 2);
    Run(1);
    EXPECT_EQ(Number(used, "iState"), 3);
    EXPECT_EQ(Get(used, "sprite_index"), spr::spr_818);
    Run(60);
    EXPECT_EQ(Number(dormant, "iState"), 0);
}

// --- harvesters ---------------------------------------------------------------------------

TEST_F(StationTest, ARescueBeforeTwoSecondsShowsTheFinishedMachineAtOnceLaterItAnimatesEveryOtherFrame) {
    SetGlobal("time_room", 1);
    SetFlag(1, 1);
    ZMObjectBase* early = Place(obj::objStageHarvester, 100, kStand);
    Run(1);
    EXPECT_EQ(Get(early, "image_index"), 7);
    EXPECT_EQ(Get(early, "image_speed"), 0);
    SetFlag(1, 0);
    ZMObjectBase* late = Place(obj::objStageHarvester, 200, kStand);
    // The second machine must run while flag 1 is clear, and the room time must pass two seconds
    // before the flag returns; only then is the rescue animated instead of shown finished.
    Run(2);
    SetGlobal("time_room", 3);
    SetFlag(1, 1);
    std::vector<double> speeds;
    for (int i = 0; i < 6; ++i) {
        Run(1);
        speeds.push_back(Get(late, "image_speed"));
    }
    EXPECT_GT(speeds[0], 0.87);
    EXPECT_EQ(speeds[1], 0);
    EXPECT_EQ(speeds[2], speeds[0]);
    EXPECT_EQ(speeds[3], 0);
    Run(60);
    EXPECT_EQ(std::floor(Get(late, "image_index")), 7) << "drawn on its last frame";
}

TEST_F(StationTest, ADestroyedHarvesterFlashesOnEveryEntryAndWinsOverRescued) {
    for (int entry = 0; entry < 2; ++entry) {
        Enter(rm::rm_stats);
        Prepare();
        SetFlag(1, 1);
        SetFlag(2, 1);
        ZMObjectBase* harvester = Place(obj::objStageHarvester, 100, kStand);
        // Cleared on each entry, so the value read after one frame comes from this entry's flash
        // and not from the one before.
        SetGlobal("stage_flash", 0);
        Run(1);
        EXPECT_EQ(Get(harvester, "sprite_index"), spr::spr_1254);
        EXPECT_GT(GlobalValue("stage_flash").real(), 0.9) << entry;
    }
}

TEST_F(StationTest, TheHarvesterDisplayLayersItsFramesByTheDecisionsAndMarksThePlanet) {
    // The fate picks the group of five planet frames, counted down: 5 to 1, 10 to 6 or 15 to 11.
    // Frame 24 is the marker, drawn for planets 1 and 5 but not for 6 and 7, where markerX keeps
    // its -1. Planet 5 lies 68 px right of planet 1, which sits at the display's own x.
    const struct {
        int fate;
        double planet;
        std::vector<double> frames;
        double markerX;
    } cases[] = {
        {0, 1, {0, 25, 17, 5, 4, 3, 2, 1, 24}, 50},
        {1, 5, {16, 25, 22, 10, 9, 8, 7, 6, 24}, 50 + 68},
        {2, 6, {16, 25, 22, 15, 14, 13, 12, 11}, -1},
        {0, 7, {0, 25, 17, 5, 4, 3, 2, 1}, -1},
    };
    ZMObjectBase* display = Place(obj::objDisplayHarvester, 50, 40);
    for (const auto& c : cases) {
        CallSpy spy({"scrGetHarvester", "scrStageGetPlanet", "draw_sprite", "draw_sprite_ext"});
        spy.Answer("scrGetHarvester", [&](const CallSpy::Args&) { return CValue(c.fate); });
        spy.Answer("scrStageGetPlanet", [&](const CallSpy::Args&) { return CValue(c.planet); });
        Run(1);
        std::vector<double> frames;
        double markerX = -1;
        for (const CallSpy::Args& a : spy.CallsBy("draw_sprite", display)) {
            EXPECT_EQ(a.at(0).real(), spr::spr_234);
            frames.push_back(a.at(1).real());
            if (a.at(1).real() == 24) markerX = a.at(2).real();
        }
        // The lists are compared in order, since a later draw covers an earlier one.
        EXPECT_EQ(frames, c.frames) << c.fate << " planet " << c.planet;
        EXPECT_EQ(markerX, c.markerX);
        const std::vector<CallSpy::Args> mirrored = spy.CallsBy("draw_sprite_ext", display);
        ASSERT_EQ(mirrored.size(), 1u);
        // The third frame of the list is drawn a second time with a horizontal scale of -1, as its
        // own mirror image.
        EXPECT_EQ(mirrored[0].at(1).real(), c.frames[2]);
        EXPECT_EQ(mirrored[0].at(4).real(), -1);
    }
}

}  // namespace
