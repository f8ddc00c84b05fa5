// The stage display: its screen colour, the power-core overlay, the Energy Hub
// readouts, its lamps, and its room modes (Vare Rivi, Drone Arena, Energy Flux).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stage/terminals/terminal_fixture.h"

namespace {

// Covers the stage display, one object whose picture depends on the room and on the settings given
// to each instance. A test places displays, assigns settings such as iKeyReq, iamboss or myid,
// runs frames, and reads isRed, the sprite and the texts drawn by that instance. isRed is worked
// out first and the sprite follows a frame later, so tests that check a change to the normal
// screen run two frames. VareRiviTest builds on this fixture for the scoreboard, which needs its
// own starting state.
class StageDisplayTest : public TerminalTest {
protected:
    static ZMObjectBase* Display(double x = 200, double y = 60) { return Place(obj::o_stage_display, x, y); }
    // Collects the first argument of each text draw by this instance, in drawing order. Filtering
    // by instance matters because several displays are drawn in the same frame.
    static std::vector<std::string> TextsBy(const CallSpy& spy, const ZMObjectBase* self) {
        std::vector<std::string> texts;
        for (const CallSpy::Args& args : spy.CallsBy("draw_text_pixel", self)) texts.push_back(args.at(0).text());
        return texts;
    }
    // Starts from 24 zeros each time, so the list passed is the full set of defeated bosses and an
    // empty one clears them.
    static void SetBosses(std::initializer_list<int> defeated) {
        CValue bosses = CallBuiltin("array_create", {24, 0});
        for (int b : defeated) bosses[b] = 1;
        SetGlobal("stage_boss", bosses);
    }
};

TEST_F(StageDisplayTest, TheRedScreenTurnsByCoresFlagAndReactorWithTheReactorLast) {
    // Each display starts red, and the columns decide whether it stays so. Two of two cores turn
    // it normal, a set flag does too unless iReverse is 1, and a reactor requirement that is not
    // met makes it red whatever the others said. The last row asks for nothing, so nothing turns
    // it normal.
    const struct {
        int keyReq, cores, unlockid, flag, reverse, reactorReq, reactor;
        int red;
    } cases[] = {
        {2, 1, 0, 0, 0, 0, 0, 1}, {2, 2, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 1, 0, 1}, {2, 2, 0, 0, 0, 1, 1, 0},
        {0, 0, 4, 1, 0, 0, 0, 0}, {0, 0, 4, 1, 1, 0, 0, 1}, {0, 0, 4, 0, 0, 0, 0, 1}, {0, 0, 4, 1, 0, 1, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SetGlobal("player_key", c.cores);
        SetFlag(c.unlockid, c.flag);
        // The reactor has its own flag, separate from the one in unlockid, so a row can meet one
        // and fail the other.
        SetFlag(5, c.reactor, 69);
        ZMObjectBase* display = Display();
        SetInstanceValue(display, "isRed", 1);
        SetInstanceValue(display, "iKeyReq", c.keyReq);
        SetInstanceValue(display, "unlockid", c.unlockid);
        SetInstanceValue(display, "iReverse", c.reverse);
        SetInstanceValue(display, "iReactorReq", c.reactorReq);
        Run(1);
        EXPECT_EQ(Number(display, "isRed"), c.red) << c.keyReq << c.cores << c.unlockid << c.flag << c.reverse
                                                   << c.reactorReq << c.reactor;
        EXPECT_EQ(Get(display, "sprite_index"), spr::spr_368) << "the normal screen follows a frame later";
        Run(1);
        EXPECT_EQ(Get(display, "sprite_index"), c.red ? spr::spr_368 : spr::spr_364);
        // The old display and its flag are removed so the next row is judged on its own settings.
        CallBuiltin("instance_destroy", {Get(display, "id")});
        SetFlag(c.unlockid, 0);
    }
}

TEST_F(StageDisplayTest, AScreenOffDisplayDrawsOnlyItsScreen) {
    ZMObjectBase* display = Display();
    SetInstanceValue(display, "screenoff", 1);
    // A key requirement would normally bring an overlay and a status sprite, so their absence here
    // is due to screenoff.
    SetInstanceValue(display, "iKeyReq", 2);
    CallSpy spy({"draw_self", "draw_sprite", "draw_sprite_ext", "draw_text_pixel"});
    Run(2);
    EXPECT_EQ(spy.CountBy("draw_self", display), 2u);
    EXPECT_EQ(spy.CountBy("draw_sprite", display) + spy.CountBy("draw_sprite_ext", display) +
                  spy.CountBy("draw_text_pixel", display),
              0u);
}

TEST_F(StageDisplayTest, ThePowerCoreOverlayShowsTheStatusByCoresAndScreen) {
    const struct {
        int32_t room;
        int keyReq, cores, red;
        int32_t overlay, status;
    } cases[] = {
        {rm::rm_stats, 2, 1, 1, spr::spr_581, spr::spr_1059},
        {rm::rm_stats, 2, 2, 0, spr::spr_1582, spr::spr_1162},
        {rm::rm_stage_ionBiomes, 0, 0, 0, spr::spr_1582, spr::spr_1162},
        {rm::rm_stage_ionBiomes, 0, 0, 1, spr::spr_581, spr::spr_1059},
    };
    for (const auto& c : cases) {
        EnterRoom(c.room);
        SetGlobal("player_key", c.cores);
        ZMObjectBase* display = Display();
        SetInstanceValue(display, "iKeyReq", c.keyReq);
        SetInstanceValue(display, "isRed", c.red);
        SetInstanceValue(display, "myid", 3);
        // One frame passes unrecorded, so the spy sees a single settled frame and one draw of each
        // kind can be demanded.
        Run(1);
        CallSpy spy({"draw_sprite", "draw_sprite_ext"});
        Run(1);
        const std::vector<CallSpy::Args> overlays = spy.CallsBy("draw_sprite_ext", display);
        ASSERT_EQ(overlays.size(), 1u) << c.room << c.keyReq;
        EXPECT_EQ(overlays[0].at(0).real(), c.overlay);
        // For the normal overlay the image is myid - 1, so 3 gives 2. The red overlay passes -1,
        // which in GameMaker means the instance's current image_index.
        EXPECT_EQ(overlays[0].at(1).real(), c.overlay == spr::spr_581 ? -1 : 2);
        const std::vector<CallSpy::Args> status = spy.CallsBy("draw_sprite", display);
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].at(0).real(), c.status);
    }
}

