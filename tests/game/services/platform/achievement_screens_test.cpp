// The achievement list screen and the main menu's tiles and counter: gauge
// frames and colours by progress, selection under the pointer in the same
// frame, the store's higher progress taken once a second, the tiles' fill,
// fade-in and column, and the counter.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/game/call_spy.h"
#include "tests/game/services/platform/pointer_fixture.h"

namespace {

// Collects the live instances of an object from the engine's own list, and the tests use it to
// find list entries and menu tiles by the number they carry. A test sets progress in the table,
// enters the list or menu room, runs a frame and checks the arguments an instance passed to the
// spied draw functions. An unknown object gives an empty result. Instances are looked up again
// after a room change, because the pointers belong to the room they were found in.
std::vector<ZMObjectBase*> AchievementScreensAll(int32_t object) {
    std::vector<ZMObjectBase*> out;
    const CObject* record = Object_GetByIndex(object);
    for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
        out.push_back(node->instance);
    return out;
}

class AchievementScreensTest : public PlatformPointerTest {
protected:
    // List entries keep their number in myId and menu tiles in myid; the spelling has to match the
    // object. Null means that no instance has the number.
    static ZMObjectBase* Entry(int32_t id) {
        for (ZMObjectBase* e : AchievementScreensAll(obj::objAchievements))
            if (InstanceValue(e, "myId").real() == id) return e;
        return nullptr;
    }
    static ZMObjectBase* Tile(int32_t id) {
        for (ZMObjectBase* t : AchievementScreensAll(obj::o_achievements))
            if (InstanceValue(t, "myid").real() == id) return t;
        return nullptr;
    }
    static double X(ZMObjectBase* i) { return Builtin(i, BuiltinName("x")).get().real(); }
    static double Y(ZMObjectBase* i) { return Builtin(i, BuiltinName("y")).get().real(); }
};

TEST_F(AchievementScreensTest, TheListShowsEachAchievementsGaugeAndTheSelectedOnesTexts) {
    PlatformDouble& store = Bind(PlatformDouble::Mode::Stub);
    ClearAch();
    Enter(rm::rm_achievements);
    std::set<double> ids;
    for (ZMObjectBase* e : AchievementScreensAll(obj::objAchievements)) ids.insert(InstanceValue(e, "myId").real());
    // 23 different numbers with 1 as the lowest and 23 as the highest leave no room for a gap or a
    // duplicate.
    EXPECT_EQ(ids.size(), 23u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 23);
    struct Case {
        double progress, frame;
        bool complete;
        const char* percent;
    };
    // Up to 99 the gauge frames fit 24 plus the whole part of 0.15 times the progress: 50 gives
    // 7.5 and frame 31, 99 gives 14.85 and frame 38. Above 99 the frame is 39, also for 150, while
    // the text goes on to 150%. The text is rounded, so 3.55 reads 4%.
    const Case cases[] = {{0, 24, false, "0%"},    {3.55, 24, false, "4%"},   {10, 25, false, "10%"},
                          {50, 31, false, "50%"},  {99, 38, false, "99%"},    {99.5, 39, true, "100%"},
                          {100, 39, true, "100%"}, {150, 39, true, "150%"}};
    ZMObjectBase* entry = Entry(7);
    ASSERT_NE(entry, nullptr);
    SetGlobal("rido", 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        SetAch(7, c.progress);
        // A new spy for each row, together with a single frame, keeps the counts below at one draw
        // per sprite.
        CallSpy spy({"draw_sprite", "draw_text_pixel"});
        Run(1);
        // An entry draws several sprites in a frame, so the frames are gathered and counted: the
        // gauge, 41 when complete and 40 when selected.
        std::vector<double> frames;
        for (const auto& a : spy.CallsBy("draw_sprite", entry)) frames.push_back(a[1].real());
        EXPECT_EQ(std::count(frames.begin(), frames.end(), c.frame), 1);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 41.0), c.complete ? 1 : 0);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 40.0), 1) << "selected";
        const auto texts = spy.CallsBy("draw_text_pixel", entry);
        // Fatal, because the checks below index the title, the description and the percentage in
        // that order.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_STREQ(texts[0][0].text(), "Deep Learning");
        EXPECT_EQ(texts[0][5].real(), c.complete ? 16776960 : 16777215);
        EXPECT_STREQ(texts[1][0].text(), "Learn all Skills from any Skilltree");
        EXPECT_STREQ(texts[2][0].text(), c.percent);
        EXPECT_EQ(texts[2][1].real(), 244);
        EXPECT_EQ(texts[2][7].real(), 2);
    }
    // Another entry under the cursor: this one draws no text.
    SetGlobal("rido", 8);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", entry), 0u);
    // With the service off, the list may ask whether the store is up but may not read progress
    // from it.
    for (const std::string& f : store.Functions()) EXPECT_TRUE(f == "steam_init" || f == "steam_initialised") << f;
}

