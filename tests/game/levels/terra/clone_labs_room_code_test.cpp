// The Clone Labs room code on the real room: which placed instances each way
// of arriving keeps (intro, the three neighbours, a load, hard mode, the
// quest list), the terminal as the intro's quest target, and the settings the
// codes give (the exits' rooms, the tinted pane, the lights' radius before
// their create event, the corner-point enemy's path, the room's darkness).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// The live instance placed with code n; null when it is gone.
ZMObjectBase* Placed(int32_t n) { return RoomCode_Instance(n); }

class CloneLabsRoomCodeTest : public UtilityTest {
protected:
    struct Arrival {
        const char* what;
        double playIntro;
        int32_t from;
        int32_t visited;  // a stage marked visited first, -1 none
        double hardmode;
        std::vector<int32_t> kept, removed;
    };
    static void Mark(const char* array, int32_t index, const CValue& value) {
        CValue a = GlobalValue(array);
        a[index] = value;
        SetGlobal(array, a);
    }
    void EnterAs(const Arrival& a) {
        SetGlobal("playIntro", a.playIntro);
        SetGlobal("stage_prev", a.from);
        SetGlobal("hardmode", a.hardmode);
        if (a.visited >= 0) Mark("stage_visited", a.visited, 1);
        Enter(rm::rm_stage_ionStart);
    }
};

TEST_F(CloneLabsRoomCodeTest, EachArrivalKeepsItsOwnInstances) {
    const Arrival arrivals[] = {
        {"a new game", 1, rm::rm_stage_ionIntro, -1, 0, {7, 60, 61, 15, 35}, {4, 5, 11, 12, 8}},
        {"from Northbridge", 0, rm::rm_stage_ionShortcut, -1, 0, {11, 7}, {4, 5, 12}},
        {"from Thermal Gate, first time", 0, rm::rm_stage_ionJump, -1, 0, {12, 7, 60, 61}, {4, 5, 11}},
        {"from Thermal Gate, visited", 0, rm::rm_stage_ionJump, 68, 0, {12}, {4, 5, 11, 7, 60, 61}},
        {"from Ion Drain", 0, rm::rm_stage_ionFall, -1, 0, {4}, {5, 11, 12, 7, 60, 61}},
        {"a load", 0, rm::rm_saveslot, -1, 0, {4, 5, 7, 60, 61}, {11, 12, 8}},
        {"hard mode 1", 0, rm::rm_saveslot, -1, 1, {8, 4, 5}, {7, 60, 61}},
        {"Ion Drain visited", 0, rm::rm_saveslot, 67, 0, {4, 5}, {7, 60, 61}},
    };
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a);
        for (int32_t n : a.kept) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_NE(Placed(n), nullptr) << "code " << n << " stays";
        }
        for (int32_t n : a.removed) {
            EXPECT_TRUE(RoomCode_Record(n)) << "code " << n << " is placed";
            EXPECT_EQ(Placed(n), nullptr) << "code " << n << " goes";
        }
        if (a.visited >= 0) Mark("stage_visited", a.visited, 0);
    }
}

TEST_F(CloneLabsRoomCodeTest, DuringTheIntroTheTerminalIsTheQuestTargetAndOtherwiseNot) {
    EnterAs({"after the intro", 0, rm::rm_saveslot, -1, 0, {}, {}});
    ASSERT_NE(Placed(15), nullptr);
    EXPECT_NE(GlobalValue("questa").real(), Get(Placed(15), "id"));
    EnterAs({"a new game", 1, rm::rm_stage_ionIntro, -1, 0, {}, {}});
    ZMObjectBase* terminal = Placed(15);
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(GlobalValue("questa").real(), Get(terminal, "id"));
    EXPECT_EQ(Number(terminal, "showTut"), 1);
    EXPECT_EQ(Number(terminal, "blockHint"), 1);
    EXPECT_EQ(Number(terminal, "unlockid"), 1);
}

TEST_F(CloneLabsRoomCodeTest, TheQuestTriggerGoesOnceQuestOneIsListed) {
    EnterAs({"quest 1 not listed", 0, rm::rm_saveslot, -1, 0, {}, {}});
    ASSERT_NE(Placed(35), nullptr);
    EXPECT_EQ(Number(Placed(35), "trigid"), 333);
    EXPECT_EQ(Number(Placed(35), "questTrigger"), 1);
    Mark("iQuest", 3, 1);
    EnterAs({"quest 1 listed", 0, rm::rm_saveslot, -1, 0, {}, {}});
    EXPECT_TRUE(RoomCode_Record(35));
    EXPECT_EQ(Placed(35), nullptr);
}

TEST_F(CloneLabsRoomCodeTest, TheCodesGiveTheirSettings) {
    CallSpy spy({"scr_light_create_ext"});
    EnterAs({"a load", 0, rm::rm_saveslot, -1, 0, {}, {}});
    EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.3);
    const struct {
        int32_t n;
        int32_t room;
    } exits[] = {{3, rm::rm_stage_ionFall}, {9, rm::rm_stage_ionShortcut}, {10, rm::rm_stage_ionJump}};
    for (const auto& e : exits) {
        ASSERT_NE(Placed(e.n), nullptr) << e.n;
        EXPECT_EQ(Number(Placed(e.n), "destination"), e.room) << e.n;
    }
    ZMObjectBase* pane = Placed(23);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Get(pane, "image_blend"), 16776960);
    EXPECT_NEAR(Get(pane, "image_alpha"), 0.36, 1e-6);
    // The radius is there before the create event, which sizes the light by it (radius / 80;
    // without a light controller the light hands over to a sprite light at its place).
    for (int32_t n : {24, 25}) {
        const RoomPlacedInstance* light = RoomCode_Record(n);
        ASSERT_NE(light, nullptr) << n;
        int made = 0;
        for (const CallSpy::Args& a : spy.Calls("scr_light_create_ext")) {
            if (a.at(1).real() != light->x || a.at(2).real() != light->y) continue;
            EXPECT_DOUBLE_EQ(a.at(3).real(), 0.8) << n;
            ++made;
        }
        EXPECT_EQ(made, 1) << n;
    }
    ZMObjectBase* rad = Placed(22);
    ASSERT_NE(rad, nullptr);
    EXPECT_EQ(Number(rad, "points"), 1);
    const CValue cpo = InstanceValue(rad, "cpo");
    ASSERT_TRUE(cpo.isArray());
    ASSERT_EQ(cpo.length(), 2);
    const CValue first = cpo[0], second = cpo[1];
    EXPECT_EQ(first[0].real(), Get(rad, "xstart") + 80);
    EXPECT_EQ(first[1].real(), Get(rad, "ystart"));
    EXPECT_EQ(second[0].real(), Get(rad, "xstart"));
    EXPECT_EQ(second[1].real(), Get(rad, "ystart"));
    ASSERT_NE(Placed(21), nullptr);
    EXPECT_EQ(InstanceValue(Placed(21), "showMsg"), CValue("Shortcut Unlocked!"));
    EXPECT_EQ(Number(Placed(21), "spawn"), 5);
    EXPECT_EQ(Number(Placed(56), "ammotype"), -4);
    for (int32_t n : {0, 1, 18, 19}) EXPECT_TRUE(RoomCode_Record(n)) << n;
    for (int32_t n = 44; n <= 55; ++n) {
        ASSERT_NE(Placed(n), nullptr) << n;
        EXPECT_EQ(Number(Placed(n), "unlockid"), 1) << n;
    }
}

}  // namespace
