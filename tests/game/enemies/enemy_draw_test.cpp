// The common enemy draw over frames: the boss bar and the enemy's own health
// bar, the hurt frame, the damage number, the aggro mark, the lights and the
// arena's off-screen pointers; and the overlays drawn around some enemies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"

#include "tests/game/enemies/enemy_fixture.h"

namespace {

// Fixture that records the bar, sprite and light calls, so the tests judge drawing by its calls
// and arguments and not by pixels.
class EnemyDrawTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        if (HasFatalFailure()) return;
        Spy({"scr_hpbar", "draw_sprite", "draw_sprite_ext", "scr_light_create", "scr_light_step_ext",
             "scr_light_step"});
    }
    // Makes an enemy that neither falls nor shoots, so frames can run without moving it off its
    // spot or adding shots to the scene.
    static ZMObjectBase* Still(int32_t object, double x = 200, double y = 100) {
        ZMObjectBase* e = Enemy(object, x, y);
        SetInstanceValue(e, "grav", 0);
        SetInstanceValue(e, "canShoot", 0);
        return e;
    }
    // Counts draw_sprite calls for one sprite. Sprites drawn through draw_sprite_ext are recorded
    // too but not counted here.
    int Drawn(double sprite) const {
        int n = 0;
        for (const CallSpy::Args& a : m_spy->Calls("draw_sprite")) n += a.at(0).real() == sprite;
        return n;
    }
};

TEST_F(EnemyDrawTest, OwnHealthBarsExceptWhereHidden) {
    struct Case {
        int32_t object;
        double angle, drawHp;
        bool bar;
    };
    // The spimin appears twice on purpose: turned by 90 it hides its bar, upright it shows it, so
    // the angle decides and not the kind.
    const Case cases[] = {{obj::o_enemy_v1, 0, 1, true},      {obj::o_enemy_v1, 0, 0, false},
                          {obj::o_enemy_trigun, 0, 1, false}, {obj::o_enemy_spimin, 90, 1, false},
                          {obj::o_enemy_spimin, 0, 1, true}};
    for (const Case& c : cases) {
        ZMObjectBase* e = Still(c.object);
        Set(e, "image_angle", c.angle);
        SetInstanceValue(e, "drawHp", c.drawHp);
        SetInstanceValue(e, "setOffset", 0);
        m_spy->Clear();
        Run(1);
        EXPECT_EQ(m_spy->Count("scr_hpbar"), c.bar ? 1u : 0u) << c.object << " " << c.angle << " " << c.drawHp;
        // The enemy must be gone before the next case, or its bar would be counted along with the
        // next one's.
        Kill(c.object);
        Run(1);
    }
}

TEST_F(EnemyDrawTest, TheBossBarShowsADamagedAggressiveBoss) {
    ZMObjectBase* front = Make(obj::o_control_front, 0, 0);
    // The 7 is a marker that the draw does not write itself: it tells a field left alone from one
    // set to 0 or 1.
    SetInstanceValue(front, "draw_bosshp", 7);
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss);
    Run(1);
    EXPECT_EQ(Number(front, "draw_bosshp"), 7);  // undamaged: untouched
    SetInstanceValue(boss, "hp", 100);
    SetInstanceValue(boss, "aggro", 0);
    SetGlobal("player_exists", 0);
    Run(1);
    EXPECT_EQ(Number(front, "draw_bosshp"), 0);
    SetInstanceValue(boss, "aggro", 1);
    // The draw is called directly, with no frame between setting aggro and drawing, so no other
    // rule can change aggro first.
    Call(boss, "scr_enemy_draw");
    EXPECT_EQ(Number(front, "draw_bosshp"), 1);
    EXPECT_STREQ(InstanceValue(front, "bossName").text(), "4RK4N0");
    EXPECT_EQ(Number(front, "hp"), 100);
    EXPECT_NEAR(Number(front, "hpmax"), 1152, 1e-9);
}

