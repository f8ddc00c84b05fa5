// Office notes and terminals (reading with up alone, locks that set their
// flag and then read, barred terminals) and the riddle stones (toggling by
// hits, the judge on stone 1, the solved picture and the plate).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/stage/movers/riddle_target.h"
#include "tests/game/stage/movers/mover_fixture.h"

namespace {

// Drives office terminals by holding up for single frames, and riddle stones by placing shots over
// them. For the terminals a player stands in reach from SetUp on, and the outcome is read from
// flag 4 and from the text and order of recorded calls. The riddle stones need no player: hits
// toggle them, stone 1 compares the board with riddle_target and sets flag 11, and the board then
// shows its solved picture. The target outlives a test, so a test that replaces it must put it
// back.
class OfficeTest : public MoverTest {
protected:
    static constexpr double kX = 160;

    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(4, 0);
        SetGlobal("autoAim", 0);
        player_ = Spawn(kX + 8, kStand);
        ASSERT_NE(player_, nullptr);
        Run(2);
    }
    static ZMObjectBase* Office(std::initializer_list<std::pair<const char*, double>> vars = {}) {
        return Place(obj::o_stage_office, kX, kStand - 31, spr::spr_stage_office, vars);
    }
    // One frame with up (and `side`) held.
    static void Up(double side = 0) {
        // Clearing the dialog first means that a text left open by an earlier read cannot decide
        // the result. Both keys are released again afterwards, so frames run between two calls see
        // no input.
        SetGlobal("dialog", "");
        SetGlobal("move_up", 1);
        SetGlobal("move_right", side);
        Run(1);
        SetGlobal("move_right", 0);
        SetGlobal("move_up", 0);
    }
    ZMObjectBase* player_ = nullptr;
};

TEST_F(OfficeTest, UpAloneOpensTheNoteOnceUntilTheCooldownHasRun) {
    ZMObjectBase* office = Office();
    SetInstanceValue(office, "noteText", "Lab log");
    CallSpy spy({"scr_dialog", "scr_sfx"});
    // The refused press must not start the cooldown either, because plain up has to read in the
    // very next frame.
    Up(1);
    EXPECT_EQ(spy.Count("scr_dialog"), 0u) << "up with right";
    Up();
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_dialog")[0].at(0).text()), "Lab log");
    EXPECT_EQ(spy.Calls("scr_dialog")[0].at(1).real(), 6);
    EXPECT_EQ(CountSound(spy, 84), 1);
    Up();
    EXPECT_EQ(spy.Count("scr_dialog"), 1u) << "not again before the cool-down";
    SetGlobal("dialog", "");
    Run(62);
    Up();
    EXPECT_EQ(spy.Count("scr_dialog"), 2u);
}

TEST_F(OfficeTest, ALockSetsItsFlagFirstAndReadsItsSecondTextInTheSameFrame) {
    ZMObjectBase* office = Office({{"unlockid", 4}});
    SetInstanceValue(office, "noteText", "Access");
    SetInstanceValue(office, "unlockText", "Granted");
    CallSpy spy({"scr_dialog", "scr_sfx"});
    Up();
    EXPECT_EQ(Flag(4), 1);
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_dialog")[0].at(0).text()), "Granted");
    const auto sounds = Sounds(spy);
    // The recorded sounds stand in call order, so comparing the first 54 with the first 84 gives
    // the order of the two steps. Both are checked against end() first, since a missing sound
    // would otherwise yield a meaningless position.
    const auto unlocked = std::find(sounds.begin(), sounds.end(), 54.0);
    const auto opened = std::find(sounds.begin(), sounds.end(), 84.0);
    ASSERT_NE(unlocked, sounds.end());
    ASSERT_NE(opened, sounds.end());
    EXPECT_LT(unlocked - sounds.begin(), opened - sounds.begin()) << "the flag first, then the reading";
}

TEST_F(OfficeTest, ABarredTerminalAnswersAccessDeniedAndNeverOpens) {
    ZMObjectBase* office = Office({{"unlockid", 4}, {"dialogLock", 1}});
    CallSpy spy({"scr_dialog"});
    Up();
    EXPECT_EQ(Flag(4), 0);
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_dialog")[0].at(0).text()), "Access denied!");
    SetInstanceValue(office, "dialogLock", 0);
    // One frame without the bar empties noteText. The next up then sets the flag just two frames
    // after the denial, so a denied try does not put the lock through the long wait that follows a
    // read note.
    Run(1);
    EXPECT_EQ(std::string(InstanceValue(office, "noteText").text()), "") << "a released terminal forgets the text";
    Up();
    EXPECT_EQ(Flag(4), 1);
}

TEST_F(OfficeTest, AStoppedGameNeitherAnimatesNorReads) {
    ZMObjectBase* office = Office();
    SetInstanceValue(office, "noteText", "Lab log");
    CallSpy spy({"scr_dialog"});
    Freeze(true);
    Up();
    Freeze(false);
    EXPECT_EQ(Get(office, "image_speed"), 0);
    EXPECT_EQ(spy.Count("scr_dialog"), 0u);
}

