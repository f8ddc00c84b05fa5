// The ship boss and its tanks: the tanks carried from behind the ship onto
// their deck slots, raised one at a time by the count of tanks left while the
// player is above, stepping only once vulnerable; the ship's hit points held
// between bounds by the tanks alive, rocket volleys on their cool-down,
// explosions as it weakens, the beam and lamps on its right side and the
// sweeping scan lines; a tank's smoke and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class ShipObjectTest : public BossTest {
protected:
    static constexpr double kX = 100;
    static constexpr double kY = 120;

    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
        PlayerPoint(kX, kY + 40);  // below the ship, left of its beam
        SetGlobal("player_exists", 1);
    }
    // The common enemy step held (the ship and its tanks stay where they are
    // put, the movement fires nothing) and the player's damage recorded.
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_enemy_step", "scr_enemy_draw", "scr_hpup", "scr_create_depth", "scr_sfx", "draw_sprite",
             "draw_sprite_ext", "draw_line_color", "draw_set_alpha"});
        m_spy->Answer("scr_enemy_step", [](const CallSpy::Args&) { return CValue(); });
        m_spy->Answer("scr_hpup", [](const CallSpy::Args&) { return CValue(); });
    }
    ZMObjectBase* Ship(double phase = 1) {
        ZMObjectBase* ship = Boss(obj::objBossShip, kX, kY);
        SetInstanceValue(ship, "phase", phase);
        return ship;
    }
    static double Alarm(ZMObjectBase* instance) {
        const BuiltinName alarm("alarm");
        return Builtin(instance, alarm, 0).get().real();
    }
    static ZMObjectBase* Tank(ZMObjectBase* ship, int k) {
        return Instance_Find(static_cast<int32_t>(Number(ship, ("myTank" + std::to_string(k)).c_str())));
    }
    static void KillTank(ZMObjectBase* ship, int k) {
        CallBuiltin("instance_destroy", {InstanceValue(ship, ("myTank" + std::to_string(k)).c_str())});
    }
    // The draws of a sprite in the spy's calls of `fn` since it began or was cleared.
    std::vector<CallSpy::Args> Drawn(const char* fn, int32_t sprite) const {
        std::vector<CallSpy::Args> out;
        for (const CallSpy::Args& a : m_spy->Calls(fn))
            if (a.at(0).real() == sprite) out.push_back(a);
        return out;
    }
};

TEST_F(ShipObjectTest, TheTanksAreMadeBehindTheShipAndCarriedOntoTheirDeckSlots) {
    ZMObjectBase* ship = Ship();
    ASSERT_EQ(Created(obj::objBossShipTank), 4);
    std::vector<CallSpy::Args> made;
    for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
        if (a.at(3).real() == obj::objBossShipTank) made.push_back(a);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(made[k].at(0).real(), kX + 60 + 40 * k);
        EXPECT_EQ(made[k].at(1).real(), kY);
        EXPECT_EQ(made[k].at(2).real(), Get(ship, "depth") + 100);
        ZMObjectBase* tank = Tank(ship, k + 1);
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(Number(tank, "tankId"), k + 1);
        EXPECT_EQ(Number(tank, "iVulnerable"), 0);
        EXPECT_EQ(std::string(InstanceValue(tank, "enemyName").text()), "TANK");
        // The smoke alarm is armed at once.
        EXPECT_GE(Alarm(tank), 16);
        EXPECT_LE(Alarm(tank), 40);
    }
    Run(3);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ZMObjectBase* tank = Tank(ship, k + 1);
        EXPECT_EQ(Get(tank, "x"), kX + 72 + 32 * k);
        EXPECT_EQ(Get(tank, "y"), kY);
        // Only the first tank takes part in the enemy step; every tank is drawn.
        EXPECT_EQ(Number(tank, "iVulnerable"), k == 0 ? 1 : 0);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_step", tank) > 0, k == 0);
        EXPECT_EQ(m_spy->CountBy("scr_enemy_draw", tank), 3u);
    }
    EXPECT_EQ(m_spy->CountBy("scr_enemy_step", ship), 3u);
}

TEST_F(ShipObjectTest, AShipBeatenBeforeGoesWithoutLeavingTanks) {
    SetItem("stage_boss", 21, 1);
    const double id = CallBuiltin("instance_create_depth", {kX, kY, 0, obj::objBossShip}).real();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(Created(obj::objBossShipTank), 0);
    EXPECT_EQ(Live(obj::objBossShipTank), 0);
}

