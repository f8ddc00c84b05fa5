// The second boss's body: its Create makes two fists (one on the City Road),
// the head and a light, or in the Production room re-applies the unlocks of a
// boss beaten before and goes; its Draw turns the running gear, hangs the
// arms from the body and, 60 frames after its last part, becomes the final
// form (never on the City Road).
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class SecondBossBodyTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    void Watch() {
        m_spy.reset();  // one spy at a time
        Spy({"scr_create_depth", "scr_light_create", "scr_sfx", "scr_enemy_bossunlocks", "draw_sprite"});
    }
    // The scr_create_depth calls for the object: (x, y, depth) each.
    std::vector<std::vector<double>> Made(int32_t object) const {
        std::vector<std::vector<double>> made;
        for (const CallSpy::Args& a : m_spy->Calls("scr_create_depth"))
            if (a.at(3).real() == object) made.push_back({a.at(0).real(), a.at(1).real(), a.at(2).real()});
        return made;
    }
    static ZMObjectBase* Part(ZMObjectBase* body, const char* name) {
        return Instance_Find(InstanceValue(body, name).toInt());
    }
    // The body with its parts gone (their variables still naming them).
    static void DropParts() {
        Kill(obj::o_enemy_boss2_fists);
        Kill(obj::o_enemy_boss2_head);
    }
    static void DrawOnce(ZMObjectBase* body) { Event_Perform(body, body, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    // The draw_sprite calls of a sprite: (frame, x, y) each.
    std::vector<std::vector<double>> Drawn(int32_t sprite) const {
        std::vector<std::vector<double>> drawn;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite"))
            if (a.at(0).real() == sprite) drawn.push_back({a.at(1).real(), a.at(2).real(), a.at(3).real()});
        return drawn;
    }
};

TEST_F(SecondBossBodyTest, CreateMakesTwoFistsTheHeadAndALight) {
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    using Row = std::vector<double>;
    EXPECT_EQ(Made(obj::o_enemy_boss2_fists), (std::vector<Row>{{168, 132, 1100}, {232, 132, 1100}}));
    EXPECT_EQ(Made(obj::o_enemy_boss2_head), (std::vector<Row>{{200, 100, 590}}));
    ZMObjectBase* left = Part(body, "myfistl");
    ZMObjectBase* right = Part(body, "myfistr");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(Part(body, "myhead"), nullptr);
    EXPECT_EQ(Number(left, "myboss"), Id(body));
    EXPECT_EQ(Number(right, "myboss"), Id(body));
    EXPECT_EQ(Get(left, "image_xscale"), 1);
    EXPECT_EQ(Get(right, "image_xscale"), -1);
    ASSERT_EQ(m_spy->Count("scr_light_create"), 1u);
    const CallSpy::Args light = m_spy->Calls("scr_light_create")[0];
    EXPECT_EQ(light.at(0).real(), spr::spr_167);
    EXPECT_EQ(light.at(4).real(), 16777215);
    EXPECT_EQ(Number(body, "iamboss"), 6);
    EXPECT_EQ(Number(body, "finale_cd"), 60);
    EXPECT_EQ(Number(body, "hp"), 260);
    EXPECT_EQ(Number(body, "xleft"), 8);
    EXPECT_EQ(Number(body, "xright"), 392);
    // On hard the body has 60 more.
    SetGlobal("hardmode", 1);
    EXPECT_EQ(Number(Fresh(obj::o_enemy_boss2, 200, 100), "hpmax"), 320);
}

TEST_F(SecondBossBodyTest, OnTheCityRoadItHasOneFistAndNeverBecomesTheFinalForm) {
    Enter(rm::rm_stage_road);
    Watch();
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Made(obj::o_enemy_boss2_fists).size(), 1u);
    EXPECT_EQ(Number(body, "myfistr"), -1);
    Set(body, "hspeed", 0.5);
    DropParts();
    for (int i = 0; i < 100; ++i) DrawOnce(body);
    EXPECT_TRUE(Exists(Id(body)));
    EXPECT_EQ(Get(body, "hspeed"), 0);
    EXPECT_EQ(Made(obj::o_enemy_boss2_finale).size(), 0u);
    EXPECT_EQ(m_spy->Count("scr_sfx"), 0u);
}