TEST_F(StageDisplayTest, TheEnergyHubPortalAndGuardianReadoutsCountTheFlags) {
    EnterRoom(rm::rm_stage_bossroom);
    ZMObjectBase* portal = Display(100, 60);
    ZMObjectBase* guardians = Display(300, 60);
    SetInstanceValue(guardians, "guardians", 1);
    const struct {
        int flags;
        const char* portal;
        const char* guardians;
    } cases[] = {{0, "PORTAL#Energy##0%", "Guardian#Energy##100%"},
                 {4, "PORTAL#Energy##57%", "Guardian#Energy##56%"},
                 {7, "PORTAL#Energy##100%", "Guardian#Energy##22%"},
                 {8, "PORTAL#Energy##114%", "Guardian#Energy##11%"},
                 {9, "PORTAL#Energy##129%", "Guardian#Energy##0%"}};
    for (const auto& c : cases) {
        for (int i = 1; i <= 9; ++i) SetFlag(i, i <= c.flags ? 1 : 0);
        CallSpy spy({"draw_text_pixel"});
        Run(1);
        ASSERT_EQ(TextsBy(spy, portal).size(), 1u);
        EXPECT_EQ(TextsBy(spy, portal)[0], c.portal);
        ASSERT_EQ(TextsBy(spy, guardians).size(), 1u);
        EXPECT_EQ(TextsBy(spy, guardians)[0], c.guardians);
    }
    // Four of the nine set: 100 − round(44.4) = 56, the ninths 100, 89, ... 0.
    std::vector<std::string> ninths;
    // Walks all ten steps so values between the table rows are covered too: one flag leaves 100 -
    // 11 = 89 and five leave 100 - 56 = 44.
    for (int n = 0; n <= 9; ++n) {
        for (int i = 1; i <= 9; ++i) SetFlag(i, i <= n ? 1 : 0);
        CallSpy spy({"draw_text_pixel"});
        Run(1);
        ninths.push_back(TextsBy(spy, guardians).at(0));
    }
    EXPECT_EQ(ninths[1], "Guardian#Energy##89%");
    EXPECT_EQ(ninths[5], "Guardian#Energy##44%");
}