TEST_F(ShipObjectTest, WithThePlayerAboveTheTankChosenByTheCountRisesAndBecomesVulnerable) {
    ZMObjectBase* ship = Ship();
    // The player below: nothing rises.
    Run(40);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Number(ship, ("tankUp" + std::to_string(k)).c_str()), 0);
    EXPECT_EQ(Created(obj::o_bossrocket_v), 0);
    // Above: four tanks left raise tank 1, a pixel a frame to 24 px, and the
    // rocket volleys start.
    PlayerPoint(kX, kY - 50);
    Run(30);
    EXPECT_EQ(Created(obj::o_bossrocket_v), 3);
    EXPECT_EQ(Number(ship, "tankUp1"), -24);
    EXPECT_EQ(Get(Tank(ship, 1), "y"), kY - 24);
    EXPECT_EQ(Number(ship, "tankUp2"), 0);
    // Three left: tank 2, which steps from its first pixel up.
    KillTank(ship, 1);
    Run(2);
    EXPECT_EQ(Number(ship, "tankUp2"), -2);
    EXPECT_EQ(Number(Tank(ship, 2), "iVulnerable"), 1);
    EXPECT_EQ(Number(Tank(ship, 3), "iVulnerable"), 0);
}

TEST_F(ShipObjectTest, TheCountOfTanksLeftChoosesWhichSlotRises) {
    struct Case {
        std::vector<int> killed;
        const char* rises;
    };
    const Case cases[] = {{{}, "tankUp1"}, {{1}, "tankUp2"}, {{1, 2}, "tankUp3"}, {{3, 4}, "tankUp3"},
                          {{1, 2, 3}, "tankUp4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rises);
        Watch();
        ZMObjectBase* ship = Ship();
        for (int k : c.killed) KillTank(ship, k);
        PlayerPoint(kX, kY - 50);
        Run(5);
        for (int k = 1; k <= 4; ++k) {
            const std::string up = "tankUp" + std::to_string(k);
            EXPECT_EQ(Number(ship, up.c_str()), up == c.rises ? -5 : 0) << up;
        }
        // A lost tank's slot shows the wreck sprite.
        EXPECT_EQ(Drawn("draw_sprite", spr::spr_885).size(), 5 * c.killed.size());
        CallBuiltin("instance_destroy", {Get(ship, "id")});
        Kill(obj::objBossShipTank);
        Kill(obj::o_bossrocket_v);
        Run(1);
    }
}

TEST_F(ShipObjectTest, TheTanksLeftBoundTheShipsHitPoints) {
    struct Case {
        int tanks;
        double phase, loading, stop;
        double hp, expected;  // as parts of hpmax
    };
    const Case cases[] = {
        {4, 1, 0, 0, 1.0, 1.0},   {3, 1, 0, 0, 1.0, 0.75},  {2, 1, 0, 0, 0.6, 0.5},  {1, 1, 0, 0, 0.9, 0.25},
        {2, 1, 0, 0, 0.1, 0.24},  {2, 2, 0, 0, 0.1, 0.24},  {4, 1, 0, 0, 0.3, 0.48}, {0, 1, 0, 0, 0.5, 0},
        {1, 0, 0, 0, 0.9, 0.9},   {1, 1, 1, 0, 0.9, 0.9},   {1, 1, 0, 1, 0.9, 0.9},  {2, 0, 0, 0, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tanks << " tanks, phase " << c.phase << ", hp " << c.hp);
        Watch();
        ZMObjectBase* ship = Ship(c.phase);
        for (int k = 4; k > c.tanks; --k) KillTank(ship, k);
        const double hpmax = Number(ship, "hpmax");
        SetInstanceValue(ship, "hp", hpmax * c.hp);
        SetGlobal("loading", c.loading);
        SetGlobal("stop", c.stop);
        Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
        EXPECT_NEAR(Number(ship, "hp"), hpmax * c.expected, 1e-6);
        SetGlobal("loading", 0);
        SetGlobal("stop", 0);
        CallBuiltin("instance_destroy", {Get(ship, "id")});
        Kill(obj::objBossShipTank);
        Run(1);
    }
}

TEST_F(ShipObjectTest, WithNoTankLeftTheShipIsEndedAndSinksOutOfTheRoom) {
    ZMObjectBase* ship = Ship();
    m_spy.reset();  // the real enemy step
    const double id = Get(ship, "id");
    for (int k = 1; k <= 4; ++k) KillTank(ship, k);
    PlayerPoint(-400, kY + 40);
    Run(2);
    EXPECT_EQ(Number(ship, "hp"), 0);
    EXPECT_EQ(Number(ship, "phase"), 2);
    // The common step keeps a sinking ship until it is near the room's bottom.
    EXPECT_TRUE(Exists(id));
    Set(ship, "y", Get(ship, "room_height") - 32);
    Run(2);
    EXPECT_FALSE(Exists(id));
    EXPECT_GE(Live(obj::o_enemy_down), 1);
}

TEST_F(ShipObjectTest, RocketVolleysComeOnTheirCoolDownOnceATankFellOrThePlayerIsAbove) {
    struct Case {
        double hardmode, hardcore, interval;
    };
    for (const Case& c : {Case{0, 0, 241}, Case{1, 0, 221}, Case{1, 1, 201}}) {
        SCOPED_TRACE(c.interval);
        SetGlobal("hardmode", c.hardmode);
        SetGlobal("hardcore", c.hardcore);
        Watch();
        ZMObjectBase* ship = Ship();
        // Four tanks and the player below: no rockets, no cool-down.
        Run(20);
        EXPECT_EQ(Created(obj::o_bossrocket_v), 0);
        EXPECT_EQ(Number(ship, "rocketCd"), 0);
        // A tank gone: three rockets in front of the ship at once.
        KillTank(ship, 1);
        m_spy->Clear();
        Run(1);
        std::vector<CallSpy::Args> rockets;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == obj::o_bossrocket_v) rockets.push_back(a);
        ASSERT_EQ(rockets.size(), 3u);
        const double dx[] = {-16, 8, 32};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rockets[i].at(0).real(), kX + dx[i]);
            EXPECT_EQ(rockets[i].at(1).real(), kY - 32);
            EXPECT_EQ(rockets[i].at(2).real(), Get(ship, "depth") - 100);
        }
        // The next volley, with the last one gone, after the cool-down.
        Kill(obj::o_bossrocket_v);
        int frames = 0;
        m_spy->Clear();
        while (Created(obj::o_bossrocket_v) == 0 && frames < 400) {
            Run(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.interval);
        // Rockets still about, or another phase: no volley, the cool-down restarts.
        for (double phase : {1.0, 2.0}) {
            SCOPED_TRACE(phase);
            if (Live(obj::o_bossrocket_v) == 0 && phase == 1) Make(obj::o_bossrocket_v, 20, 20);
            if (phase == 2) Kill(obj::o_bossrocket_v);
            SetInstanceValue(ship, "phase", phase);
            SetInstanceValue(ship, "rocketCd", 0);
            m_spy->Clear();
            Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
            EXPECT_EQ(Created(obj::o_bossrocket_v), 0);
            EXPECT_EQ(Number(ship, "rocketCd"), c.interval - 1);
        }
        Kill(obj::o_bossrocket_v);
        CallBuiltin("instance_destroy", {Get(ship, "id")});
        Kill(obj::objBossShipTank);
        Run(1);
    }
}