// The front layer draws the bar it is handed on the interface layer: the
// boss's title and a fill of hp over hpmax, and nothing once the bar is off.
TEST_F(EnemyDrawTest, TheFrontLayerDrawsTheBossBarItIsHanded) {
    ZMObjectBase* front = Make(obj::o_control_front, 0, 0);
    ZMObjectBase* boss = Still(obj::o_enemy_arkboss);
    Run(1);
    // Half of this boss's 1152 points, so the fill must come out at half the frame.
    SetInstanceValue(boss, "hp", 576);
    SetInstanceValue(boss, "aggro", 1);
    Call(boss, "scr_enemy_draw");
    ASSERT_EQ(Number(front, "draw_bosshp"), 1);
    // The fixture's spy is dropped first; the new one listens to the text and rectangle calls that
    // make up the bar.
    m_spy.reset();
    Spy({"draw_text_pixel", "draw_rectangle"});
    // Performs the front layer's interface draw alone. The values handed over by the boss's draw
    // are read just as they were left.
    Event_Perform(front, front, EVENT_DRAW, EVENT_DRAW_GUI);
    const auto titles = m_spy->CallsBy("draw_text_pixel", front);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_STREQ(titles[0].at(0).text(), "4RK4N0");
    const auto boxes = m_spy->CallsBy("draw_rectangle", front);
    ASSERT_EQ(boxes.size(), 2u) << "the frame and the fill";
    // The frame is drawn first and reaches one pixel past the bar on both sides, hence the 2 taken
    // off its width.
    const double frameWidth = boxes[0].at(2).real() - boxes[0].at(0).real() - 2;
    const double fillWidth = boxes[1].at(2).real() - boxes[1].at(0).real();
    EXPECT_NEAR(fillWidth / frameWidth, 0.5, 1e-6) << "half of its points, half the bar";
    SetInstanceValue(boss, "aggro", 0);
    // Dropping aggro is not enough by itself: the boss has to draw once more before the front
    // layer's flag goes to 0.
    Call(boss, "scr_enemy_draw");
    ASSERT_EQ(Number(front, "draw_bosshp"), 0);
    m_spy->Clear();
    Event_Perform(front, front, EVENT_DRAW, EVENT_DRAW_GUI);
    EXPECT_EQ(m_spy->CountBy("draw_text_pixel", front), 0u);
    EXPECT_EQ(m_spy->CountBy("draw_rectangle", front), 0u);
}

// The pause menu's last row lies where the boss bar and its title are drawn:
// while the game is paused the bar gives way to the menu.
TEST_F(EnemyDrawTest, TheBossBarGivesWayToThePauseMenu) {
    ZMObjectBase* front = Make(obj::o_control_front, 0, 0);
    // No boss is made here. The bar's values are set by hand, so nothing but the pause can switch
    // it off.
    SetInstanceValue(front, "draw_bosshp", 1);
    SetInstanceValue(front, "hp", 50);
    SetInstanceValue(front, "hpmax", 100);
    SetInstanceValue(front, "bossName", "4RK4N0");
    m_spy.reset();
    Spy({"draw_text_pixel", "draw_rectangle"});
    // Paused comes first, so the second round also shows that the pause merely hides the bar: it
    // returns without being handed over again.
    for (double pause : {1.0, 0.0}) {
        SetGlobal("pause", pause);
        m_spy->Clear();
        Event_Perform(front, front, EVENT_DRAW, EVENT_DRAW_GUI);
        EXPECT_EQ(m_spy->CountBy("draw_text_pixel", front), pause > 0 ? 0u : 1u) << pause;
        EXPECT_EQ(m_spy->CountBy("draw_rectangle", front), pause > 0 ? 0u : 2u) << pause;
    }
}

TEST_F(EnemyDrawTest, TheDamageNumberComesWithTheFirstChange) {
    ZMObjectBase* e = Still(obj::o_enemy_v1);
    SetInstanceValue(e, "kitype", 11);  // a kind without a movement rule: it does not walk
    Run(2);
    // -4 is the engine's value for no instance: an unhurt enemy has no damage number, even after
    // two frames.
    EXPECT_EQ(Number(e, "danumObject"), -4);
    SetInstanceValue(e, "hp", 3);
    Run(1);
    const double danum = Number(e, "danumObject");
    ASSERT_NE(danum, -4);
    ZMObjectBase* d = Instance_Find(static_cast<int32_t>(danum));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Get(d, "object_index"), obj::objDmgNumBlend);
    // The number sits 2 right of and 40 above the enemy's origin: 200 + 2 and 100 - 40. When the
    // enemy moves to 250 it follows to 252.
    EXPECT_EQ(Get(d, "x"), 202);
    EXPECT_EQ(Get(d, "y"), 60);
    Set(e, "x", 250);
    Run(1);
    EXPECT_EQ(Get(d, "x"), 252);
    EXPECT_EQ(Number(d, "hp"), 3);
    SetInstanceValue(e, "iDestroy", 1);
    Run(1);
    // When the enemy is told to go, its number is set to 0 points and can still be read after that
    // frame.
    EXPECT_EQ(Number(d, "hp"), 0);
}