TEST_F(AchievementScreensTest, TheEntryUnderThePointerIsSelectedInTheSameFrame) {
    Enter(rm::rm_achievements);
    ZMObjectBase* entry = Entry(15);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(FirstInstance(obj::o_mouse), nullptr);
    // Starts on another entry, so that 15 can come only from the pointer.
    SetGlobal("rido", 2);
    PointAt(X(entry) + 2, Y(entry) + 2);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    EXPECT_EQ(G("rido"), 15);
    EXPECT_EQ(InstanceValue(entry, "iSelected").real(), 1);
    // The texts appear within the one frame run, so the selection has to be settled before the
    // entry draws.
    EXPECT_EQ(spy.CountBy("draw_text_pixel", entry), 3u);
}

TEST_F(AchievementScreensTest, TheListTakesTheStoresHigherProgressWithinASecond) {
    PlatformDouble& store = SteamOn();
    ClearAch();
    // One value on each side: the store is ahead for 5 (80 over 40) and behind for 6 (10 under
    // 50), where the local value must stay.
    SetAch(5, 40);
    SetAch(6, 50);
    store.stats["stat_ach5"] = 80;
    store.stats["stat_ach6"] = 10;
    Enter(rm::rm_achievements);
    // One frame more than sixty, so that a once-a-second read falls inside the run.
    Run(61);
    EXPECT_EQ(Ach(5), 80);
    EXPECT_EQ(Ach(6), 50);
    // One read for each of the 23 achievements; a second round within the run is allowed.
    EXPECT_GE(store.Count("steam_get_stat_int"), 23u);
}

TEST_F(AchievementScreensTest, TheTilesFillByProgressFadeInByNumberAndTheCounterCountsCompleteOnes) {
    ClearAch();
    for (int32_t n = 1; n <= 23; ++n) SetAch(n, 100);
    SetAch(2, 50);
    SetAch(3, 99.5);
    SetAch(4, 0);
    Enter(rm::rm_menu);
    // The counter is a tile of the same object, numbered one past the last achievement.
    ZMObjectBase* counter = Tile(24);
    ASSERT_NE(counter, nullptr);
    // 23 less the three lowered to 50, 99.5 and 0.
    EXPECT_EQ(InstanceValue(counter, "achTot").real(), 20) << "99.5 is not counted";
    struct Case {
        int32_t id;
        double width, colour;
    };
    CallSpy spy({"draw_sprite_stretched_ext", "draw_text_pixel"});
    Run(1);
    // The width is 32 times the progress over 100, so 99.5 gives 31.84. That tile already has the
    // colour of a complete one, although the counter leaves it out: the colour changes above 99,
    // the count needs 100.
    for (const Case& c : {Case{2, 16, 255}, Case{3, 31.84, 16776960}, Case{4, 0, 255}, Case{5, 32, 16776960}}) {
        SCOPED_TRACE(c.id);
        const auto fills = spy.CallsBy("draw_sprite_stretched_ext", Tile(c.id));
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_NEAR(fills[0][4].real(), c.width, 1e-9);
        EXPECT_EQ(fills[0][5].real(), 32);
        EXPECT_EQ(fills[0][6].real(), c.colour);
    }
    const auto count = spy.CallsBy("draw_text_pixel", counter);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_STREQ(count[0][0].text(), "20 / 23");

    for (int32_t n = 1; n <= 23; ++n) SetAch(n, 100);
    // The room is entered again so that a new counter tile does the counting; it is looked up
    // afresh below.
    Enter(rm::rm_menu);
    spy.Clear();
    Run(1);
    EXPECT_STREQ(spy.CallsBy("draw_text_pixel", Tile(24))[0][0].text(), "23 / 23");
}

