// The player's draw script: the spawn frame, the legs' frame counter and its holds, the
// poison and burn overlays, the light's pulse and colour, the shield hum and the front
// layer's request, the anchor assist, the hoverboard and its light, the electric test, the
// debug overlay and the online tag. Most cases call the script directly on a spawned
// player between frames, so no other draw pass moves the shared random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/helpers/debug_log.h"
#include "tests/game/player_fixture.h"

namespace {

class PlayerDrawingTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        m_player = Spawn();
        ASSERT_NE(m_player, nullptr);
        Run(3);
    }
    void Draw() { CallScriptAs(m_player, "scr_player_draw"); }
    // The calls of `name` made by the player, with their arguments.
    std::vector<CallSpy::Args> ByPlayer(const CallSpy& spy, const char* name) const {
        return spy.CallsBy(name, m_player);
    }
    // The sprite draws (draw_sprite_ext) of one sprite by an instance.
    static std::vector<CallSpy::Args> DrawsOf(const CallSpy& spy, const ZMObjectBase* self, int32_t sprite) {
        std::vector<CallSpy::Args> out;
        for (const CallSpy::Args& args : spy.CallsBy("draw_sprite_ext", self))
            if (args.at(0).real() == sprite) out.push_back(args);
        return out;
    }
    static void SetSkill(int id, double value) {
        CValue skill = GlobalValue("skill");
        skill[id] = value;
        SetGlobal("skill", skill);
    }

    ZMObjectBase* m_player = nullptr;
};

TEST_F(PlayerDrawingTest, TheSpawnFrameDrawsOnlyTheWhiteSpawnPicture) {
    CallBuiltin("instance_destroy", {obj::o_player});
    Run(1);
    CallSpy spy({"scr_fx_hit_ext", "scr_fx_footsteps", "scr_fx_watersplash", "draw_sprite_ext", "scr_light_step_ext"});
    ZMObjectBase* player = Spawn();
    ASSERT_NE(player, nullptr);
    const std::vector<CallSpy::Args> flashes = spy.CallsBy("scr_fx_hit_ext", player);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0].at(0).real(), spr::spr_504);
    EXPECT_EQ(flashes[0].at(1).real(), 17);
    EXPECT_EQ(spy.CountBy("scr_fx_footsteps", player), 0u);
    EXPECT_EQ(spy.CountBy("scr_fx_watersplash", player), 0u);
    for (const CallSpy::Args& draw : spy.CallsBy("draw_sprite_ext", player))
        EXPECT_EQ(draw.at(0).real(), spr::spr_504) << "no legs in the spawn frame";
    EXPECT_EQ(spy.CountBy("scr_light_step_ext", player), 1u) << "the light is kept";
    EXPECT_EQ(Number(player, "spawn"), 0);
    spy.Clear();
    Run(1);
    EXPECT_EQ(spy.CountBy("scr_fx_footsteps", player), 1u);
    EXPECT_EQ(DrawsOf(spy, player, static_cast<int32_t>(Number(player, "spriti"))).size(), 1u);
    // The upper body is told of the spawn through the body script, and it is over.
    ZMObjectBase* top = FirstInstance(obj::o_player_top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Number(top, "spawn"), 0);
}

TEST_F(PlayerDrawingTest, TheLegsAdvanceOneFrameADrawAndHoldTheirPictureWhileFrozen) {
    const double sprite = Number(m_player, "spriti");
    ASSERT_EQ(CallBuiltin("sprite_get_speed_type", {sprite}).real(), 1) << "frames per game frame";
    ASSERT_EQ(CallBuiltin("sprite_get_speed", {sprite}).real(), 1);
    SetInstanceValue(m_player, "imagi", 0);
    CallSpy spy({"draw_sprite_ext"});
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(Number(m_player, "imagi"), 3);
    EXPECT_EQ(Number(m_player, "imagii"), 3);
    const std::vector<CallSpy::Args> legs = DrawsOf(spy, m_player, static_cast<int32_t>(sprite));
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[2].at(1).real(), Number(m_player, "imagii"));
    EXPECT_EQ(legs[2].at(2).real(), std::round(Get(m_player, "x")));
    EXPECT_EQ(legs[2].at(7).real(), 16777215);
    // A camera pan, an untimed stop and hanging still on a ladder restart the counter
    // and keep the picture.
    struct Hold {
        const char* what;
        const char* global;
        double value;
    };
    for (const Hold& h : {Hold{"camera pan", "stage_camx", 100}, Hold{"stop", "stop", 1}, Hold{"climb", nullptr, 0}}) {
        SetInstanceValue(m_player, "imagi", 2.6);
        SetInstanceValue(m_player, "imagii", 3);
        if (h.global) SetGlobal(h.global, h.value);
        if (!h.global) {
            SetInstanceValue(m_player, "climb", 1);
            Set(m_player, "vspeed", 0);
        }
        Draw();
        EXPECT_EQ(Number(m_player, "imagi"), 0) << h.what;
        EXPECT_EQ(Number(m_player, "imagii"), 3) << h.what;
        if (h.global) SetGlobal(h.global, 0);
        SetInstanceValue(m_player, "climb", 0);
    }
    // A timed stop keeps the legs moving.
    SetGlobal("stop", 1);
    SetGlobal("stoptime", 10);
    SetInstanceValue(m_player, "imagi", 1);
    Draw();
    EXPECT_EQ(Number(m_player, "imagi"), 2);
}