TEST_F(StageDisplayTest, TheLinkReadoutsFollowTheirBossTheArenaAndTheirFlag) {
    EnterRoom(rm::rm_stage_bossroom);
    SetBosses({});
    SetGlobal("arena", 0);
    ZMObjectBase* sentinel = Display(100, 60);
    SetInstanceValue(sentinel, "iamboss", 2);
    ZMObjectBase* arena = Display(200, 60);
    SetInstanceValue(arena, "iamboss", 11);
    ZMObjectBase* node = Display(300, 60);
    SetInstanceValue(node, "iamboss", 12);
    // Runs one frame and joins the two texts this display drew, or gives "?" if it did not draw
    // exactly two. Each call advances all three displays, so changes to bosses, arena and flags
    // must be made before it.
    const auto lines = [&](ZMObjectBase* display) {
        CallSpy spy({"draw_text_pixel"});
        Run(1);
        const std::vector<std::string> t = TextsBy(spy, display);
        return t.size() == 2 ? t[0] + "/" + t[1] : std::string("?");
    };
    EXPECT_EQ(lines(sentinel), "S3NT1N3L/ROAD HUNTER");
    // The display derives unlockid from iamboss: 2 leads to flag 1 and 12 to flag 8. This is the
    // flag that later turns the text to linked.
    EXPECT_EQ(Number(sentinel, "unlockid"), 1);
    EXPECT_EQ(lines(arena), "HIDDEN ARENA/CONNECTION ERROR");
    // The power node reads as lost from the start, without a boss or arena condition, while the
    // other two must first have theirs met.
    EXPECT_EQ(lines(node), "POWER NODE D/CONNECTION LOST");
    EXPECT_EQ(Number(node, "isRed"), 1);
    EXPECT_EQ(Number(node, "unlockid"), 8);
    // Beating boss 2 and reaching arena 10 make the links available but not made, so both texts
    // change to lost. Setting the flags afterwards completes them and takes the red away.
    SetBosses({2});
    SetGlobal("arena", 10);
    EXPECT_EQ(lines(sentinel), "S3NT1N3L/CONNECTION LOST");
    EXPECT_EQ(Number(sentinel, "isRed"), 1);
    EXPECT_EQ(lines(arena), "HIDDEN ARENA/CONNECTION LOST");
    SetFlag(1, 1);
    SetFlag(9, 1);
    SetFlag(8, 1);
    EXPECT_EQ(lines(sentinel), "S3NT1N3L/ENERGY LINKED");
    EXPECT_EQ(Number(sentinel, "isRed"), 0);
    EXPECT_EQ(lines(arena), "HIDDEN ARENA/ENERGY LINKED");
    EXPECT_EQ(lines(node), "POWER NODE D/ENERGY LINKED");
}

TEST_F(StageDisplayTest, AnEnergyHubDisplayFarOutsideTheViewIsNotUpdated) {
    EnterRoom(rm::rm_stage_bossroom);
    // The limit lies 128 pixels past the 384-wide view, at x 512. At 511 the display receives its
    // unlockid and turns red; at 513 both values keep their initial 0.
    for (double x : {384.0 + 127, 384.0 + 129}) {
        ZMObjectBase* display = Display(x, 60);
        SetInstanceValue(display, "iamboss", 8);
        Run(1);
        EXPECT_EQ(Number(display, "unlockid"), x < 384 + 128 ? 5 : 0) << x;
        EXPECT_EQ(Number(display, "isRed"), x < 384 + 128 ? 1 : 0) << x;
    }
}

