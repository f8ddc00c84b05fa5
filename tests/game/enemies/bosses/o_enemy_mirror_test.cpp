// The mirror boss's family: the spawner that waits facing the player until
// the trigger box and plays once into the first body; the first body's
// appearing, vanishing and standing ends with their marker choice and aimed
// shots, held during dialogues, and its overlay; the spawn that starts the
// second phase's music and plays two stages into the second body; and the
// second body's charged hit.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "tests/game/enemies/boss_fixture.h"

namespace {

class MirrorBossTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        if (HasFatalFailure()) return;
        Watch();
    }
    void Watch() {
        m_spy.reset();
        Spy({"scr_create_depth", "scr_sfx", "scr_enemy_bossunlocks", "draw_sprite_ext", "audio_stop_all",
             "audio_play_sound", "irandom_range"});
    }
    static void DrawOnce(ZMObjectBase* i) { Event_Perform(i, i, EVENT_DRAW, EVENT_DRAW_NORMAL); }
    static void AnimationEnd(ZMObjectBase* i) { Event_Perform(i, i, EVENT_OTHER, EVENT_OTHER_ANIMATION_END); }
    // The room of the fight with its own boss objects and player removed.
    void InTheFightsRoom() {
        m_spy.reset();
        Enter(rm::rm_stage_emperor);
        RemovePlayer();
        for (int32_t o : {obj::o_enemy_mirror_spawner, obj::o_enemy_tankboss, obj::o_enemy_tankhead,
                          obj::o_enemy_tankraupe})
            Kill(o);
        // The tank's Destroy hands out its rewards: a hint dialogue and the flags.
        SetGlobal("dialog", "");
        ClearTable("stage_boss", 24);
        ClearRows("stage_unlock", 124, 16);
        SetGlobal("stop", 0);
        SetGlobal("player_exists", 1);
        Watch();
    }
    // Frames with the published player held at (x, y).
    static void RunAt(double x, double y, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            PlayerPoint(x, y);
            Run(1);
        }
    }
    static double Stage40(int32_t slot) { return CellOf("stage_unlock", 40, slot); }

    // The first body, standing at (200, 150), its markers placed: three
    // above it (211, 212, 215) and three below (213, 214, 217).
    ZMObjectBase* Body() {
        const struct {
            int32_t object;
            double x, y;
        } markers[] = {{obj::o_anker_left, 40, 60},     {obj::o_anker_top, 80, 60},
                       {obj::obj_215, 120, 60},         {obj::o_anker_right, 40, 300},
                       {obj::o_anker_bottom, 80, 300}, {obj::obj_217, 120, 300}};
        for (const auto& m : markers) Marker(m.object, m.x, m.y);
        ZMObjectBase* body = Boss(obj::o_enemy_mirror, 200, 150);
        SetInstanceValue(body, "hp", 100);
        return body;
    }
    // The first body's vanish ends at (200, 150) with `last` as its last marker kind.
    static void Vanish(ZMObjectBase* body, double last) {
        Set(body, "x", 200);
        Set(body, "y", 150);
        SetInstanceValue(body, "teleport_target", last);
        SetInstanceValue(body, "sprite", spr::spr_1320);
        Set(body, "sprite_index", spr::spr_1320);
        AnimationEnd(body);
    }
    // The marker kinds the vanish picks over many tries.
    static std::set<double> Picks(ZMObjectBase* body, double last) {
        std::set<double> kinds;
        for (int i = 0; i < 60; ++i) {
            Vanish(body, last);
            kinds.insert(Number(body, "teleport_target"));
        }
        return kinds;
    }
    // The aimed shots of the body since the spy began.
    std::vector<CallSpy::Args> AimedShots(const ZMObjectBase* body) const {
        std::vector<CallSpy::Args> shots;
        for (const CallSpy::Args& a : m_spy->CallsBy("scr_create_depth", body))
            if (a.at(3).real() == obj::obj_492) shots.push_back(a);
        return shots;
    }
};

