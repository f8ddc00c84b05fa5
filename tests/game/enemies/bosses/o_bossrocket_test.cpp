// The boss rockets: each launches rising with a sound and a red light, counts
// the live rockets of its own object once at launch, is shot down after its
// hit points (two for the vertical rocket, four for the other) and runs the
// shared rocket step; only the vertical one leaves a launch effect in front
// of it and reports ending above the view.
#include <gtest/gtest.h>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

// Launches both boss rocket objects and compares their start values, spied script calls and log
// lines with what each kind should do. The fixture turns the debug log on and installs a spy; the
// helpers then create a rocket or run its Step event alone, without a whole frame. Tests covering
// both kinds loop over one table and clear away what a row made, because live rockets and recorded
// calls would carry over into the next row.
class BossRocketTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        DebugLog_Set(true);
        Watch();
    }
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_sfx", "scr_light_create", "scr_rocket_step", "scr_stop_init",
             "scr_draw_self", "scr_fx_hit", "scr_debug_message"});
    }
    // The depth is set once Create has run, so nothing done at launch sees the 30; the launch test
    // calls Fresh directly and works from depth 0.
    static ZMObjectBase* Rocket(int32_t object, double x = 150, double y = 120) {
        ZMObjectBase* rocket = Fresh(object, x, y);
        Set(rocket, "depth", 30);
        return rocket;
    }
    static void StepOnce(ZMObjectBase* i, int n = 1) {
        for (int k = 0; k < n; ++k) Event_Perform(i, i, EVENT_STEP, EVENT_STEP_NORMAL);
    }
};

// What differs between the two kinds; hp is both the starting value and the number of hits needed.
struct RocketRow {
    int32_t object;
    double hp;
    bool launchEffect;
};
const RocketRow kRockets[] = {{obj::o_bossrocket_v, 2, true}, {obj::o_bossrocket_h, 4, false}};

TEST_F(BossRocketTest, ALaunchRisesWithASoundALightAndItsOwnValues) {
    for (const RocketRow& row : kRockets) {
        SCOPED_TRACE(row.object);
        // A new spy per row, so the exact sound list and the last-call check below see this rocket
        // alone.
        Watch();
        ZMObjectBase* rocket = Fresh(row.object, 150, 120);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(Get(rocket, "vspeed"), -2);
        EXPECT_EQ(Get(rocket, "image_speed"), 1);
        EXPECT_EQ(Number(rocket, "hp"), row.hp);
        EXPECT_EQ(Number(rocket, "hit"), 0);
        EXPECT_EQ(Number(rocket, "iLife"), 0);
        EXPECT_EQ(Number(rocket, "iHoming"), 1);
        EXPECT_EQ(Number(rocket, "yy"), 120);
        EXPECT_EQ(Sounds(*m_spy), std::vector<double>{69});
        ASSERT_EQ(m_spy->CountBy("scr_light_create", rocket), 1u);
        const CallSpy::Args light = m_spy->CallsBy("scr_light_create", rocket)[0];
        EXPECT_EQ(light.at(0).real(), spr::spr_1431);
        EXPECT_EQ(light.at(1).real(), 150);
        EXPECT_EQ(light.at(2).real(), 120);
        EXPECT_EQ(light.at(3).real(), 1);
        // Colours keep red in the low byte, so 255 is pure red.
        EXPECT_EQ(light.at(4).real(), 255);
        EXPECT_EQ(m_spy->CountBy("scr_stop_init", rocket), 1u);
        // The freeze record comes after the other spied launch calls.
        EXPECT_EQ(m_spy->Order().back(), "scr_stop_init");
        // The launch effect, 100 depth units in front (the new rocket is at depth 0).
        EXPECT_EQ(Created(obj::obj_20), row.launchEffect ? 1 : 0);
        if (row.launchEffect) {
            const CallSpy::Args effect = FirstCreated(obj::obj_20);
            EXPECT_EQ(effect.at(0).real(), 150);
            EXPECT_EQ(effect.at(1).real(), 120);
            EXPECT_EQ(effect.at(2).real(), -100);
        }
        StepOnce(rocket);
        EXPECT_EQ(m_spy->CountBy("scr_rocket_step", rocket), 1u);
        m_spy->Clear();
        Event_Perform(rocket, rocket, EVENT_DRAW, EVENT_DRAW_NORMAL);
        EXPECT_EQ(m_spy->Order(), (std::vector<std::string>{"scr_draw_self", "scr_fx_hit"}));
        Kill(row.object);
    }
}

