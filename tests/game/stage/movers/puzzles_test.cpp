// Button puzzles: the three- and four-button rules over sequence strings,
// the choice of rule, the plates' notes, presses and solved state, the
// timed plate and the progress displays.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Checks button plates that add their digit to a sequence string, one string per tier in the
// global stage_puzzle, which a rule then keeps, clears or accepts. Some tests write the string and
// call scr_stage_puzzle_solutions directly; others shoot plates and let the frames do the same
// work. Results are read from the string, the plates' pressed and solved values, the flags and the
// recorded sounds. SetUp empties the strings and clears the lock and dash globals, because both of
// these block presses.
class PuzzleTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(3, 0);
        // Three empty strings make tiers 0 to 2 valid; a plate with tier 5 is outside the table.
        SetGlobal("stage_puzzle", CallBuiltin("array_create", {3, ""}));
        SetGlobal("stage_puzzle_lock", 0);
        SetGlobal("player_dash", 0);
        PlayerAt(-500, -500);
        Run(1);
    }
    static ZMObjectBase* Plate(double myid, double x, std::initializer_list<std::pair<const char*, double>> vars = {}) {
        ZMObjectBase* p = Place(obj::o_stage_puzzle, x, 96, spr::spr_stage_puzzle, vars);
        SetInstanceValue(p, "myid", myid);
        return p;
    }
    static std::string Sequence(int tier) {
        return std::string(At(GlobalValue("stage_puzzle"), tier).text());
    }
    static void SetSequence(int tier, const char* text) {
        CValue table = GlobalValue("stage_puzzle");
        table[tier] = text;
        // Stored back whole, so the change reaches the global even if the value read above is a
        // copy, and the other tiers keep their text.
        SetGlobal("stage_puzzle", table);
    }
    // A shot over the plate for one frame.
    static void ShootPlate(ZMObjectBase* plate) {
        ZMObjectBase* shot = Make(obj::obj_183, Get(plate, "x"), Get(plate, "y"));
        Run(1);
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        Run(1);
    }
};