TEST_F(MirrorBossTest, TheSpawnerWaitsFacingThePlayerUntilTheTriggerBox) {
    struct Case {
        double px, py;
        bool plays;
    };
    const Case cases[] = {{1300, 200, true},  {1233, 153, true},  {1519, 339, true},  {1232, 200, false},
                          {1520, 200, false}, {1300, 152, false}, {1300, 340, false}, {100, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        ZMObjectBase* spawner = Fresh(obj::o_enemy_mirror_spawner, 1400, 250);
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(Get(spawner, "image_speed"), 0);
        EXPECT_EQ(Number(spawner, "iamboss"), 4);
        PlayerPoint(c.px, c.py);
        DrawOnce(spawner);
        EXPECT_EQ(Get(spawner, "image_speed"), c.plays ? 1 : 0);
        EXPECT_EQ(Number(spawner, "play"), c.plays ? 1 : 0);
        EXPECT_EQ(Get(spawner, "image_xscale"), c.px > 1400 ? 1 : -1);
        Kill(obj::o_enemy_mirror_spawner);
    }
}

TEST_F(MirrorBossTest, OncePlayedTheSpawnerRunsItsAnimationOutAndBecomesTheFirstBody) {
    InTheFightsRoom();
    for (int32_t slot : {1, 2}) SetCell("stage_unlock", 40, slot, 1);
    ZMObjectBase* spawner = Fresh(obj::o_enemy_mirror_spawner, 1400, 250);
    RunAt(1300, 200);
    // Leaving the box again does not stop it.
    int frames = 1;
    while (Live(obj::o_enemy_mirror) == 0 && frames < 60) {
        RunAt(1600, 200);
        ++frames;
    }
    ASSERT_EQ(Live(obj::o_enemy_mirror), 1);
    EXPECT_LE(frames, 12);
    EXPECT_FALSE(Exists(Id(spawner)));
    const CallSpy::Args made = FirstCreated(obj::o_enemy_mirror);
    EXPECT_EQ(made.at(0).real(), 1400);
    EXPECT_EQ(made.at(1).real(), 250);
    EXPECT_EQ(made.at(2).real(), 800);
    ZMObjectBase* body = LiveOne(obj::o_enemy_mirror);
    EXPECT_EQ(Get(body, "image_xscale"), 1);  // the spawner faced the player
    EXPECT_EQ(CountSound(*m_spy, 51), 1);
    EXPECT_EQ(Stage40(1), 0);
    EXPECT_EQ(Stage40(2), 0);
}

TEST_F(MirrorBossTest, StoppedTheSpawnerHoldsButAFinishedOneStillBecomesTheBody) {
    ZMObjectBase* spawner = Fresh(obj::o_enemy_mirror_spawner, 300, 100);
    PlayerPoint(1300, 200);
    SetGlobal("stop", 1);
    DrawOnce(spawner);
    EXPECT_EQ(Get(spawner, "image_speed"), 0);
    EXPECT_EQ(Number(spawner, "play"), 0);
    EXPECT_EQ(Get(spawner, "image_xscale"), 1);  // not turned while stopped
    Set(spawner, "image_xscale", -1);
    AnimationEnd(spawner);
    EXPECT_EQ(Number(spawner, "iDestroy"), 1);
    DrawOnce(spawner);
    SetGlobal("stop", 0);
    EXPECT_FALSE(Exists(Id(spawner)));
    ASSERT_EQ(Created(obj::o_enemy_mirror), 1);
    EXPECT_EQ(Get(LiveOne(obj::o_enemy_mirror), "image_xscale"), -1);
    // Outside the fight's room the stage's slots stay as they are.
    EXPECT_EQ(Stage40(1), 0);
}

TEST_F(MirrorBossTest, WithTheBossBeatenTheSpawnerEndsTheFightAtOnce) {
    SetItem("stage_boss", 4, 1);
    const double id = CallBuiltin("instance_create_depth", {300, 100, 0, obj::o_enemy_mirror_spawner}).real();
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(GlobalValue("killall").real(), 1);
    EXPECT_EQ(m_spy->Count("scr_enemy_bossunlocks"), 1u);
    EXPECT_EQ(Created(obj::o_enemy_mirror), 0);
}

TEST_F(MirrorBossTest, AVanishPicksAnotherMarkerKindOnThePlayersSide) {
    ZMObjectBase* body = Body();
    struct Case {
        const char* what;
        double py;  // the player's height; the body stands at 150
        double hp, last;
        std::set<double> kinds;
    };
    const Case cases[] = {
        {"level, last 211", 150, 100, obj::o_anker_left, {obj::o_anker_top, obj::obj_215}},
        {"above, last 215", 20, 100, obj::obj_215, {obj::o_anker_left, obj::o_anker_top}},
        {"below, last 214", 151, 100, obj::o_anker_bottom, {obj::o_anker_right, obj::obj_217}},
        {"side changed", 200, 100, obj::o_anker_top, {obj::o_anker_right, obj::o_anker_bottom, obj::obj_217}},
        {"nearly beaten", 200, 20, obj::obj_215, {obj::obj_215}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetInstanceValue(body, "hp", c.hp);
        PlayerPoint(10, c.py);
        EXPECT_EQ(Picks(body, c.last), c.kinds);
    }
}

TEST_F(MirrorBossTest, TheBodyReappearsAtTheMarkerFacingThePlayerAndFiresAsItArrives) {
    ZMObjectBase* body = Body();
    SetInstanceValue(body, "hp", 20);  // always marker 215, at (120, 60)
    PlayerPoint(300, 100);
    Vanish(body, obj::o_anker_left);
    EXPECT_EQ(Get(body, "x"), 120);
    EXPECT_EQ(Get(body, "y"), 60);
    EXPECT_EQ(Get(body, "image_xscale"), 1);
    EXPECT_EQ(Number(body, "sprite"), spr::spr_787);
    EXPECT_EQ(Get(body, "sprite_index"), spr::spr_787);
    EXPECT_EQ(Get(body, "image_index"), 0);
    EXPECT_TRUE(AimedShots(body).empty());
    // Arrived: it stands, counts its stand afresh and fires one aimed shot.
    PlayerPoint(120, 142);
    m_spy->Clear();
    AnimationEnd(body);
    EXPECT_EQ(Number(body, "sprite"), spr::spr_780);
    EXPECT_EQ(Get(body, "sprite_index"), spr::spr_780);
    ASSERT_EQ(m_spy->Calls("irandom_range").size(), 1u);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(0).real(), 120);
    EXPECT_EQ(m_spy->Calls("irandom_range")[0].at(1).real(), 240);
    const double cd = Number(body, "teleport_cd");
    EXPECT_GE(cd, 120);
    EXPECT_LE(cd, 240);
    std::vector<CallSpy::Args> shots = AimedShots(body);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].at(0).real(), 120);
    EXPECT_EQ(shots[0].at(1).real(), 42);
    EXPECT_EQ(shots[0].at(2).real(), Get(body, "depth") + 100);
    ZMObjectBase* shot = LiveOne(obj::obj_492);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Get(shot, "speed"), 2);
    EXPECT_NEAR(Get(shot, "direction"), 270, 1e-9);  // straight down at the player
    // Each end of the standing sprite fires one more; the second shot kind's does not.
    AnimationEnd(body);
    EXPECT_EQ(AimedShots(body).size(), 2u);
    SetInstanceValue(body, "sprite", spr::spr_784);
    AnimationEnd(body);
    EXPECT_EQ(AimedShots(body).size(), 2u);
}