TEST_F(ShipObjectTest, ExplosionsComeMoreOftenAsItWeakensAndEveryFrameAtOneTenth) {
    struct Case {
        double hp;  // part of hpmax
        int least, most;
    };
    // Pairs with a chance of 2 in 101 per draw: 1,000 frames give about 40
    // explosions, twice that below a fifth.
    for (const Case& c : {Case{0.4, 0, 0}, Case{0.3, 16, 70}, Case{0.15, 45, 125}}) {
        SCOPED_TRACE(c.hp);
        Watch();
        ZMObjectBase* ship = Ship(0);  // no bounds in the descent
        SetInstanceValue(ship, "hp", Number(ship, "hpmax") * c.hp);
        Run(1000);
        const int made = Created(obj::o_fx_explosion);
        EXPECT_GE(made, c.least);
        EXPECT_LE(made, c.most);
        EXPECT_EQ(made % 2, 0);
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth")) {
            if (a.at(3).real() != obj::o_fx_explosion) continue;
            EXPECT_GE(a.at(0).real(), kX - 220);
            EXPECT_LE(a.at(0).real(), kX + 220);
            EXPECT_GE(a.at(1).real(), kY - 32);
            EXPECT_LE(a.at(1).real(), kY + 32);
            EXPECT_EQ(a.at(2).real(), -400);
        }
        CallBuiltin("instance_destroy", {Get(ship, "id")});
        Kill(obj::objBossShipTank);
        Kill(obj::o_fx_explosion);
        Run(1);
    }
    // At a tenth a pair comes on every frame while fewer than 8 explosions exist.
    Watch();
    ZMObjectBase* ship = Ship(0);
    SetInstanceValue(ship, "hp", Number(ship, "hpmax") * 0.1);
    Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_GE(Created(obj::o_fx_explosion), 2);
    for (int i = Live(obj::o_fx_explosion); i < 8; ++i) Make(obj::o_fx_explosion, 20, 20);
    m_spy->Clear();
    const int live = Live(obj::o_fx_explosion);
    ASSERT_GE(live, 8);
    Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_LE(Created(obj::o_fx_explosion), 4);  // only the chance pairs
    EXPECT_EQ(Created(obj::o_fx_explosion) % 2, 0);
}

