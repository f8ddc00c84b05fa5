// The Castle Base room code on the real room: exactly one arrival kept by the
// room the player comes from, the light and weather on every start, the
// hard-mode extras, the castle ladder's pieces taking their sprite before their
// create event, the snow-capped blocks drawn snowy, each loot id on one
// instance, the drawn chests, and the settings the codes give.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "tests/game/call_spy.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Loads the real room under chosen globals and checks which placed instances remain and what their
// variables hold. EnterAs writes the globals and then enters the room, so anything a test wants
// the start to see has to be in place before that call. Afterwards CastlePlaced turns a code
// number into the live instance, or null where there is none, and the tests compare that with
// tables keyed by code number. A spy on the item draw has to be set up before the entry too, since
// the draws are made while the room starts.
ZMObjectBase* CastlePlaced(int32_t n) { return RoomCode_Instance(n); }

class CastleBaseRoomCodeTest : public UtilityTest {
protected:
    // Both globals are written on each call, so a hard-mode level used by an earlier entry can't
    // carry over into one that leaves the argument out.
    void EnterAs(int32_t from, double hardmode = 0) {
        SetGlobal("stage_prev", from);
        SetGlobal("hardmode", hardmode);
        Enter(rm::rm_stage_castle);
    }
};

TEST_F(CastleBaseRoomCodeTest, ExactlyOneArrivalStaysByTheRoomLeft) {
    const struct {
        const char* what;
        int32_t from;
        int32_t kept;
    } arrivals[] = {
        {"from Ice Water", rm::rm_stage_ionIcewater, 70},
        {"from Snow Tower", rm::rm_stage_ionCastle, 57},
        {"from Frozen Cape", rm::rm_stage_ice, 0},
        {"a load", rm::rm_saveslot, 0},
    };
    for (const auto& a : arrivals) {
        SCOPED_TRACE(a.what);
        EnterAs(a.from);
        for (int32_t n : {0, 57, 70}) {
            // Proves that the number belongs to a placement of the room. Without it a mistyped
            // number would give null below and pass for an arrival that was rightly removed.
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // The comparison checks presence and absence at once: coming from Ice Water, kept is
            // 70, so 70 must be live while 0 and 57 must be null.
            EXPECT_EQ(CastlePlaced(n) != nullptr, n == a.kept) << "code " << n;
        }
        // Counts over the whole room, so a further arrival outside the three listed numbers would
        // be noticed as well.
        EXPECT_EQ(InstanceCount(obj::o_player_creator), 1);
    }
}

TEST_F(CastleBaseRoomCodeTest, EveryStartSetsHalfLightNoRainAndSnow) {
    for (int32_t from : {rm::rm_stage_ice, rm::rm_stage_ionCastle}) {
        // The three values differ from the expected ones and are set again on each pass, because
        // the entry before has already left 0.5, 0 and 96 behind and a start that did nothing
        // would otherwise pass.
        SetGlobal("darkness", 0.9);
        SetGlobal("rain", 80);
        SetGlobal("snow", 0);
        EnterAs(from);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0.5);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("snow").real(), 96);
    }
}

TEST_F(CastleBaseRoomCodeTest, TheExtrasAreThereFromHardModeOneUp) {
    for (double hardmode : {0.0, 1.0, 2.0}) {
        EnterAs(rm::rm_stage_ice, hardmode);
        for (int32_t n : {58, 143}) {
            ASSERT_TRUE(RoomCode_Placed(n)) << n;
            // Level 0 expects null and levels 1 and 2 both expect an instance, which tells "from
            // level 1 up" apart from "at level 1".
            EXPECT_EQ(CastlePlaced(n) != nullptr, hardmode >= 1) << "code " << n << " hardmode " << hardmode;
        }
    }
}

TEST_F(CastleBaseRoomCodeTest, TheCastleLaddersPiecesTakeTheirSpriteBeforeTheirCreateEvent) {
    EnterAs(rm::rm_stage_ice);
    for (int32_t n : {37, 50, 59, 106}) {
        SCOPED_TRACE(testing::Message() << "code " << n);
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        ASSERT_NE(placed, nullptr);
        CCode* pre = Code_GetByIndex(placed->preCreateCode);
        ASSERT_NE(pre, nullptr);
        EXPECT_EQ(std::string(pre->m_name), "tsk_RoomCC_rm_stage_castle_" + std::to_string(n) + "_PreCreate");
        // A negative index stands for no creation code, so the lookup is made for indices from 0
        // up.
        const CCode* create = placed->creationCode >= 0 ? Code_GetByIndex(placed->creationCode) : nullptr;
        // The message may read the name of the creation code because it is built on failure, and
        // the condition can fail just when both the pointer and its name are non-null.
        EXPECT_TRUE(create == nullptr || create->m_name == nullptr ||
                    std::string(create->m_name).find("tsk_RoomCC_") == std::string::npos)
            << "no creation part: " << create->m_name;
        ZMObjectBase* piece = CastlePlaced(n);
        ASSERT_NE(piece, nullptr);
        // The piece already has a sprite from the room start. Giving it another one and running
        // the pre-create code by hand shows that this code itself sets spr_262.
        Set(piece, "sprite_index", spr::spr_block);
        CValue result;
        ASSERT_TRUE(Code_Execute(piece, piece, pre, result.raw()));
        EXPECT_EQ(Get(piece, "sprite_index"), spr::spr_262);
    }
}