// A desk handed a note by room code becomes a workstation in its place and
// depth, carrying the note, which then reads like any office note.
TEST_F(OfficeTest, ADeskGivenANoteBecomesAReadableWorkstation) {
    ZMObjectBase* desk = Place(obj::o_deko_office, kX, kStand - 31, spr::spr_stage_office);
    Set(desk, "depth", 40);
    SetInstanceValue(desk, "noteText", "Desk memo");
    // The id is taken while the desk still exists; after the frame that replaces it, the desk is
    // asked for by this number and not through the pointer.
    const double desk_id = Get(desk, "id");
    Run(1);
    EXPECT_EQ(Errors(), "");
    EXPECT_FALSE(CallBuiltin("instance_exists", {desk_id}).truth());
    ZMObjectBase* station = FirstInstance(obj::o_stage_office);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(InstanceValue(station, "noteText").text(), std::string("Desk memo"));
    EXPECT_EQ(Get(station, "x"), kX);
    EXPECT_EQ(Get(station, "depth"), 40);
    CallSpy spy({"scr_dialog"});
    Run(62);
    Up();
    ASSERT_EQ(spy.Count("scr_dialog"), 1u);
    EXPECT_EQ(std::string(spy.Calls("scr_dialog")[0].at(0).text()), "Desk memo");
}

// Stones are told apart by myId: 1 judges, 9 to 12 form the normal board and 0 is the plate.
// hardmode is fixed because it decides which stones take part, and flag 11 is cleared because it
// marks the board as solved.
class RiddleTest : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        if (HasFatalFailure()) return;
        SetFlag(11, 0);
        SetGlobal("hardmode", 0);
        PlayerAt(-500, -500);
        Run(1);
    }
    static ZMObjectBase* Stone(double id) {
        // The id also sets the place, 20 pixels per step: stone 9 stands at x 180 and stone 12 at
        // 240, so Hit can aim at one of them.
        return Place(obj::objStageRiddle, 20 * id, 60, spr::spr_stage_riddle, {{"myId", id}});
    }
    static void Hit(ZMObjectBase* stone) {
        ZMObjectBase* shot = Make(obj::obj_183, Get(stone, "x"), Get(stone, "y"));
        Run(1);
        CallBuiltin("instance_destroy", {Get(shot, "id")});
        Run(1);
    }
};

TEST_F(RiddleTest, HitsToggleAStoneOnceInItsCooldown) {
    ZMObjectBase* s = Stone(9);
    Run(31);
    CallSpy spy({"scr_sfx"});
    ZMObjectBase* shot = Make(obj::obj_183, Get(s, "x"), Get(s, "y"));
    // The shot lies on the stone for 20 frames. Without a cooldown it would toggle in each of
    // them, and an even number of toggles would leave iMode at 0.
    Run(20);
    CallBuiltin("instance_destroy", {Get(shot, "id")});
    Run(1);
    EXPECT_EQ(CountSound(spy, 11), 1);
    EXPECT_EQ(Number(s, "iMode"), 1);
    EXPECT_EQ(Get(s, "image_index"), 1);
}

TEST_F(RiddleTest, StoneOneJudgesTheNormalPatternAndThePlateFadesIn) {
    ZMObjectBase* stones[17] = {};
    stones[1] = Stone(1);
    for (int id = 9; id <= 12; ++id) stones[id] = Stone(id);
    ZMObjectBase* plate = Stone(0);
    ZMObjectBase* hidden = Stone(3);
    Run(31);
    EXPECT_EQ(Number(hidden, "iActive"), 0) << "normal mode uses stones 9 to 12";
    EXPECT_EQ(Number(stones[9], "iActive"), 1);
    CallSpy spy({"scr_sfx"});
    // Fresh stones are dark, so hitting just those with a nonzero target builds the pattern. Ids 9
    // to 12 map to entries 0 to 3, and reading the table keeps the test right when the pattern
    // changes.
    for (int id = 9; id <= 12; ++id)
        if (riddle_target().normal[id - 9]) Hit(stones[id]);
    Run(2);
    EXPECT_EQ(Flag(11), 1);
    EXPECT_EQ(CountSound(spy, 36), 1);
    EXPECT_EQ(Get(hidden, "image_index"), 1) << "stones outside the four show lit";
    for (int id = 9; id <= 12; ++id) EXPECT_EQ(Get(stones[id], "image_index"), riddle_target().normal[id - 9]);
    EXPECT_EQ(Get(plate, "image_index"), 3);
    // The fade may have begun during the frames above, so the test measures the gain from here: 10
    // frames of 0.02 make 0.2.
    const double alpha = Get(plate, "image_alpha");
    Run(10);
    EXPECT_NEAR(Get(plate, "image_alpha"), alpha + 0.2, 1e-6) << "the plate fades in by 0.02 a step";
}

TEST_F(RiddleTest, WithoutStoneOneTheBoardIsNeverJudged) {
    ZMObjectBase* stones[13] = {};
    // The same board and hits as in the solved case, with stone 1 left out as the one that judges.
    for (int id = 9; id <= 12; ++id) stones[id] = Stone(id);
    Run(31);
    for (int id = 9; id <= 12; ++id)
        if (riddle_target().normal[id - 9]) Hit(stones[id]);
    Run(5);
    EXPECT_EQ(Flag(11), 0);
}

TEST_F(RiddleTest, ARoomMayReplaceTheTargetPattern) {
    const RiddleTarget kept = riddle_target();
    RiddleTarget all = kept;
    for (int& v : all.normal) v = 0;
    riddle_target_set(all);
    Stone(1);
    for (int id = 9; id <= 12; ++id) Stone(id);
    Run(2);
    // Put back as soon as the frames that need it have run, so later tests meet the usual target.
    // Two frames without a hit are enough for stone 1 to judge.
    riddle_target_set(kept);
    EXPECT_EQ(Flag(11), 1) << "an all-dark target is solved by the fresh board";
}

}  // namespace