TEST_F(PlayerDrawingTest, PoisonAndBurnOverlaysLieUnderTheLegsAtTheirOwnFrame) {
    CallSpy spy({"draw_sprite", "draw_sprite_ext"});
    SetInstanceValue(m_player, "fxAnim", 0.75);
    Draw();
    EXPECT_EQ(Number(m_player, "fxAnim"), 0) << "neither: reset";
    EXPECT_EQ(spy.CountBy("draw_sprite", m_player), 0u);
    SetGlobal("player_poison", 5);
    SetGlobal("player_burn", 3);
    for (int i = 0; i < 12; ++i) Draw();
    EXPECT_NEAR(Number(m_player, "fxAnim"), 1.2, 1e-9);
    const std::vector<CallSpy::Args> overlays = spy.CallsBy("draw_sprite", m_player);
    ASSERT_EQ(overlays.size(), 24u);
    EXPECT_EQ(overlays[22].at(0).real(), spr::spr_1417);
    EXPECT_EQ(overlays[23].at(0).real(), spr::spr_1552) << "burn over poison";
    EXPECT_EQ(overlays[23].at(1).real(), 1) << "floor(fxAnim)";
    // The overlays come before the legs.
    std::vector<std::string> order;
    for (const std::string& name : spy.Order()) order.push_back(name);
    EXPECT_EQ(order[order.size() - 3], "draw_sprite");
    EXPECT_EQ(order.back(), "draw_sprite_ext");
    SetGlobal("stop", 1);
    Draw();
    EXPECT_NEAR(Number(m_player, "fxAnim"), 1.2, 1e-9) << "held while stopped";
}

TEST_F(PlayerDrawingTest, TheLightBreathesInThirtyTwoFramesAndTurnsAquaWithTheShield) {
    const CValue light = InstanceValue(m_player, "mylight");
    SetInstanceValue(m_player, "pulse", 0);
    SetInstanceValue(m_player, "pulse_set", 0);
    CallSpy spy({"scr_light_step_ext"});
    std::vector<double> pulses;
    for (int i = 0; i < 33; ++i) {
        Draw();
        pulses.push_back(Number(m_player, "pulse"));
    }
    EXPECT_NEAR(pulses[19], 0.2, 1e-9) << "20 frames up";
    EXPECT_EQ(Number(m_player, "pulse_set"), 0) << "back to rising after 32 frames";
    EXPECT_NEAR(pulses[31], pulses[0] - 0.01, 1e-9);
    const std::vector<CallSpy::Args> steps = ByPlayer(spy, "scr_light_step_ext");
    ASSERT_FALSE(steps.empty());
    const CallSpy::Args& last = steps.back();
    EXPECT_EQ(last.at(0), light);
    EXPECT_EQ(last.at(2).real(), Get(m_player, "y") - 18);
    EXPECT_NEAR(last.at(3).real(), 1 + pulses.back(), 1e-9);
    EXPECT_NEAR(last.at(7).real(), 0.32, 1e-9);
    ZMObjectBase* lamp = Instance_Find(light.toInt());
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(Get(lamp, "image_blend"), 16777215);
    SetGlobal("player_shield", 1);
    Draw();
    EXPECT_NEAR(ByPlayer(spy, "scr_light_step_ext").back().at(7).real(), 0.4, 1e-9);
    EXPECT_NEAR(ByPlayer(spy, "scr_light_step_ext").back().at(3).real(), 1.2 + Number(m_player, "pulse"), 1e-9);
    EXPECT_EQ(Get(lamp, "image_blend"), 16776960);
}

