// The room code of the arena, test and unlisted stage rooms on the real rooms:
// Arena Mode's undimmed hall, the skill it switches on for good and its one-way
// platforms; TEST AREA's exit, notes (one drawn anew on every entry), walkers
// and teleporter; the audio test room starting silent; Skyfall's two tribbles;
// the backup basin's exits, link and lifted liquid.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "tests/game/music_fixture.h"
#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

// Enters each of these rooms for real and checks the globals and instance variables its room code
// leaves behind. Most tests go through UnlistedPlaced, which finds a live instance by code number,
// and either hand a list to ExpectSettings or compare a waypoint with PlacedXPlus. Code numbers
// belong to the room entered last, so a lookup has to follow the Enter it is meant for. The audio
// test has a fixture of its own and compares the number of playing sounds before and after a room
// change.
ZMObjectBase* UnlistedPlaced(int32_t n) { return RoomCode_Instance(n); }


// Named, unlike the tables inside the tests, because ExpectSettings takes a list of it. The value
// is a double for plain numbers and room ids alike.
struct UnlistedSetting {
    int32_t n;
    const char* variable;
    double value;
};

class UnlistedRoomsRoomCodeTest : public UtilityTest {
protected:
    // Reads the global anew on each call, so it shows the skill as it is after the latest room
    // change.
    static double UnlistedSkill(int32_t k) {
        const CValue skill = GlobalValue("skill");
        return skill[k].real();
    }
    // A missing instance ends only this helper: the settings after it go unchecked, but the
    // calling test runs on. Callers therefore assert again before they use an instance themselves.
    void ExpectSettings(std::initializer_list<UnlistedSetting> settings) {
        for (const auto& s : settings) {
            ASSERT_NE(UnlistedPlaced(s.n), nullptr) << "code " << s.n;
            EXPECT_EQ(Number(UnlistedPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
    }
    // The placed x of code n plus `offset`.
    double PlacedXPlus(int32_t n, double offset) {
        // Works from the room's record, not the live instance, so a walker that has already moved
        // doesn't shift the expected value. A code without a record gives -1e9, which makes the
        // comparison fail instead of reading through null.
        const RoomPlacedInstance* placed = RoomCode_Record(n);
        return placed != nullptr ? placed->x + offset : -1e9;
    }
};

TEST_F(UnlistedRoomsRoomCodeTest, TheRoomCodesSetTheirGlobals) {
    const struct {
        const char* what;
        int32_t room;
        double darkness;
        double rain;  // -1: left as it was
    } rooms[] = {
        {"Arena Mode", rm::rm_stage_blanco, 0, -1},
        {"TEST AREA", rm::rm_stage_test, 0, -1},
        {"Skyfall", rm::rm_stage_ionIntro, 0.3, -1},
        {"the backup basin", rm::rm_stage_ionBackup, 0.3, 0},
    };
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.what);
        // Neither 0.7 nor 5 is an expected result of a room that writes the global. Rain therefore
        // tells the two cases apart: still 5 where the row says -1, and 0 in the backup basin.
        SetGlobal("darkness", 0.7);
        SetGlobal("rain", 5);
        Enter(r.room);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), r.darkness);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), r.rain < 0 ? 5 : r.rain);
    }
}

TEST_F(UnlistedRoomsRoomCodeTest, ArenaModeSwitchesSkill67OnForGoodAndPlacesPlatforms) {
    // Cleared and written back before the entry, so the 1 found afterwards must come from the
    // arena and not from the starting state.
    CValue skill = GlobalValue("skill");
    skill[67] = 0;
    SetGlobal("skill", skill);
    Enter(rm::rm_stage_blanco);
    EXPECT_EQ(UnlistedSkill(67), 1);
    for (int32_t n = 0; n <= 10; ++n) {
        ASSERT_NE(UnlistedPlaced(n), nullptr) << n;
        EXPECT_EQ(Number(UnlistedPlaced(n), "platform"), 1) << "code " << n;
    }
    EXPECT_GE(CallBuiltin("instance_number", {obj::obj_192}).real(), 3) << "the arena has enemies";
    Enter(rm::rm_stage_test);
    EXPECT_EQ(UnlistedSkill(67), 1) << "still on after leaving the arena";
}

