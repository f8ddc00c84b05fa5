// Teleporting from the world map: selecting a stage, holding confirm for 180
// calls, paying the energy and asking for the room; the refusals and the
// panel's readiness icon.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/world/world_map_fixture.h"

namespace {

// Drives the world map through input globals and the controller's variables, one Print per map
// call, and checks the counters and the calls the spy recorded. Tests that teleport select stage
// 42 first, because confirm on the current stage does nothing. Holding confirm raises iTeleport by
// one per call up to 180, and the call after that asks for the room. The spy answers scr_goto and
// scr_popup, so a test can go on calling the map after a request or a refusal.
class TeleportTest : public WorldMapTest {
protected:
    // Selects stage 42 with a mouse press on its rectangle, then leaves the mouse.
    void SelectStage42() {
        // The glide ends with call 22, so 30 calls leave the map at rest before its position is
        // used for the mouse.
        for (int n = 0; n < 30; ++n) Print();  // the current stage selected, the map in place
        SetGlobal("mouseactive", 1);
        SetGlobal("move_press_mouse", 1);
        SetGlobal("mousex", Control("mapLerpX") + 30);  // stage 42 spans map x 24..40
        SetGlobal("mousey", Control("mapLerpY") + 4);
        Print();
        // The press is taken back so that later calls do not select by mouse again.
        SetGlobal("mouseactive", 0);
        SetGlobal("move_press_mouse", 0);
        ASSERT_EQ(GlobalValue("stageSelect").real(), 42);
    }
    // Counts the calls whose first argument equals the code, such as one sound id among the sounds
    // played; the spy's own Count goes by the function name alone.
    static int Count(const CallSpy& spy, const char* fn, double code) {
        int n = 0;
        for (const CallSpy::Args& a : spy.Calls(fn)) n += a.at(0).real() == code ? 1 : 0;
        return n;
    }
};

TEST_F(TeleportTest, TheFirstCallSelectsTheCurrentStageAndTheMapGlidesIntoPlace) {
    CallSpy spy({"draw_sprite", "draw_sprite_ext"});
    Print();
    EXPECT_EQ(GlobalValue("stageSelect").real(), 1);
    EXPECT_TRUE(Sprites(spy, spr::spr_1444).empty()) << "no panel for the current stage";
    int xAt = 1, yAt = 1;
    for (int call = 2; call <= 30; ++call) {
        // The position is read before each call, so the last number stored is the call that
        // reached the target: 22 across and 19 down.
        if (Control("mapLerpX") != 184) xAt = call;
        if (Control("mapLerpY") != 103.5) yAt = call;
        Print();
    }
    EXPECT_EQ(xAt, 22);
    EXPECT_EQ(yAt, 19);
}

TEST_F(TeleportTest, AMousePressCentresTheStageAndAHeldConfirmTeleports) {
    SelectStage42();
    EXPECT_EQ(Control("mapMoveX"), 1536);
    EXPECT_EQ(Control("mapMoveY"), 0);

    CallSpy spy({"draw_sprite", "draw_sprite_ext", "scr_sfx", "scr_goto"});
    spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    SetGlobal("buttons_ah", 1);  // the pad's confirm held
    for (int n = 1; n <= 180; ++n) {
        // Clearing before each call makes the counts below hold for one call, not for the whole
        // hold.
        spy.Clear();
        Print();
        ASSERT_EQ(Control("iTeleport"), n);
        EXPECT_EQ(Count(spy, "scr_sfx", 60), 1) << n;
        EXPECT_EQ(Control("iCircle"), 1);
        // Halfway, at n = 90, the circle stands at 16 of 32 and the ring at 17 of 34. Halves round
        // to even in the default mode: at n = 45 the ring's 8.5 becomes 8, at n = 135 its 25.5
        // becomes 26.
        EXPECT_EQ(Control("iCircleProg"), std::nearbyint(n / 180.0 * 32)) << n;
        const auto ring = Sprites(spy, spr::spr_539);
        ASSERT_EQ(ring.size(), 1u) << n;
        EXPECT_EQ(ring[0].at(1).real(), std::nearbyint(n / 180.0 * 34)) << n;
    }
    // The 180th call fills the hold but asks for nothing yet; the request comes with call 181.
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    spy.Clear();
    Print();
    ASSERT_EQ(spy.Count("scr_goto"), 1u);
    EXPECT_EQ(spy.Calls("scr_goto")[0].at(0).real(), rm::rm_stage_garage);
    EXPECT_EQ(GlobalValue("stage_prev").real(), rm::rm_stage_cave);
    EXPECT_EQ(GlobalValue("player_energy").real(), 200);
    // Confirm is still held and the hold still full, yet a second request must not follow.
    Print();
    EXPECT_EQ(spy.Count("scr_goto"), 1u) << "asked once";

    SetGlobal("buttons_ah", 0);
    Print();
    EXPECT_EQ(Control("iTeleport"), 0) << "releasing ends the hold";
    EXPECT_EQ(Control("iCircle"), 0);
}

TEST_F(TeleportTest, TooLittleEnergyOnePopupPerPressAndARefusalSoundEveryCall) {
    SelectStage42();
    SetGlobal("player_energy", 150);
    SetGlobal("teleportCosts", 400);
    CallSpy spy({"scr_popup", "scr_sfx", "draw_sprite", "draw_sprite_ext"});
    spy.Answer("scr_popup", [](const CallSpy::Args&) { return CValue(); });
    SetGlobal("buttons_ah", 1);
    // Three calls of one hold give one popup but three refusal sounds, and the hold counter stays
    // at 0.
    for (int n = 0; n < 3; ++n) Print();
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_STREQ(spy.Calls("scr_popup")[0].at(0).text(), "Insufficent energy: 150 / 400");
    EXPECT_EQ(spy.Calls("scr_popup")[0].at(1).real(), 4235519);
    EXPECT_EQ(Count(spy, "scr_sfx", 26), 3);
    EXPECT_EQ(Control("iTeleport"), 0);
    const auto icon = Sprites(spy, spr::spr_1444);
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.back().at(1).real(), 2);