TEST_F(CastleBaseRoomCodeTest, TheSnowCapIsDrawnSnowy) {
    EnterAs(rm::rm_stage_ice);
    Run(2);
    int snowy = 0;
    // Walks the code numbers 0 to 148 and skips those without a live instance, such as the
    // arrivals that were removed or the hard-mode extras at level 0.
    for (int32_t n = 0; n <= 148; ++n) {
        ZMObjectBase* it = CastlePlaced(n);
        if (it == nullptr || Get(it, "object_index") != obj::o_blockcastle16) continue;
        EXPECT_EQ(Get(it, "sprite_index"), spr::spr_181) << "code " << n;
        ++snowy;
    }
    // Guards the loop above, which would pass without checking anything if no block of this object
    // were found.
    EXPECT_EQ(snowy, 61);
}

TEST_F(CastleBaseRoomCodeTest, EachLootIdGoesToOneInstanceAndThreeChestsDraw) {
    // Has to exist before the room is entered, or the draws made during the start would go
    // uncounted.
    CallSpy spy({"scr_inv_get_drop_random"});
    EnterAs(rm::rm_stage_ice);
    std::map<double, int32_t> owner;
    for (int32_t n = 0; n <= 148; ++n) {
        ZMObjectBase* it = CastlePlaced(n);
        if (it == nullptr || Get(it, "object_index") != obj::o_stage_loot) continue;
        // Looked up before the assignment below, which would silently replace the first owner of a
        // repeated id and leave just the last one in the map.
        EXPECT_EQ(owner.count(Number(it, "lid")), 0u) << "loot id " << Number(it, "lid") << " twice";
        owner[Number(it, "lid")] = n;
    }
    // Maps loot id to code number, so {5, 118} says that id 5 sits on code 118. Comparing whole
    // maps also fails on a missing or an additional id, which separate lookups could overlook.
    const std::map<double, int32_t> expected = {{1, 11},   {2, 10},   {3, 12},   {4, 60},   {5, 118},
                                                {6, 83},   {7, 127},  {8, 125},  {9, 133},  {10, 136},
                                                {11, 144}, {12, 137}, {13, 145}, {14, 146}, {15, 148}};
    EXPECT_EQ(owner, expected);
    for (int32_t n : {133, 136, 137}) {
        EXPECT_EQ(spy.CountBy("scr_inv_get_drop_random", CastlePlaced(n)), 1u) << n;
        // The spy is given no fixed answer here, so the item is checked as a positive number
        // rather than as a particular one.
        EXPECT_GT(Number(CastlePlaced(n), "myid"), 0) << n;
    }
}

TEST_F(CastleBaseRoomCodeTest, TheCodesGiveTheirSettings) {
    EnterAs(rm::rm_stage_ice);
    // One row holds one variable, so a code with two settings takes two rows: code 16 has unlockid
    // 2 and spawn 1. The entry uses hard mode 0, so codes 58 and 143 can't be listed; they would
    // be null and stop the test.
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {1, "drawfx", 1},       {2, "tid", 2},          {14, "destination", rm::rm_stage_ice},
        {15, "destination", rm::rm_stage_ionCastle},    {69, "destination", rm::rm_stage_ionIcewater},
        {16, "unlockid", 2},    {16, "spawn", 1},       {17, "bottom", 2},      {18, "bottom", 3},
        {25, "destroyable", 1}, {33, "bottom", 2},      {56, "bottom", 3},      {38, "destroyable", 1},
        {104, "destroyable", 1}, {9, "ladderkill", 1},  {13, "ladderkill", 1},  {44, "unlockid", 3},
        {61, "unlockid", 3},    {116, "unlockid", 3},   {45, "unlockid", 4},    {62, "unlockid", 4},
        {67, "unlockid", 5},    {68, "unlockid", 5},    {79, "spawn", 2},       {79, "unlockid", 6},
        {81, "unlockid", 7},    {82, "unlockid", 7},    {113, "spawn", 3},      {113, "unlockid", 8},
        {119, "myid", 1},       {120, "myid", 3},       {121, "myid", 4},       {122, "myid", 2},
        {126, "unlockid", 1},   {126, "spawn", 1},      {71, "tarx", 1240},     {71, "tary", 120},
        {80, "tarx", 100},      {80, "tary", 300},      {123, "tarx", 1140},    {123, "tary", 226},
        {124, "tarx", 80},      {124, "tary", 512},     {118, "myid", 24},      {139, "trigid", 66},
        {140, "trigid", 67},    {141, "trigid", 68},    {148, "sBig", 1},       {148, "iKarma", 6},
    };
    for (const auto& s : settings) {
        ZMObjectBase* it = CastlePlaced(s.n);
        ASSERT_NE(it, nullptr) << s.n;
        EXPECT_EQ(Number(it, s.variable), s.value) << "code " << s.n << " " << s.variable;
    }
    for (int32_t n : {119, 120, 121, 122}) EXPECT_EQ(Number(CastlePlaced(n), "unlockid"), 8) << n;
    // The expected text is fetched through the same script on the same instance, so a change to
    // the wording of text 98 doesn't break the test.
    EXPECT_EQ(std::string(InstanceValue(CastlePlaced(142), "noteText").text()),
              std::string(Call(CastlePlaced(142), "scr_text", {98}).text()));
}

}  // namespace