TEST_F(PlayerDrawingTest, TheShieldHumsEveryFrameAndAsksTheFrontLayerUntilTheHumHasRecovered) {
    ZMObjectBase* front = FirstInstance(obj::o_player_front);
    ASSERT_NE(front, nullptr);
    CallSpy spy({"scr_sfx"});
    SetGlobal("player_shield", 1);
    std::vector<double> levels;
    for (int i = 0; i < 10; ++i) {
        SetInstanceValue(front, "shield", 0);
        Draw();
        levels.push_back(Number(m_player, "iic"));
        EXPECT_EQ(Number(front, "shield"), 1) << "frame " << i;
    }
    EXPECT_NEAR(levels[0], 0.35, 1e-9);
    EXPECT_NEAR(levels[7], 0, 1e-9) << "0 after 8 frames";
    EXPECT_NEAR(levels[9], levels[7], 1e-12);
    EXPECT_EQ(CountSound(spy, 42), 10);
    // An open panel silences it; the hum then recovers 0.02 per frame, asking for the
    // bubble until it is back at 0.4.
    SetGlobal("player_shield", 0);
    int asked = 0;
    for (int i = 0; i < 25; ++i) {
        SetInstanceValue(front, "shield", 0);
        Draw();
        asked += Number(front, "shield") == 1 ? 1 : 0;
    }
    EXPECT_NEAR(Number(m_player, "iic"), 0.4, 1e-9);
    EXPECT_EQ(asked, 19) << "the 20th frame reaches 0.4";
    EXPECT_EQ(CountSound(spy, 42), 10);
    // The shield-break effect stops the requests.
    SetGlobal("player_shield", 1);
    Make(obj::obj_787, 0, 0);
    SetInstanceValue(front, "shield", 0);
    Draw();
    EXPECT_EQ(Number(front, "shield"), 0);
    // The effect goes by itself, and the shield rises again.
    Run(13);
    EXPECT_EQ(Live(obj::obj_787), 0);
    SetGlobal("player_shield", 1);  // held up again
    SetInstanceValue(front, "shield", 0);
    Draw();
    EXPECT_EQ(Number(front, "shield"), 1);
}

TEST_F(PlayerDrawingTest, AnAnchorWithin64PixelsShowsItsRingAndPullsTheShieldedPlayer) {
    SetGlobal("look_dir", 1);
    const double x = Get(m_player, "x");
    const double y = Get(m_player, "y");
    // The point 8 px ahead of and 18 px above the anchor is what is measured to the box.
    ZMObjectBase* anchor = Make(obj::obj_47, Get(m_player, "bbox_right") + 63 - 8, y + 18 - 15);
    CallSpy spy({"draw_circle_color", "scr_debugmsg", "draw_line_width_color"});
    SetSkill(33, 1);
    const bool log = DebugLog_On();
    DebugLog_Set(true);  // the assist's debug line is built only while the log prints
    Draw();
    std::vector<CallSpy::Args> rings = ByPlayer(spy, "draw_circle_color");
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].at(2).real(), 1.0, 1e-9) << "radius 64 x 1/64 at 63 px";
    EXPECT_EQ(rings[0].at(3).real(), 16776960);
    EXPECT_EQ(ByPlayer(spy, "scr_debugmsg").size(), 1u);
    // At 64 px nothing of the assist happens.
    spy.Clear();
    Set(anchor, "x", Get(anchor, "x") + 1);
    Draw();
    EXPECT_EQ(ByPlayer(spy, "draw_circle_color").size(), 0u);
    EXPECT_EQ(ByPlayer(spy, "scr_debugmsg").size(), 0u);
    DebugLog_Set(log);
    // Without skill 33 no ring, but the shielded player in the air is pulled 2 % towards
    // an anchor ahead and given its air jump back.
    spy.Clear();
    SetSkill(33, 0);
    Set(anchor, "x", x + 40);
    Set(anchor, "y", y + 10);
    SetGlobal("player_shield", 1);
    SetGlobal("player_psi", 50);
    SetGlobal("move_block", 1);
    SetInstanceValue(m_player, "ground", 0);
    SetInstanceValue(m_player, "djump", 0);
    Draw();
    EXPECT_EQ(ByPlayer(spy, "draw_circle_color").size(), 0u);
    EXPECT_NEAR(Get(m_player, "x"), x + 0.02 * 40, 1e-4);
    EXPECT_NEAR(Get(m_player, "y"), y + 0.02 * (10 - 18), 1e-4) << "towards 18 px above the anchor, from above";
    EXPECT_EQ(ByPlayer(spy, "draw_line_width_color").size(), 1u);
    EXPECT_EQ(Number(m_player, "djump"), 1);
    // An anchor behind does not pull sideways; one below the player's level not upwards.
    Set(m_player, "x", x);
    Set(m_player, "y", y);
    Set(anchor, "x", x - 30);
    Set(anchor, "y", y - 5);
    Draw();
    EXPECT_EQ(Get(m_player, "x"), x);
    EXPECT_EQ(Get(m_player, "y"), y);
}