    // One call with confirm up has to come between; otherwise the next call would still belong to
    // the same press.
    SetGlobal("buttons_ah", 0);
    Print();
    SetGlobal("buttons_ah", 1);
    Print();
    EXPECT_EQ(spy.Count("scr_popup"), 2u) << "a new press shows it again";

    // In danger as well: the energy popup wins.
    SetGlobal("inDanger", 50);
    SetGlobal("inDangerReason", "Teleport Deactivated - Combat Cooldown");
    spy.Clear();
    SetGlobal("buttons_ah", 0);
    Print();
    SetGlobal("buttons_ah", 1);
    Print();
    ASSERT_EQ(spy.Count("scr_popup"), 1u);
    EXPECT_STREQ(spy.Calls("scr_popup")[0].at(0).text(), "Insufficent energy: 150 / 400");
}

TEST_F(TeleportTest, InDangerTheReasonShowsAndAHoldNeitherAdvancesNorClears) {
    SelectStage42();
    SetGlobal("buttons_ah", 1);
    // A counter of 5 tells the outcomes apart: two more calls in danger would make it 7 if they
    // advanced it and 0 if they cleared it.
    for (int n = 0; n < 5; ++n) Print();
    ASSERT_EQ(Control("iTeleport"), 5);
    SetGlobal("inDanger", 50);
    SetGlobal("inDangerReason", "Teleport Deactivated - Combat Cooldown");
    CallSpy spy({"scr_popup", "scr_sfx", "draw_sprite", "draw_sprite_ext", "draw_text_pixel"});
    spy.Answer("scr_popup", [](const CallSpy::Args&) { return CValue(); });
    Print();
    Print();
    EXPECT_EQ(Control("iTeleport"), 5);
    // Unlike the energy popup, the danger popup comes with every call of the hold, so two calls
    // give two.
    ASSERT_EQ(spy.Count("scr_popup"), 2u);
    EXPECT_STREQ(spy.Calls("scr_popup")[0].at(0).text(), "Teleport Deactivated - Combat Cooldown");
    EXPECT_EQ(Count(spy, "scr_sfx", 26), 2);
    // The current stage's name is red, the banner the danger one.
    bool redName = false;
    // Argument 5 is the colour; 255 is pure red because red sits in the lowest byte.
    for (const CallSpy::Args& a : spy.Calls("draw_text_pixel"))
        if (std::string(a.at(0).text()) == "Storage Hub" && a.at(5).real() == 255) redName = true;
    EXPECT_TRUE(redName);
    EXPECT_FALSE(Sprites(spy, spr::spr_1557).empty());
}

TEST_F(TeleportTest, BetaverseShowsOfflineYetAnActiveTeleporterStillTeleports) {
    SelectStage42();
    // The planet is set by hand while stage 42 stays selected, and its entry in player_teleport
    // marks the teleporter there as active.
    SetControl("planetId", 7);
    SetAt("player_teleport", 7, 1);
    CallSpy spy({"scr_goto", "draw_sprite", "draw_sprite_ext"});
    spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    // Starting from a full hold makes the next call the one that asks for the room, without 180
    // calls before it.
    SetControl("iTeleport", 180);
    SetGlobal("buttons_ah", 1);
    Print();
    EXPECT_EQ(spy.Count("scr_goto"), 1u);
    const auto icon = Sprites(spy, spr::spr_539);
    EXPECT_FALSE(icon.empty());
    // With the hold emptied and confirm released the panel draws its state icon again, here image
    // 4 for offline.
    SetControl("iTeleport", 0);
    SetGlobal("buttons_ah", 0);
    spy.Clear();
    Print();
    const auto state = Sprites(spy, spr::spr_1444);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state.back().at(1).real(), 4);
}

TEST_F(TeleportTest, FreeBesideATeleporterAndIgnoredOnTheCurrentRoom) {
    Make(obj::o_stage_teleporter, 592, 288);  // exactly 80 px from the player
    // With no energy at all, the teleport below can go through only if no price is asked.
    SetGlobal("player_energy", 0);
    SelectStage42();
    CallSpy spy({"scr_goto", "draw_sprite", "draw_sprite_ext", "draw_text_pixel"});
    spy.Answer("scr_goto", [](const CallSpy::Args&) { return CValue(); });
    Print();
    const auto state = Sprites(spy, spr::spr_1444);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(state.back().at(1).real(), 0);
    for (const std::string& t : Texts(spy)) EXPECT_EQ(t.find("Energy"), std::string::npos) << "no cost beside it";
    SetControl("iTeleport", 180);
    SetGlobal("buttons_ah", 1);
    Print();
    EXPECT_EQ(spy.Count("scr_goto"), 1u);
    EXPECT_EQ(GlobalValue("player_energy").real(), 0) << "free";

    // Confirm on the current stage does nothing.
    SetGlobal("stageSelect", 1);
    SetControl("portOnce", 1);
    SetControl("iTeleport", 0);
    SetControl("mapMoveX", 0);
    spy.Clear();
    for (int n = 0; n < 3; ++n) Print();
    EXPECT_EQ(Control("iTeleport"), 0);
    EXPECT_EQ(spy.Count("scr_goto"), 0u);
    EXPECT_EQ(Control("sayOnce"), 1);
}

}  // namespace