// The texts' place is fixed while the pages slide: on another page of the
// main menu, whose rows number from 1 too, a tile under the same row number
// writes nothing over that page's buttons.
TEST_F(AchievementScreensTest, ATilesTextsShowOnlyOnItsOwnPageOfTheMainMenu) {
    ClearAch();
    Enter(rm::rm_menu);
    Run(60);  // tile 7 has faded in
    ZMObjectBase* tile = Tile(7);
    ASSERT_NE(tile, nullptr);
    CallSpy spy({"draw_text_pixel"});
    struct Case {
        double page;
        size_t texts;
    };
    // Page 11 is the tiles' own page and comes last: its two texts show that the tile was able to
    // write, so the zeros before it are due to the page.
    for (const Case& c : {Case{2, 0}, Case{1, 0}, Case{11, 2}}) {
        SCOPED_TRACE(c.page);
        SetGlobal("menu_group", c.page);
        SetGlobal("rido", 7);
        spy.Clear();
        Run(1);
        EXPECT_EQ(spy.CallsBy("draw_text_pixel", tile).size(), c.texts);
    }
}

TEST_F(AchievementScreensTest, ATileReachesItsFullFadeInTwoHundredFramesOverItsNumber) {
    Enter(rm::rm_menu);
    const int32_t ids[] = {23, 7};
    // 0 means not seen yet, which is why the frames are numbered from 1.
    int reached[2] = {0, 0}, started[2] = {0, 0}, flickering[2] = {0, 0};
    // Tile 7 is the slower one and needs 29 frames; the rest leaves room for a late start and for
    // the frame after the fade.
    for (int frame = 1; frame <= 34; ++frame) {
        Run(1);
        for (int k = 0; k < 2; ++k) {
            ZMObjectBase* tile = Tile(ids[k]);
            ASSERT_NE(tile, nullptr);
            const double alpha = Builtin(tile, BuiltinName("image_alpha")).get().real();
            if (started[k] == 0 && alpha > 0) started[k] = frame;
            if (reached[k] == 0 && alpha >= 0.8 - 1e-6) reached[k] = frame;
            if (flickering[k] == 0 && InstanceValue(tile, "seta").real() == 1) flickering[k] = frame;
        }
    }
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(ids[k]);
        // 200 / 23 rounds up to 9 frames and 200 / 7 to 29. The + 1 counts both the first visible
        // frame and the one that reaches 0.8.
        EXPECT_EQ(reached[k] - started[k] + 1, int(std::ceil(200.0 / ids[k])));
        EXPECT_EQ(flickering[k], reached[k] + 1) << "one frame after reaching 0.8";
        const double alpha = Builtin(Tile(ids[k]), BuiltinName("image_alpha")).get().real();
        bool listed = false;
        // After the fade the alpha moves among these four values, and the test accepts whichever
        // the last frame shows.
        for (double a : {0.65, 0.7, 0.75, 0.8}) listed = listed || std::fabs(alpha - a) < 1e-6;
        EXPECT_TRUE(listed) << alpha;
    }
}

TEST_F(AchievementScreensTest, ATileWithNoNumberDrawsNothingAndOutsideTheMenuKeepsItsPlace) {
    Enter(rm::rm_stats);
    const CValue made = CallBuiltin("instance_create_depth", {40, 50, 0, obj::o_achievements});
    ZMObjectBase* tile = nullptr;
    // The new tile has no number to search by, so it is matched by the id that creation returned.
    for (ZMObjectBase* t : AchievementScreensAll(obj::o_achievements))
        if (Id(t) == made) tile = t;
    ASSERT_NE(tile, nullptr);
    CallSpy spy({"draw_sprite_ext", "draw_self", "draw_sprite_stretched_ext", "draw_text_pixel"});
    Run(3);
    EXPECT_TRUE(spy.Order().empty() || (spy.CountBy("draw_sprite_ext", tile) + spy.CountBy("draw_self", tile) +
                                        spy.CountBy("draw_text_pixel", tile)) == 0);
    // Given a number, the same tile starts to draw its fill but stays at x 40.
    SetInstanceValue(tile, "myid", 4);
    Run(3);
    EXPECT_EQ(X(tile), 40);
    EXPECT_GT(spy.CountBy("draw_sprite_stretched_ext", tile), 0u);
}

}  // namespace