TEST_F(StageDisplayTest, TheLampsGoWithTheDisplay) {
    // The spy has to exist before the display, since the lamps are created while it is being
    // placed.
    CallSpy spy({"scr_light_create", "scr_light_destroy"});
    ZMObjectBase* display = Display(200, 60);
    ASSERT_EQ(spy.Count("scr_light_create"), 4u);
    // Lamp positions are offsets from the display at (200, 60): 200 - 40 = 160 for the first
    // lamp's x and 60 + 56 = 116 for the fourth lamp's y.
    EXPECT_EQ(spy.Calls("scr_light_create")[0].at(1).real(), 160);
    EXPECT_EQ(spy.Calls("scr_light_create")[3].at(2).real(), 116);
    CallBuiltin("instance_destroy", {Get(display, "id")});
    ASSERT_EQ(spy.Count("scr_light_destroy"), 4u);
    // The handles are compared one by one, so a lamp destroyed twice in place of another would be
    // noticed although the count is still four.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spy.Calls("scr_light_destroy")[i].at(0).real(), Number(display, i == 0 ? "mylight" : i == 1 ? "mylight2" : i == 2 ? "mylight3" : "mylight4"));
}

// --- Vare Rivi -------------------------------------------------------------------------

class VareRiviTest : public StageDisplayTest {
protected:
    // A fatal assertion in the base SetUp returns only from that function, so the check stops this
    // one from going on with a half-prepared room. The values set at the end meet all the starting
    // conditions, so a scoreboard placed by a test begins its game on the next frame.
    void SetUp() override {
        StageDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        EnterRoom(rm::rm_stage_minigame);
        CallBuiltin("instance_destroy", {obj::o_stage_display});  // the room's own scoreboard
        Run(1);
        SetGlobal("minigame", 0);
        SetGlobal("minigame_score", 0);
        SetGlobal("time_room", 5);
        SetGlobal("playery", 100);
        SetFlag(2, 1);
    }
    // The sounds with this code that the scoreboard itself asks for (the room's lever
    // and sirens answer the game's flag with sounds of their own).
    static int BoardSounds(const CallSpy& spy, const ZMObjectBase* display, double code) {
        int count = 0;
        // Filters by caller first and by sound code second.
        for (const CallSpy::Args& args : spy.CallsBy("scr_sfx", display)) count += args.at(0).real() == code ? 1 : 0;
        return count;
    }
};

TEST_F(VareRiviTest, AGameStartsAfterFourSecondsAboveTheLineWithItsFlag) {
    // The time must be past 4 and the player above y 224, and both limits are strict: time 4
    // fails, and so does y 224 at time 5.
    SetGlobal("time_room", 4);
    ZMObjectBase* display = Display(200, 60);
    CallSpy spy({"scr_sfx", "draw_text_pixel"});
    Run(1);
    EXPECT_EQ(Number(display, "started"), 0);
    SetGlobal("time_room", 5);
    SetGlobal("playery", 224);
    Run(1);
    EXPECT_EQ(Number(display, "started"), 0) << "exactly on the line";
    SetGlobal("playery", 223);
    Run(1);
    EXPECT_EQ(Number(display, "started"), 1);
    EXPECT_EQ(BoardSounds(spy, display, 30), 1);
    EXPECT_EQ(spy.CountBy("draw_text_pixel", display), 0u) << "the start frame shows no score";
    // The line is treated differently once a game runs. Exactly 224 does not start a game but does
    // not end one either; 225 ends it and clears flag 2.
    SetGlobal("playery", 224);
    // A running game forces the fire mode back to 0, so a weapon chosen during play does not last
    // past the frame.
    SetGlobal("firemode", 2);
    Run(1);
    EXPECT_EQ(Number(display, "started"), 1);
    EXPECT_EQ(GlobalValue("firemode").real(), 0);
    EXPECT_EQ(TextsBy(spy, display).at(0), "SCORE:");
    SetGlobal("playery", 225);
    Run(1);
    EXPECT_EQ(Number(display, "started"), 0);
    EXPECT_EQ(BoardSounds(spy, display, 26), 1);
    EXPECT_EQ(Flag(2).real(), 0);
}