TEST_F(BossRocketTest, EachRocketCountsTheLiveRocketsOfItsObjectOnceAtLaunch) {
    for (const RocketRow& row : kRockets) {
        SCOPED_TRACE(row.object);
        ZMObjectBase* first = Rocket(row.object);
        ZMObjectBase* second = Rocket(row.object);
        // It stays alive while the third rocket launches; if other kinds counted, the third would
        // get 3.
        Rocket(row.object == obj::o_bossrocket_v ? obj::o_bossrocket_h : obj::o_bossrocket_v);  // another kind
        EXPECT_EQ(Number(first, "myid"), 1);
        EXPECT_EQ(Number(second, "myid"), 2);
        CallBuiltin("instance_destroy", {Id(first)});
        ZMObjectBase* third = Rocket(row.object);
        // The second rocket and the new one make 2, so myid can repeat among live rockets and is
        // no unique key.
        EXPECT_EQ(Number(third, "myid"), 2);
        EXPECT_EQ(Number(second, "myid"), 2);
        Kill(obj::o_bossrocket_v);
        Kill(obj::o_bossrocket_h);
    }
}

TEST_F(BossRocketTest, ARocketIsShotDownByItsHitPointsWorthOfHits) {
    for (const RocketRow& row : kRockets) {
        SCOPED_TRACE(row.object);
        ZMObjectBase* rocket = Rocket(row.object);
        Set(rocket, "vspeed", 0);
        SetInstanceValue(rocket, "iLife", 20);
        ZMObjectBase* shot = Make(obj::obj_183, 142, 112);
        // One shot overlapping the rocket scores again in each Step. With 4 hit points, three
        // Steps leave 1 and the fourth destroys it.
        for (int hit = 1; hit < row.hp; ++hit) StepOnce(rocket);
        EXPECT_TRUE(Exists(Id(rocket)));
        EXPECT_EQ(Number(rocket, "hp"), 1);
        StepOnce(rocket);
        EXPECT_FALSE(Exists(Id(rocket)));
        // Left alive, the shot would also hit the next row's rocket.
        CallBuiltin("instance_destroy", {Id(shot)});
    }
}

TEST_F(BossRocketTest, TheVerticalRocketReportsItsLaunchInTheIcebreakersRoomAndItsEndAboveTheView) {
    ZMObjectBase* low = Rocket(obj::o_bossrocket_v, 150, 120);
    // Smaller y is higher: 120 lies below the view's top at 100, while 99 is one pixel above it.
    SetGlobal("view_y", 100);
    CallBuiltin("instance_destroy", {Id(low)});
    EXPECT_FALSE(Logged("ROCKET DESTROYED ABOVE VIEW Y"));
    ZMObjectBase* high = Rocket(obj::o_bossrocket_v, 150, 99);
    CallBuiltin("instance_destroy", {Id(high)});
    EXPECT_TRUE(Logged("ROCKET DESTROYED ABOVE VIEW Y"));
    EXPECT_FALSE(Logged("ROCKET CREATED!"));
    Enter(rm::rm_stage_ionIcebreaker);
    // Entering the room may record calls of its own, so the spy is renewed before lines are
    // counted.
    Watch();
    Rocket(obj::o_bossrocket_v);
    EXPECT_TRUE(Logged("ROCKET CREATED!"));
    Rocket(obj::o_bossrocket_h);
    // Still the vertical rocket's single line: the other kind logs nothing at launch, even in this
    // room.
    EXPECT_EQ(DebugLines().size(), 1u);
}

}  // namespace