TEST_F(ShipObjectTest, APlayerPastItsRightSideIsBurntByTheBeamAndTheLampsWarnBefore) {
    struct Case {
        double dx;  // the player's x from the ship's
        double exists;
        int lamps;
        bool beam;
    };
    const Case cases[] = {{160, 1, 0, false}, {161, 1, 1, false}, {177, 1, 2, false}, {193, 1, 3, false},
                          {248, 1, 3, false}, {249, 1, 3, true},  {249, 0, 3, false}, {400, 1, 3, true}};
    ZMObjectBase* ship = Ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " exists " << c.exists);
        PlayerPoint(kX + c.dx, kY + 60);
        SetGlobal("player_exists", c.exists);
        m_spy->Clear();
        Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
        const std::vector<CallSpy::Args> lamps = Drawn("draw_sprite", spr::spr_967);
        ASSERT_EQ(lamps.size(), static_cast<size_t>(c.lamps));
        for (size_t i = 0; i < lamps.size(); ++i) {
            EXPECT_EQ(lamps[i].at(2).real(), kX + 224 + 16 * i);
            EXPECT_EQ(lamps[i].at(3).real(), 220);
        }
        const std::vector<CallSpy::Args> beam = Drawn("draw_sprite_ext", spr::spr_1291);
        EXPECT_EQ(beam.size(), c.beam ? 1u : 0u);
        EXPECT_EQ(m_spy->Count("scr_hpup"), c.beam ? 1u : 0u);
        EXPECT_EQ(CountSound(*m_spy, 74), c.beam ? 1 : 0);
        if (!c.beam) continue;
        EXPECT_EQ(m_spy->Calls("scr_hpup")[0].at(0).real(), -2);
        const double ex = kX - 80, ey = kY + 16;
        const double tx = kX + c.dx, ty = kY + 60 - 16;
        EXPECT_EQ(beam[0].at(2).real(), ex);
        EXPECT_EQ(beam[0].at(3).real(), ey);
        // Positions are single precision.
        EXPECT_NEAR(beam[0].at(4).real(), std::hypot(tx - ex, ty - ey) / 16, 1e-4);
        EXPECT_EQ(beam[0].at(5).real(), 1);
        EXPECT_NEAR(beam[0].at(6).real(), 360 - std::atan2(ty - ey, tx - ex) * 180 / M_PI, 1e-3);
        const std::vector<CallSpy::Args> hit = Drawn("draw_sprite", spr::spr_53);
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(hit[0].at(2).real(), tx);
        EXPECT_EQ(hit[0].at(3).real(), ty);
    }
    // Sinking: no beam, no lamps, no scan lines.
    SetInstanceValue(ship, "phase", 2);
    PlayerPoint(kX + 400, kY + 60);
    m_spy->Clear();
    Event_Perform(ship, ship, EVENT_DRAW, EVENT_DRAW_NORMAL);
    EXPECT_TRUE(Drawn("draw_sprite", spr::spr_967).empty());
    EXPECT_EQ(m_spy->Count("scr_hpup"), 0u);
    EXPECT_EQ(m_spy->Count("draw_line_color"), 0u);
}