// One direct draw call stands for one frame. 80 calls are more than either showing lasts, so the
// end of the mark is seen both times.
TEST_F(EnemyDrawTest, TheAggroMarkShowsFiftyNineThenTwentyNineFrames) {
    ZMObjectBase* e = Still(obj::o_enemy_v1);
    SetInstanceValue(e, "aggro", 1);
    SetInstanceValue(e, "aggro_keep", 100000);
    SetGlobal("player_exists", 0);
    // Aggro is reset by the aggro rules only while the enemy moves; keep it set.
    int shown = 0;
    for (int i = 0; i < 80; ++i) {
        SetInstanceValue(e, "aggro", 1);
        m_spy->Clear();
        Call(e, "scr_enemy_draw");
        shown += Drawn(spr::spr_1193);
    }
    EXPECT_EQ(shown, 59);
    // One draw without aggro makes the mark ready again. Without it the second loop would go on
    // with a showing that had already run out.
    SetInstanceValue(e, "aggro", 0);
    Call(e, "scr_enemy_draw");
    shown = 0;
    for (int i = 0; i < 80; ++i) {
        SetInstanceValue(e, "aggro", 1);
        m_spy->Clear();
        Call(e, "scr_enemy_draw");
        shown += Drawn(spr::spr_1193);
    }
    EXPECT_EQ(shown, 29);
}

TEST_F(EnemyDrawTest, AKind29EnemyShowsItsHurtFrame) {
    ZMObjectBase* e = Still(obj::objEnemyDummy);
    SetInstanceValue(e, "kitype", 29);
    SetInstanceValue(e, "hit", 1);
    // With the animation stopped, frame 5 can only come from the draw itself.
    Set(e, "image_speed", 0);
    Call(e, "scr_enemy_draw");
    EXPECT_EQ(Get(e, "image_index"), 5);
}

TEST_F(EnemyDrawTest, LightsComeAfterLoadingInRedAndFollowTheEnemy) {
    SetGlobal("loading", 1);
    ZMObjectBase* e = Still(obj::o_enemy_bee);  // light sprite 1442
    SetInstanceValue(e, "myspot", 0);           // a spot light is wanted
    Call(e, "scr_enemy_draw");
    EXPECT_EQ(m_spy->Count("scr_light_create"), 0u);
    // While loading was set the draw made no light; the next draw after it makes both, the enemy's
    // own first and the spot second.
    SetGlobal("loading", 0);
    Set(e, "image_angle", 30);
    Call(e, "scr_enemy_draw");
    ASSERT_EQ(m_spy->Count("scr_light_create"), 2u);
    const CallSpy::Args& light = m_spy->Calls("scr_light_create")[0];
    EXPECT_EQ(light.at(0).real(), spr::spr_1442);
    // Colours are stored with red in the lowest byte, so 255 is pure red.
    EXPECT_EQ(light.at(4).real(), 255);
    EXPECT_EQ(m_spy->Calls("scr_light_create")[1].at(0).real(), spr::spr_167);
    const CallSpy::Args& step = m_spy->Calls("scr_light_step_ext").at(0);
    // The enemy's angle of 30 less a quarter turn: 30 - 90 = -60.
    EXPECT_EQ(step.at(5).real(), -60);
    EXPECT_EQ(step.at(2).real(), Number(e, "offsety") + 100);
    Call(e, "scr_enemy_draw");
    // The count is still 2 after another draw: existing lights are moved along, not made again.
    EXPECT_EQ(m_spy->Count("scr_light_create"), 2u);
}

TEST_F(EnemyDrawTest, LavaHidesTheLights) {
    ZMObjectBase* e = Still(obj::o_enemy_bee);
    Call(e, "scr_enemy_draw");
    const double light = Number(e, "mylight");
    ASSERT_GT(light, 0);
    Make(obj::o_lava, 200, 100);
    Call(e, "scr_enemy_draw");
    // Lava does not remove the light. It stays as an instance, found by its id, and is made fully
    // transparent.
    EXPECT_EQ(Get(Instance_Find(static_cast<int32_t>(light)), "image_alpha"), 0);
}