TEST_F(SecondBossBodyTest, InProductionABossBeatenBeforeReappliesItsUnlocksAndGoes) {
    Enter(rm::rm_stage_industrial);
    CallBuiltin("instance_destroy", {obj::o_enemy_boss2});  // the one the room places
    DropParts();
    Run(1);
    SetItem("stage_boss", 6, 1);
    Watch();
    const double id = CallBuiltin("instance_create_depth", {300, 100, 0, obj::o_enemy_boss2}).real();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
    EXPECT_EQ(Made(obj::o_enemy_boss2_fists).size(), 0u);
    EXPECT_EQ(Made(obj::o_enemy_boss2_head).size(), 0u);
    EXPECT_EQ(m_spy->Count("scr_light_create"), 0u);
}

TEST_F(SecondBossBodyTest, ABeatenFlagKeepsTheBodyInAnyOtherRoom) {
    SetItem("stage_boss", 6, 1);
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(Exists(Id(body)));
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 0u);
    EXPECT_EQ(Made(obj::o_enemy_boss2_fists).size(), 2u);
}

TEST_F(SecondBossBodyTest, TheFinalFormComesOnThe61stDrawWithoutALivePart) {
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    const double id = Id(body);
    Set(body, "depth", 77);
    DrawOnce(body);  // parts alive: no countdown
    EXPECT_EQ(Number(body, "finale_cd"), 60);
    DropParts();
    for (int i = 0; i < 60; ++i) DrawOnce(body);
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Number(body, "finale_cd"), 0);
    EXPECT_EQ(Made(obj::o_enemy_boss2_finale).size(), 0u);
    DrawOnce(body);
    EXPECT_FALSE(Exists(id));
    using Row = std::vector<double>;
    EXPECT_EQ(Made(obj::o_enemy_boss2_finale), (std::vector<Row>{{Get(body, "x"), 100, 77}}));
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
    EXPECT_NE(LiveOne(obj::o_enemy_boss2_finale), nullptr);
}

TEST_F(SecondBossBodyTest, APartVariableOfMinusOneCountsAsLost) {
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    // Any one live part holds the countdown.
    SetInstanceValue(body, "myfistl", -1);
    SetInstanceValue(body, "myfistr", -1);
    DrawOnce(body);
    EXPECT_EQ(Number(body, "finale_cd"), 60);
    SetInstanceValue(body, "myhead", -1);  // the parts themselves still live
    DrawOnce(body);
    EXPECT_EQ(Number(body, "finale_cd"), 59);
    EXPECT_EQ(Drawn(spr::spr_759).size(), 0u);  // no arm for a fist it has lost
}

TEST_F(SecondBossBodyTest, TheGearTurnsWithTheSpeedAndTheArmsHangFromTheBody) {
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    ZMObjectBase* left = Part(body, "myfistl");
    ZMObjectBase* right = Part(body, "myfistr");
    Set(left, "x", 150);
    Set(left, "y", 60);  // raised: its arm still starts at the body's y
    SetInstanceValue(left, "imgi", 2.6);
    SetInstanceValue(right, "imgi", 1.2);
    PlayerPoint(0, 100);  // far to the left: the body speeds up leftwards
    double subi = 0;
    for (int i = 0; i < 12; ++i) {
        DrawOnce(body);
        subi += Get(body, "hspeed") * 0.1;
        EXPECT_NEAR(Number(body, "subi"), subi, 1e-9);
    }
    EXPECT_LT(subi, 0);
    const std::vector<std::vector<double>> gear = Drawn(spr::spr_761);
    ASSERT_EQ(gear.size(), 12u);
    EXPECT_EQ(gear.back()[1], Get(body, "x"));
    EXPECT_EQ(gear.back()[2], 132);
    const std::vector<std::vector<double>> arms = Drawn(spr::spr_759);
    ASSERT_EQ(arms.size(), 24u);
    EXPECT_EQ(arms[0], (std::vector<double>{3, 150, 100}));
    EXPECT_EQ(arms[1], (std::vector<double>{1, Get(right, "x"), 100}));
}

TEST_F(SecondBossBodyTest, ADormantBodyWakesOnTheShotInItsDraw) {
    ZMObjectBase* body = Fresh(obj::o_enemy_boss2, 200, 100);
    ASSERT_NE(body, nullptr);
    Set(body, "sprite_index", spr::spr_block);
    Set(body, "mask_index", spr::spr_block);
    SetInstanceValue(body, "dontmove", 1);
    DrawOnce(body);
    EXPECT_EQ(Number(body, "dontmove"), 1);
    Make(obj::obj_183, 204, 104);
    DrawOnce(body);
    EXPECT_EQ(Number(body, "dontmove"), 0);
}

}  // namespace