TEST_F(ShipObjectTest, TheScanLinesSweepOutAndBackAndHoldWhileStopped) {
    ZMObjectBase* ship = Ship();
    std::vector<double> sweep;
    for (int i = 0; i < 140; ++i) {
        Run(1);
        sweep.push_back(Number(ship, "scanUp"));
    }
    EXPECT_EQ(sweep[0], 1);
    EXPECT_EQ(sweep[63], 64);
    EXPECT_EQ(sweep[64], 63);  // turned and back down in the same frame
    EXPECT_EQ(sweep[127], 0);
    EXPECT_EQ(sweep[128], 0);  // turned at the bottom
    EXPECT_EQ(sweep[129], 1);
    // Two lines a frame from the emitter to the ground, red to magenta, at a faint alpha.
    m_spy->Clear();
    Run(1);
    const double scan = Number(ship, "scanUp");
    const std::vector<CallSpy::Args> lines = m_spy->Calls("draw_line_color");
    ASSERT_EQ(lines.size(), 2u);
    const double ends[] = {kX + 240 + scan, kX + 248 - scan};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].at(0).real(), kX - 80);
        EXPECT_EQ(lines[i].at(1).real(), kY + 16);
        EXPECT_EQ(lines[i].at(2).real(), ends[i]);
        EXPECT_EQ(lines[i].at(3).real(), 296);
        EXPECT_EQ(lines[i].at(4).real(), 255);
        EXPECT_EQ(lines[i].at(5).real(), 16711935);
    }
    // The scan lines' alpha is set last in the Draw, and set back.
    std::vector<double> alphas;
    for (const CallSpy::Args& a : m_spy->CallsBy("draw_set_alpha", ship)) alphas.push_back(a.at(0).real());
    ASSERT_GE(alphas.size(), 2u);
    EXPECT_GE(alphas[alphas.size() - 2], 0.2);
    EXPECT_LE(alphas[alphas.size() - 2], 0.4);
    EXPECT_EQ(alphas.back(), 1);
    // Stopped (the controller keeps it so while the stop time lasts): the
    // sweep holds, the lines are still drawn.
    SetGlobal("stoptime", 10000);
    SetGlobal("stop", 1);
    m_spy->Clear();
    Run(5);
    EXPECT_EQ(Number(ship, "scanUp"), scan);
    EXPECT_EQ(m_spy->Count("draw_line_color"), 10u);
    SetGlobal("stoptime", 0);
}

TEST_F(ShipObjectTest, AHurtTankSmokesOnItsAlarmAndItsDeathFlashesSoundsAndEndsAJetpackFlight) {
    ZMObjectBase* ship = Ship();
    ZMObjectBase* tank = Tank(ship, 1);
    Run(1);
    const double hpmax = Number(tank, "hpmax");
    struct Case {
        double hp;
        int effects;
    };
    for (const Case& c : {Case{hpmax * 0.4, 0}, Case{hpmax * 0.39, 1}}) {
        SCOPED_TRACE(c.hp);
        SetInstanceValue(tank, "hp", c.hp);
        m_spy->Clear();
        Event_Perform(tank, tank, EVENT_ALARM, 0);
        std::vector<CallSpy::Args> made = m_spy->CallsBy("scr_create_depth", tank);
        ASSERT_EQ(static_cast<int>(made.size()), c.effects);
        if (c.effects) {
            const double object = made[0].at(3).real();
            EXPECT_TRUE(object == obj::o_fx_explosion_mini || object == obj::o_fx_explosion_micro ||
                        object == obj::o_fx_explosion);
            EXPECT_GE(made[0].at(0).real(), Get(tank, "x") - 16);
            EXPECT_LE(made[0].at(0).real(), Get(tank, "x") + 16);
            EXPECT_GE(made[0].at(1).real(), Get(tank, "y") - 28);
            EXPECT_LE(made[0].at(1).real(), Get(tank, "y") - 4);
            EXPECT_EQ(made[0].at(2).real(), -400);
        }
        EXPECT_GE(Alarm(tank), 16);
        EXPECT_LE(Alarm(tank), 40);
    }
    // Deaths: with and without a jetpack flight.
    for (double jetpack : {0.0, 25.0}) {
        SCOPED_TRACE(jetpack);
        SetGlobal("stage_flash", 0);
        SetGlobal("jetpack_time", jetpack);
        m_spy->Clear();
        KillTank(ship, jetpack > 0 ? 2 : 1);
        EXPECT_EQ(GlobalValue("stage_flash").real(), 1);
        EXPECT_EQ(CountSound(*m_spy, 168), 1);
        EXPECT_EQ(GlobalValue("jetpack_time").real(), 0);
    }
}

}  // namespace