TEST_F(VareRiviTest, ANewBestOfSixtyPaysTheTenTwentyAndFiftyRowsInTheFramesItPassesThem) {
    ZMObjectBase* display = Display(200, 60);
    Run(1);
    ASSERT_EQ(Number(display, "started"), 1);
    CallSpy spy({"scr_create_depth", "scr_sfx"});
    std::vector<int> coinsAt;
    // The score climbs by one per frame, and the spy is cleared before each, so any coins counted
    // belong to the score just reached.
    for (int score = 1; score <= 60; ++score) {
        SetGlobal("minigame", score);
        spy.Clear();
        Run(1);
        const int coins = CountCreated(spy, obj::o_item_coin);
        // Packs score and amount into one number: 5 coins at score 10 become 1005, 10 at 20 become
        // 2010 and 20 at 50 become 5020. A payment in the wrong frame or of the wrong size changes
        // the list.
        if (coins) coinsAt.push_back(score * 100 + coins);
        if (score == 50) {
            const std::vector<CallSpy::Args> calls = spy.CallsBy("scr_create_depth", display);
            // Guards the indexing and fixes the row's size. Call 1 lies 2 right and 8 down from
            // call 0, while call 18 lies 72 right and 36 up, so the coins spread in a rising slant
            // from (160, 44).
            ASSERT_EQ(calls.size(), 20u);
            EXPECT_EQ(calls[0].at(0).real(), 160);
            EXPECT_EQ(calls[0].at(1).real(), 44);
            EXPECT_EQ(calls[1].at(0).real(), 162);
            EXPECT_EQ(calls[1].at(1).real(), 52);
            EXPECT_EQ(calls[18].at(0).real(), 160 + 72);
            EXPECT_EQ(calls[18].at(1).real(), 44 - 36);
        }
        if (score == 10) {
            const std::vector<CallSpy::Args> calls = spy.CallsBy("scr_create_depth", display);
            ASSERT_EQ(calls.size(), 5u);
            EXPECT_EQ(calls[4].at(0).real(), 200);
            EXPECT_EQ(calls[4].at(1).real(), 60 - 16 - 16);
            EXPECT_EQ(calls[4].at(2).real(), 50);
        }
    }
    EXPECT_EQ(coinsAt, (std::vector<int>{10 * 100 + 5, 20 * 100 + 10, 50 * 100 + 20}));
    EXPECT_EQ(GlobalValue("minigame_score").real(), 60);
    // A later game to 60 pays nothing.
    SetGlobal("playery", 300);
    Run(1);
    SetGlobal("playery", 100);
    SetFlag(2, 1);
    SetGlobal("minigame", 0);
    Run(1);
    spy.Clear();
    for (int score = 1; score <= 60; ++score) {
        SetGlobal("minigame", score);
        Run(1);
    }
    // The spy was cleared once before the whole climb, so this covers all 60 steps: equalling the
    // best score is not beating it.
    EXPECT_EQ(CountCreated(spy, obj::o_item_coin), 0);
}