TEST_F(MirrorBossTest, WithoutAMarkerOfTheKindTheBodyStaysAndStillAppears) {
    ZMObjectBase* body = Body();
    Kill(obj::obj_215);
    SetInstanceValue(body, "hp", 10);
    Vanish(body, obj::o_anker_left);
    EXPECT_EQ(Number(body, "teleport_target"), obj::obj_215);
    EXPECT_EQ(Get(body, "x"), 200);
    EXPECT_EQ(Get(body, "y"), 150);
    EXPECT_EQ(Number(body, "sprite"), spr::spr_787);
}

TEST_F(MirrorBossTest, DuringADialogueItsSpritesLoopWithoutMovingOn) {
    ZMObjectBase* body = Body();
    SetGlobal("dialog", "...");
    for (double sprite : {spr::spr_787, spr::spr_1320, spr::spr_780}) {
        SetInstanceValue(body, "sprite", sprite);
        AnimationEnd(body);
        EXPECT_EQ(Number(body, "sprite"), sprite);
    }
    EXPECT_EQ(Get(body, "x"), 200);
    EXPECT_TRUE(AimedShots(body).empty());
    SetGlobal("dialog", "");
}

TEST_F(MirrorBossTest, TheOverlayShowsOverTheStandingBodyWhileNoMinionIsOut) {
    ZMObjectBase* body = Body();
    Set(body, "image_xscale", -1);
    struct Case {
        double sprite;
        bool minion, overlay;
    };
    const Case cases[] = {{spr::spr_780, false, true},  {spr::spr_784, false, true}, {spr::spr_780, true, false},
                          {spr::spr_1320, false, false}, {spr::spr_787, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Kill(obj::o_enemy_mirrorbug);
        if (c.minion) Make(obj::o_enemy_mirrorbug, 500, 500);
        Set(body, "sprite_index", c.sprite);
        Set(body, "image_index", 2);
        m_spy->Clear();
        DrawOnce(body);
        std::vector<CallSpy::Args> overlays;
        for (const CallSpy::Args& a : m_spy->CallsBy("draw_sprite_ext", body))
            if (a.at(0).real() == spr::spr_782) overlays.push_back(a);
        ASSERT_EQ(overlays.size(), c.overlay ? 1u : 0u);
        if (!c.overlay) continue;
        const double expected[] = {spr::spr_782, 2, 200, 150, -1, 1, 0, 16777215, 1};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(overlays[0].at(i).real(), expected[i]) << i;
    }
}

TEST_F(MirrorBossTest, TheSpawnStartsTheMusicAndWaitsForThePlayerWithin128Px) {
    PlayerPoint(600, 100);
    ZMObjectBase* spawn = Fresh(obj::o_enemy_mirror_spawn, 200, 100);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(Get(spawn, "sprite_index"), spr::spr_774);
    EXPECT_EQ(m_spy->Count("audio_stop_all"), 1u);
    EXPECT_EQ(GlobalValue("audio").real(), snd::snd_198);
    int music = 0;
    for (const CallSpy::Args& a : m_spy->Calls("audio_play_sound")) {
        if (a.at(0).real() != snd::snd_198) continue;
        ++music;
        EXPECT_EQ(a.at(1).real(), 1);
        EXPECT_TRUE(a.at(2).truth());
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(Sounds(*m_spy), std::vector<double>{51});
    for (int frame = 1; frame <= 16; ++frame) {
        RunAt(600, 100);
        EXPECT_EQ(CountSound(*m_spy, 72), frame == 16 ? 1 : 0) << frame;
    }
    EXPECT_EQ(Get(spawn, "image_speed"), 0);
    // Its box starts 16 px left of it: 128 px away still waits, 127 wakes it.
    RunAt(184 - 128, 100);
    EXPECT_EQ(Get(spawn, "image_speed"), 0);
    RunAt(184 - 127, 100);
    EXPECT_EQ(Get(spawn, "image_speed"), 1);
    RunAt(900, 100);
    EXPECT_EQ(Get(spawn, "image_speed"), 1);
    SetGlobal("stop", 1);
    Event_Perform(spawn, spawn, EVENT_STEP, EVENT_STEP_NORMAL);
    EXPECT_EQ(Get(spawn, "image_speed"), 0);
    SetGlobal("stop", 0);
}

TEST_F(MirrorBossTest, TheSpawnPlaysItsTwoStagesIntoOneSecondBody) {
    InTheFightsRoom();
    SetCell("stage_unlock", 40, 2, 0);
    ZMObjectBase* spawn = Fresh(obj::o_enemy_mirror_spawn, 400, 300);
    AnimationEnd(spawn);
    EXPECT_EQ(Get(spawn, "sprite_index"), spr::spr_773);
    EXPECT_EQ(Get(spawn, "image_index"), 0);
    EXPECT_EQ(Created(obj::o_enemy_mirror2), 0);
    AnimationEnd(spawn);
    EXPECT_FALSE(Exists(Id(spawn)));
    ASSERT_EQ(Created(obj::o_enemy_mirror2), 1);
    const CallSpy::Args made = FirstCreated(obj::o_enemy_mirror2);
    EXPECT_EQ(made.at(0).real(), 400);
    EXPECT_EQ(made.at(1).real(), 300);
    EXPECT_EQ(made.at(2).real(), 800);
    EXPECT_EQ(Stage40(2), 1);
    EXPECT_EQ(CountSound(*m_spy, 56), 1);
    // A second spawn finding a second body makes none, and still ends as one.
    SetCell("stage_unlock", 40, 2, 0);
    ZMObjectBase* again = Fresh(obj::o_enemy_mirror_spawn, 400, 300);
    Set(again, "sprite_index", spr::spr_773);
    AnimationEnd(again);
    EXPECT_FALSE(Exists(Id(again)));
    EXPECT_EQ(Created(obj::o_enemy_mirror2), 1);
    EXPECT_EQ(Stage40(2), 1);
    EXPECT_EQ(CountSound(*m_spy, 56), 2);
}

TEST_F(MirrorBossTest, AChargedHitCostsTheSecondBodyEightOncePerCharge) {
    ZMObjectBase* second = Boss(obj::o_enemy_mirror2, 200, 100);
    ASSERT_NE(second, nullptr);
    struct Case {
        double charged;
        bool hits;
    };
    for (const Case& c : {Case{0, false}, Case{-1, false}, Case{1, true}, Case{2, true}}) {
        SetInstanceValue(second, "hp", 100);
        SetInstanceValue(second, "hit", 0);
        SetInstanceValue(second, "charged", c.charged);
        m_spy->Clear();
        DrawOnce(second);
        DrawOnce(second);
        EXPECT_NEAR(Number(second, "hp"), c.hits ? 92 : 100, 1e-9) << c.charged;
        EXPECT_EQ(CountSound(*m_spy, 46), c.hits ? 1 : 0) << c.charged;
        if (c.hits) { EXPECT_EQ(Number(second, "charged"), 0); }
    }
}

TEST_F(MirrorBossTest, TheFightRunsFromTheSpawnerThroughTheSpawnToTheSecondBody) {
    InTheFightsRoom();
    // A player, whom the view follows: the bodies step only inside the view.
    ZMObjectBase* player = ThePlayer(1300, 319);
    ASSERT_NE(player, nullptr);
    SetGlobal("player_hp", 10000);
    const auto hold = [&](double x, double y) {
        Set(player, "x", x);
        Set(player, "y", y);
        SetGlobal("loading", 0);  // the room's fade-in would hold every enemy
        SetGlobal("time_room", 5);  // and a death in the room's first second leaves nothing
        RunAt(x, y);
    };
    Fresh(obj::o_enemy_mirror_spawner, 1376, 304);
    int frames = 0;
    while (Live(obj::o_enemy_mirror) == 0 && frames++ < 60) hold(1300, 319);
    ASSERT_EQ(Live(obj::o_enemy_mirror), 1);
    // The first body beaten: the common death leaves the spawn in its place,
    // which starts the second phase's music at once.
    ZMObjectBase* body = LiveOne(obj::o_enemy_mirror);
    SetInstanceValue(body, "hp", 0);
    const double bx = Get(body, "x"), by = Get(body, "y");
    frames = 0;
    while (Live(obj::o_enemy_mirror_spawn) == 0 && frames++ < 120) hold(bx + 200, 319);
    ASSERT_EQ(Live(obj::o_enemy_mirror_spawn), 1);
    EXPECT_EQ(Live(obj::o_enemy_mirror), 0);
    EXPECT_EQ(Live(obj::o_enemy_down), 0);
    EXPECT_EQ(GlobalValue("audio").real(), snd::snd_198);
    // Far from the player it waits; near, its two stages play into the second body.
    for (int i = 0; i < 30; ++i) hold(bx + 200, 319);
    ZMObjectBase* spawn = LiveOne(obj::o_enemy_mirror_spawn);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(Get(spawn, "x"), bx);
    EXPECT_EQ(Get(spawn, "y"), by);
    EXPECT_EQ(Get(spawn, "image_speed"), 0);
    frames = 0;
    while (Live(obj::o_enemy_mirror2) == 0 && frames++ < 120) hold(bx, by);
    ASSERT_EQ(Live(obj::o_enemy_mirror2), 1);
    EXPECT_GE(frames, 16);  // both stages played
    EXPECT_EQ(Live(obj::o_enemy_mirror_spawn), 0);
    EXPECT_EQ(Stage40(2), 1);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