TEST_F(PuzzleTest, TheRulesJudgeSequenceStrings) {
    struct Case {
        const char* s;
        double elements, failUnlock;
        bool solved, cleared;
        int sound;  // 0: none
        double flag3;
    };
    // With the three-button rule "12" waits as a start of "123", while "13" is cleared with sound
    // 10 and raises flag 3 because failUnlock is 3; "4" fails the same way, but failUnlock 0
    // leaves the flag alone. The four-button rule is more patient: "4" waits, "21" is cleared
    // without a sound, and "1243" is cleared with sound 10 but leaves flag 3 at 0 in spite of its
    // failUnlock.
    const Case cases[] = {
        {"1", 3, 3, false, false, 0, 0},   {"12", 3, 3, false, false, 0, 0}, {"123", 3, 3, true, false, 35, 0},
        {"13", 3, 3, false, true, 10, 1},  {"4", 3, 0, false, true, 10, 0},  {"21", 3, 3, false, true, 10, 1},
        {"", 3, 3, false, true, 0, 0},     {"1", 4, 0, false, false, 0, 0},  {"4", 4, 0, false, false, 0, 0},
        {"21", 4, 3, false, true, 0, 0},   {"123", 4, 0, false, false, 0, 0}, {"1234", 4, 0, true, false, 36, 0},
        {"1243", 4, 3, false, true, 10, 0}, {"124", 4, 0, false, true, 10, 0}, {"", 4, 0, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SetFlag(3, 0);
        ZMObjectBase* p = Plate(1, 300, {{"elements", c.elements}, {"failUnlock", c.failUnlock}, {"pressed", 1}});
        SetSequence(0, c.s);
        CallSpy spy({"scr_sfx"});
        Call(p, "scr_stage_puzzle_solutions", {0});
        const std::string what = std::string("\"") + c.s + "\" rule " + std::to_string(int(c.elements));
        EXPECT_EQ(Number(p, "solved") == 1, c.solved) << what;
        // An empty input is empty before and after, so the string cannot show whether it was
        // cleared. Both sides are masked to false for it, and the pressed value below, set to 1
        // beforehand, shows the release.
        EXPECT_EQ(Sequence(0).empty() && *c.s != 0, c.cleared && *c.s != 0) << what;
        EXPECT_EQ(Number(p, "pressed") == 0, c.cleared) << what;
        EXPECT_EQ(spy.Count("scr_sfx"), c.sound ? 1u : 0u) << what;
        if (c.sound) { EXPECT_EQ(CountSound(spy, c.sound), 1) << what; }
        EXPECT_EQ(Flag(3), c.flag3) << what;
        CallBuiltin("instance_destroy", {Get(p, "id")});
        Run(1);
    }
}

TEST_F(PuzzleTest, AFailFlagIsRaisedOnceAndElementsFiveRunNoRule) {
    ZMObjectBase* p = Plate(1, 300, {{"elements", 3}, {"failUnlock", 3}});
    for (int i = 0; i < 2; ++i) {
        // Written again in each round because the rule clears a wrong string. The flag must read 1
        // after both failures, so the second one does not add to it.
        SetSequence(0, "31");
        Call(p, "scr_stage_puzzle_solutions", {0});
        EXPECT_EQ(Flag(3), 1);
    }
    SetInstanceValue(p, "elements", 5);
    SetSequence(0, "4321");
    SetInstanceValue(p, "pressed", 1);
    Call(p, "scr_stage_puzzle_solutions", {0});
    EXPECT_EQ(Sequence(0), "4321");
    EXPECT_EQ(Number(p, "pressed"), 1);
}

TEST_F(PuzzleTest, TheRuleFollowsTheCountOutsideTheListedRooms) {
    // "4" is a wrong start for the three-button rule only.
    for (const int plates : {3, 4}) {
        std::vector<ZMObjectBase*> made;
        for (int i = 0; i < plates; ++i) made.push_back(Plate(i + 1, 40 + 20 * i));
        SetSequence(0, "4");
        Call(made[0], "scr_stage_puzzle_solutions", {0});
        EXPECT_EQ(Sequence(0), plates == 3 ? "4" : "") << plates << " plates";
        for (ZMObjectBase* p : made) CallBuiltin("instance_destroy", {Get(p, "id")});
        Run(1);
    }
}

TEST_F(PuzzleTest, ThreePlatesShotInOrderPlayTheirNotesAndSolve) {
    ZMObjectBase* plates[] = {Plate(1, 40, {{"unlockid", 1}, {"elements", 3}}),
                              Plate(2, 80, {{"unlockid", 1}, {"elements", 3}}),
                              Plate(3, 120, {{"unlockid", 1}, {"elements", 3}})};
    CallSpy spy({"scr_sfx"});
    // The note follows myid: plate 1 asks for sound 38, plate 2 for 39 and plate 3 for 40. Each
    // must sound once, while the solved sound is just bounded from below.
    for (ZMObjectBase* p : plates) ShootPlate(p);
    Run(1);
    EXPECT_EQ(CountSound(spy, 38), 1);
    EXPECT_EQ(CountSound(spy, 39), 1);
    EXPECT_EQ(CountSound(spy, 40), 1);
    EXPECT_GE(CountSound(spy, 35), 1);
    EXPECT_EQ(Sequence(0), "123");
    EXPECT_EQ(Flag(1), 1);
    for (ZMObjectBase* p : plates) {
        EXPECT_EQ(Number(p, "solved"), 1);
        EXPECT_EQ(Get(p, "image_index"), 2);
    }
}

TEST_F(PuzzleTest, AWrongOrderIsClearedAndEveryPlateReleased) {
    ZMObjectBase* one = Plate(1, 40, {{"elements", 3}});
    ZMObjectBase* three = Plate(3, 120, {{"elements", 3}});
    Plate(2, 80, {{"elements", 3}});
    ShootPlate(one);
    EXPECT_EQ(Get(one, "image_index"), 1);
    CallSpy spy({"scr_sfx"});
    ShootPlate(three);
    Run(1);
    EXPECT_EQ(Sequence(0), "");
    EXPECT_EQ(CountSound(spy, 10), 1);
    EXPECT_EQ(Get(one, "image_index"), 0);
    EXPECT_EQ(Get(three, "image_index"), 0);
}

TEST_F(PuzzleTest, APressedPlateTakesNoSecondNoteAndLocksOrDashesBlockPresses) {
    // With elements at 5 no rule runs, so the "4" stays in the string and a second entry would
    // show up as "44".
    ZMObjectBase* p = Plate(4, 40, {{"elements", 5}});
    CallSpy spy({"scr_sfx"});
    ShootPlate(p);
    ShootPlate(p);
    EXPECT_EQ(CountSound(spy, 41), 1);
    EXPECT_EQ(Sequence(0), "4");
    ZMObjectBase* q = Plate(2, 80, {{"elements", 5}});
    SetGlobal("stage_puzzle_lock", 1);
    ShootPlate(q);
    EXPECT_EQ(CountSound(spy, 39), 0) << "somebody stands on a plate";
    SetGlobal("stage_puzzle_lock", 0);
    SetGlobal("player_dash", 1);
    ShootPlate(q);
    EXPECT_EQ(CountSound(spy, 39), 0) << "dashing";
    SetGlobal("player_dash", 0);
    ShootPlate(q);
    EXPECT_EQ(CountSound(spy, 39), 1);
}

TEST_F(PuzzleTest, ATierOutsideTheTableTakesNoPressAndSaysSoOnce) {
    ZMObjectBase* p = Plate(1, 40, {{"tier", 5}});
    CallSpy spy({"scr_sfx", "show_debug_message"});
    ShootPlate(p);
    ShootPlate(p);
    EXPECT_EQ(CountSound(spy, 38), 0);
    EXPECT_EQ(spy.Count("show_debug_message"), 1u);
}

TEST_F(PuzzleTest, TwoTiersAreJudgedApart) {
    ZMObjectBase* a = Plate(1, 40, {{"elements", 3}, {"tier", 0}});
    ZMObjectBase* b = Plate(3, 80, {{"elements", 3}, {"tier", 1}});
    ShootPlate(a);
    ShootPlate(b);
    Run(1);
    // In one shared string the two notes would make "13", which the three-button rule clears. Kept
    // apart, each tier holds a single digit and waits.
    EXPECT_EQ(Sequence(0), "1");
    EXPECT_EQ(Sequence(1), "3");
}

TEST_F(PuzzleTest, ATimedPlateHoldsItsFlag600FramesAndWaitsForThePlayerToStepOff) {
    ZMObjectBase* p = Plate(1, 100, {{"unlockid", 1}, {"iMode", 1}});
    Set(p, "y", kStand - 15);
    CallSpy spy({"scr_sfx"});
    // The plate's own requests of sound `code`.
    auto by = [&](double code) {
        int n = 0;
        // Counting the calls made by this plate alone keeps sounds asked for by the player or
        // other objects out of the totals.
        for (const auto& a : spy.CallsBy("scr_sfx", p)) n += a.at(0).real() == code;
        return n;
    };
    ZMObjectBase* player = Spawn(108, kStand);
    ASSERT_NE(player, nullptr);
    ASSERT_GT(FramesUntil([&] { return Number(p, "iModeActive") == 1; }, 5), -1);
    EXPECT_EQ(Flag(1), 1) << "set in the frame of the press";
    EXPECT_EQ(by(38), 1);
    // Ten stopped frames must not use up time: at most the one tick from the frame of the press
    // may have been counted afterwards.
    Freeze(true);
    Run(10);
    Freeze(false);
    const int ticks = by(85);
    EXPECT_LE(ticks, 1);
    // Fills up to 600 ticks in total, so after one early tick 599 frames are run. The flag still
    // holds at the 600th tick and falls in the frame after it.
    Run(600 - ticks);
    EXPECT_EQ(by(85), 600);
    EXPECT_EQ(Flag(1), 1);
    Run(1);
    EXPECT_EQ(Flag(1), 0);
    // The time is over but the player has not left, so the plate stays active and plays no new
    // note. Once the player is gone it resets and refills iTimer to 600.
    Run(5);
    EXPECT_EQ(Number(p, "iModeActive"), 1) << "the player is still on it";
    EXPECT_EQ(by(38), 1);
    RemovePlayer();
    Run(2);
    EXPECT_EQ(Number(p, "iModeActive"), 0);
    EXPECT_EQ(Number(p, "iTimer"), 600);
    ShootPlate(p);
    EXPECT_EQ(by(38), 2) << "pressable again";
}

TEST_F(PuzzleTest, TheDisplaysShowTheSequenceEntered) {
    ZMObjectBase* four = Place(obj::o_stage_puzzlecom, 40, 40, spr::spr_stage_puzzlecom);
    ZMObjectBase* three = Place(obj::o_stage_puzzlecom3, 100, 40, spr::spr_stage_puzzlecom3);
    struct Case {
        const char* s;
        double four, three;
    };
    // A correct start shows its length on the four-button display: "123" gives picture 3 and
    // "1234" gives 4. Wrong single digits have pictures of their own there, 5 for "2" and 7 for
    // "4", and "21" falls back to 0. The three-button display shows 0 for "4" and "1234", which
    // are no part of its sequence.
    for (const Case c : {Case{"2", 5, 4}, Case{"21", 0, 0}, Case{"123", 3, 3}, Case{"1234", 4, 0}, Case{"4", 7, 0}}) {
        SetSequence(0, c.s);
        Run(1);
        EXPECT_EQ(Get(four, "image_index"), c.four) << c.s;
        EXPECT_EQ(Get(three, "image_index"), c.three) << c.s;
    }
}

}  // namespace