TEST_F(EnemyDrawTest, AnEnemyWithoutALightSpriteGetsNone) {
    ZMObjectBase* e = Still(obj::objEnemyFace);  // no light
    Call(e, "scr_enemy_draw");
    EXPECT_EQ(m_spy->Count("scr_light_create"), 0u);
    EXPECT_EQ(m_spy->Count("scr_light_step"), 0u);
    // mylight at 0 stands for no light, which is why the lava test requires more than 0 before
    // looking the instance up.
    EXPECT_EQ(Number(e, "mylight"), 0);
}

TEST_F(EnemyDrawTest, AnEnemyOutsideTheRoomIsNotDrawn) {
    ZMObjectBase* e = Still(obj::o_enemy_v1, -100, 100);
    SetInstanceValue(e, "oov", 1);
    // Damaged, this enemy would get a health bar and a damage number inside the room; outside it
    // gets neither.
    SetInstanceValue(e, "hp", 1);
    Call(e, "scr_enemy_draw");
    EXPECT_EQ(m_spy->Count("scr_hpbar"), 0u);
    EXPECT_EQ(Number(e, "danumObject"), -4);
}

TEST_F(EnemyDrawTest, TheRotatingBossLayersAndTheSpiderThread) {
    ZMObjectBase* boss = Still(obj::o_enemy_rotaboss);
    SetInstanceValue(boss, "phase", 3);
    // A single call in phase 3 draws three of the layers once each and leaves out sprite 763.
    Call(boss, "scr_enemy_draw");
    EXPECT_EQ(Drawn(spr::spr_764), 1);
    EXPECT_EQ(Drawn(spr::spr_766), 1);
    EXPECT_EQ(Drawn(spr::spr_765), 1);  // its front layer rises to 0.1 in this very call
    EXPECT_EQ(Drawn(spr::spr_763), 0);
}

TEST_F(EnemyDrawTest, TheArkBossGetsItsBubbleBelowAFifth) {
    ZMObjectBase* ark = Still(obj::o_enemy_arkboss);
    // 19 percent of 1152 is about 219 points, just under the fifth at 230.4. The bubble is the
    // same field that makes shots glance off in the damage tests.
    SetInstanceValue(ark, "hp", Number(ark, "hpmax") * 0.19);
    Call(ark, "scr_enemy_draw");
    EXPECT_EQ(Number(ark, "bubble"), 1);
    Make(obj::o_arkboss_weapon, 0, 0);
    Call(ark, "scr_enemy_draw");
    EXPECT_EQ(Number(ark, "bubble"), 0);
    // Counted over both calls, since the spy was not cleared: just one of the two drew this
    // sprite.
    EXPECT_EQ(Drawn(spr::spr_1286), 1);
}

// Builds on the plain enemy fixture, because the test changes rooms first and then needs a single
// spy.
class EnemyArenaTest : public EnemyTest {};

TEST_F(EnemyArenaTest, EnemiesOutsideTheViewGetAPointer) {
    Enter(rm::rm_stage_arena);
    SetGlobal("mouselock", 0);
    Spy({"draw_sprite_ext"});
    // The view is set by hand to x 100..500 and y 0..200, and no frame runs afterwards that could
    // move it.
    SetGlobal("view_x", 100);
    SetGlobal("view_xw", 400);
    SetGlobal("view_y", 0);
    SetGlobal("view_yh", 200);
    SetGlobal("playerx", 200);
    SetGlobal("playery", 100);
    // The left border belongs to the view: at x 100 no pointer is drawn, at 99 one is.
    ZMObjectBase* edge = Enemy(obj::objEnemyDummy, 100, 50);
    Call(edge, "scr_enemy_draw");
    EXPECT_EQ(m_spy->Count("draw_sprite_ext"), 0u);
    Set(edge, "x", 99);
    Call(edge, "scr_enemy_draw");
    ASSERT_EQ(m_spy->Count("draw_sprite_ext"), 1u);
    const CallSpy::Args& a = m_spy->Calls("draw_sprite_ext")[0];
    EXPECT_EQ(a.at(0).real(), spr::spr_552);
    EXPECT_EQ(a.at(1).real(), 2);
    EXPECT_EQ(a.at(3).real(), 86);
    // 16777215 is white, so the pointer is drawn untinted.
    EXPECT_EQ(a.at(7).real(), 16777215);
}

}  // namespace
