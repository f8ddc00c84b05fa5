// The Terraformer room code on the real room: the settings the codes give
// (the exit, the held crates, links, the one-way laser, platforms, the two big
// chests, the note), the same whatever the game's state, and the boss kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/game/room_code_fixture.h"
#include "tests/game/utility_fixture.h"

namespace {

ZMObjectBase* TerraformerPlaced(int32_t n) { return RoomCode_Instance(n); }

class TerraformerRoomCodeTest : public UtilityTest {};

TEST_F(TerraformerRoomCodeTest, TheCodesGiveTheSameSettingsWhateverTheState) {
    const struct {
        const char* what;
        int32_t from;
        double hardmode;
        double keys;
    } states[] = {
        {"from the Gaea Portal", rm::rm_stage_ionDark, 0, 0},
        {"a load in hard mode with cores", rm::rm_saveslot, 2, 3},
    };
    const struct {
        int32_t n;
        const char* variable;
        double value;
    } settings[] = {
        {0, "destination", rm::rm_stage_ionDark}, {1, "bottom", 1}, {4, "bottom", 1}, {5, "unlockid", 2},
        {6, "platform", 1},  {11, "platform", 1},  {12, "playerpass", 1}, {12, "playerpassLeft", 1},
        {12, "unlockid", 1}, {12, "noCam", 1},     {13, "lid", 1},        {13, "sBig", 1},
        {14, "unlockid", 3}, {14, "noCam", 1},     {15, "lid", 2},        {15, "sBig", 1},
    };
    for (const auto& st : states) {
        SCOPED_TRACE(st.what);
        SetGlobal("stage_prev", st.from);
        SetGlobal("hardmode", st.hardmode);
        SetGlobal("player_key", st.keys);
        Enter(rm::rm_stage_ionBot);
        EXPECT_DOUBLE_EQ(GlobalValue("darkness").real(), 0);
        EXPECT_DOUBLE_EQ(GlobalValue("rain").real(), 0);
        for (int32_t n = 0; n <= 16; ++n) EXPECT_NE(TerraformerPlaced(n), nullptr) << "code " << n << " stays";
        for (const auto& s : settings) {
            ASSERT_NE(TerraformerPlaced(s.n), nullptr) << s.n;
            EXPECT_EQ(Number(TerraformerPlaced(s.n), s.variable), s.value) << "code " << s.n << " " << s.variable;
        }
        EXPECT_EQ(InstanceValue(TerraformerPlaced(16), "noteText"), CallScript("scr_text", {473}));
        EXPECT_EQ(Live(obj::objBossBot), 1);
    }
}

}  // namespace