TEST_F(UnlistedRoomsRoomCodeTest, TestAreaGivesItsExitNotesWalkersAndTeleporter) {
    Enter(rm::rm_stage_test);
    ExpectSettings({{0, "destination", rm::rm_stage_casual}, {7, "tarx", 800}, {7, "tary", 140}});
    const struct {
        int32_t n;
        int32_t text;
    } notes[] = {{1, 97}, {2, 95}, {3, 96}};
    for (const auto& note : notes) {
        ASSERT_NE(UnlistedPlaced(note.n), nullptr) << note.n;
        EXPECT_EQ(InstanceValue(UnlistedPlaced(note.n), "noteText"), CallScript("scr_text", {note.text}))
            << "code " << note.n;
    }
    for (int32_t n : {5, 6}) {
        ASSERT_NE(UnlistedPlaced(n), nullptr) << n;
        // The waypoint lies 24 to the right of the placed spot: a walker placed at x 100 would
        // have waypoint_tx 124.
        EXPECT_EQ(Number(UnlistedPlaced(n), "waypoint_tx"), PlacedXPlus(n, 24)) << "code " << n;
    }
}

// Code 4's text is one of texts 0 to 97, drawn whenever the room is built:
// entries give more than one.
TEST_F(UnlistedRoomsRoomCodeTest, TestAreaDrawsTheFourthNoteAnewOnEveryEntry) {
    std::set<std::string> allowed;
    // Built through scr_text, so the set is in the language now in use. Texts that read the same
    // fall together, which does no harm to a membership check.
    for (int32_t id = 0; id <= 97; ++id) allowed.insert(CallScript("scr_text", {id}).text());
    std::set<std::string> seen;
    for (int entry = 0; entry < 6; ++entry) {
        Enter(rm::rm_stage_test);
        ASSERT_NE(UnlistedPlaced(4), nullptr);
        const std::string text = InstanceValue(UnlistedPlaced(4), "noteText").text();
        EXPECT_TRUE(allowed.count(text)) << "'" << text << "' is not one of texts 0-97";
        seen.insert(text);
    }
    // Draws may repeat, so six entries are asked for two different texts, not six. A note drawn
    // once and then kept would leave the set at one.
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(UnlistedRoomsRoomCodeTest, SkyfallSteersTheFirstTribble) {
    Enter(rm::rm_stage_ionIntro);
    ExpectSettings({{0, "iPlay", 1}, {1, "iPlay", 0}});
}

TEST_F(UnlistedRoomsRoomCodeTest, TheBackupBasinLinksItsLeverToTheLiftedLiquid) {
    Enter(rm::rm_stage_ionBackup);
    // Codes 2 and 4 carry the same unlockid, which links them. Both exits lead to the same room,
    // so the destination can't tell codes 0 and 1 apart.
    ExpectSettings({{0, "destination", rm::rm_stage_ionFall},
                    {1, "destination", rm::rm_stage_ionFall},
                    {2, "unlockid", 1},
                    {4, "unlockid", 1},
                    {4, "unlockup", -288}});
    ASSERT_NE(UnlistedPlaced(3), nullptr);
    EXPECT_EQ(Number(UnlistedPlaced(3), "waypoint_tx"), PlacedXPlus(3, 192));
}

class UnlistedRoomsAudioTest : public MusicTest {};

TEST_F(UnlistedRoomsAudioTest, TheAudioTestRoomStartsSilent) {
    EnterQuiet(rm::rm_stage_test);
    // The sound loops, so it can't run out by itself before the next room. The assertion after it
    // proves that something was playing; without that, the final 0 would also pass if no sound had
    // ever started.
    CallBuiltin("audio_play_sound", {snd::snd_24, 10, true});
    ASSERT_GT(PlayingCount(), 0);
    EnterQuiet(rm::rm_audiotest);
    EXPECT_EQ(PlayingCount(), 0);
}

}  // namespace