TEST_F(VareRiviTest, AJumpPastSeveralThresholdsPaysThemTogetherAndTheItemsMoveOut) {
    ZMObjectBase* display = Display(200, 60);
    Run(1);
    CallSpy spy({"scr_create_depth", "scr_sfx"});
    // One frame takes the score from 0 to 500, so all the rows in between are passed at once: 5 +
    // 10 + 20 coins, four items and four sounds.
    SetGlobal("minigame", 500);
    Run(1);
    EXPECT_EQ(CountCreated(spy, obj::o_item_coin), 5 + 10 + 20);
    EXPECT_EQ(CountCreated(spy, obj::o_item), 4);
    EXPECT_EQ(Flag(1).real(), 1);
    EXPECT_EQ(CountSound(spy, 30), 4);
    int items = 0;
    // Takes the items one at a time, removing the first and running a frame before looking for the
    // next. The bound of 8 keeps the loop finite if items were to remain.
    for (int i = 0; i < 8 && FirstInstance(obj::o_item); ++i) {
        ZMObjectBase* item = FirstInstance(obj::o_item);
        EXPECT_EQ(Number(item, "moveOut"), 1);
        EXPECT_EQ(Get(item, "depth"), 400);
        ++items;
        CallBuiltin("instance_destroy", {Get(item, "id")});
        Run(1);
    }
    EXPECT_GE(items, 1);
    (void)display;
    spy.Clear();
    // 600 is a new best, but the 500 row was already passed, so beating the record alone does not
    // pay it again.
    SetGlobal("minigame", 600);
    Run(1);
    EXPECT_EQ(CountCreated(spy, obj::o_item), 0) << "the 500 row pays once";
}

// --- Drone Arena and Energy Flux ----------------------------------------------------------

TEST_F(StageDisplayTest, TheArenaReadoutCountsWavesAndEnemiesAndTurnsRedWhileTheyLive) {
    EnterRoom(rm::rm_stage_arena);
    SetGlobal("arena", 3);
    ZMObjectBase* display = Display(200, 60);
    ZMObjectBase* next = Display(300, 60);
    // A display with type 1 announces the coming wave, one above the global: 3 becomes 4. It shows
    // no enemy count even while the arena runs.
    SetInstanceValue(next, "type", 1);
    CallSpy spy({"draw_text_pixel"});
    Run(1);
    EXPECT_EQ(TextsBy(spy, display).at(0), "Round##3");
    EXPECT_EQ(TextsBy(spy, next).at(0), "Round##4");
    Make(obj::obj_192, 50, 20);
    Make(obj::obj_192, 70, 20);
    spy.Clear();
    Run(1);
    EXPECT_EQ(TextsBy(spy, display).at(0), "Round##3") << "without the arena's flag only the wave";
    // Flag 1 marks the arena as running. The two enemies were alive a frame earlier too, but they
    // are counted in the text only from now on.
    SetFlag(1, 1);
    spy.Clear();
    Run(1);
    EXPECT_EQ(TextsBy(spy, display).at(0), "Round#3##Enemies:#2");
    EXPECT_EQ(TextsBy(spy, next).at(0), "Round##4");
    EXPECT_EQ(Get(display, "sprite_index"), spr::spr_368);
}

TEST_F(StageDisplayTest, TheEnergyFluxPanelOfTheChosenDifficultyIsRed) {
    EnterRoom(rm::rm_stage_casual);
    ZMObjectBase* casual = Display(100, 60);
    ZMObjectBase* normal = Display(300, 60);
    SetInstanceValue(normal, "myid", 1);
    // The value is compared with each panel's myid and is not a yes or no: 1 selects the panel
    // with myid 1, the normal mode, while the casual panel keeps myid 0.
    SetGlobal("casual", 1);
    CallSpy spy({"draw_text_pixel"});
    // Two frames are needed because the sprite follows the screen colour a frame later.
    Run(2);
    EXPECT_EQ(TextsBy(spy, casual).at(0), "CASUAL MODE#NO RISK#-40% ENERGY");
    EXPECT_EQ(TextsBy(spy, normal).at(0), "NORMAL MODE#HIGH RISK#HIGH REWARDS");
    // GameMaker keeps red in the lowest byte, so 255 is pure red for the chosen panel. 16776960 is
    // 65535 * 256, full green and blue without red, for the other.
    EXPECT_EQ(spy.CallsBy("draw_text_pixel", normal)[0].at(5).real(), 255);
    EXPECT_EQ(spy.CallsBy("draw_text_pixel", casual)[0].at(5).real(), 16776960);
    EXPECT_EQ(Get(normal, "sprite_index"), spr::spr_368);
    EXPECT_EQ(Get(casual, "sprite_index"), spr::spr_364);
}

}  // namespace