TEST_F(PlayerDrawingTest, TheHoverboardCarriesItsOwnLightWhileItIsUsed) {
    CallSpy spy({"draw_sprite_ext", "scr_light_create", "scr_light_destroy"});
    SetInstanceValue(m_player, "hoverboard", 1);
    Draw();
    EXPECT_EQ(DrawsOf(spy, m_player, spr::spr_525).size(), 1u);
    ASSERT_EQ(ByPlayer(spy, "scr_light_create").size(), 1u);
    EXPECT_EQ(ByPlayer(spy, "scr_light_create")[0].at(0).real(), spr::spr_1431);
    const CValue light = InstanceValue(m_player, "boardlight");
    EXPECT_TRUE(CallBuiltin("instance_exists", {light}).truth());
    SetGlobal("move_jump", 1);
    Draw();
    EXPECT_EQ(DrawsOf(spy, m_player, spr::spr_528).size(), 1u) << "jumping";
    EXPECT_EQ(ByPlayer(spy, "scr_light_create").size(), 1u) << "the light is kept";
    SetGlobal("move_jump", 0);
    SetInstanceValue(m_player, "hoverboard", 0);
    Draw();
    EXPECT_EQ(Number(m_player, "boardlight"), 0);
    ASSERT_EQ(ByPlayer(spy, "scr_light_destroy").size(), 1u);
    EXPECT_EQ(ByPlayer(spy, "scr_light_destroy")[0].at(0), light);
}

TEST_F(PlayerDrawingTest, TheElectricTestRunsOnTheFramesWhoseDrawGivesTwo) {
    // Standing still, the electric test's irandom(2) is the only draw of the script.
    CallSpy spy({"scr_player_damage"});
    int tested = 0;
    for (double seed = 1; seed <= 12; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        const double draw = CallBuiltin("irandom", {2}).real();
        CallBuiltin("random_set_seed", {seed});
        spy.Clear();
        Draw();
        EXPECT_EQ(ByPlayer(spy, "scr_player_damage").size(), draw == 2 ? 1u : 0u) << "seed " << seed;
        tested += draw == 2 ? 1 : 0;
    }
    EXPECT_GT(tested, 0);
    EXPECT_LT(tested, 12);
}

TEST_F(PlayerDrawingTest, DebugOverlayAndOnlineTag) {
    CallSpy spy({"draw_self", "draw_text_pixel", "draw_sprite_ext"});
    Draw();
    EXPECT_EQ(ByPlayer(spy, "draw_self").size(), 0u);
    EXPECT_EQ(ByPlayer(spy, "draw_text_pixel").size(), 0u);
    SetGlobal("zdebug", 1);
    SetGlobal("aimDir", 45);
    Draw();
    EXPECT_EQ(ByPlayer(spy, "draw_self").size(), 1u);
    const std::vector<CallSpy::Args> texts = ByPlayer(spy, "draw_text_pixel");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].at(0).real(), 550);
    EXPECT_EQ(texts[0].at(2).real(), Get(m_player, "y") - 48);
    const std::vector<CallSpy::Args> arrows = DrawsOf(spy, m_player, spr::spr_517);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].at(6).real(), 135);
    SetGlobal("zdebug", 0);
    spy.Clear();
    SetGlobal("iOnline", 1);
    Draw();
    ASSERT_EQ(ByPlayer(spy, "draw_text_pixel").size(), 1u);
    EXPECT_EQ(ByPlayer(spy, "draw_text_pixel")[0].at(0), InstanceValue(m_player, "pId"));
    EXPECT_EQ(ByPlayer(spy, "draw_text_pixel")[0].at(2).real(), Get(m_player, "y") - 18);
    SetGlobal("iOnline", 0);
}

}  // namespace
