// The NPC identity tables (face, speaker, detail text and quest of each talking
// character's object) and the script file that binds the framework's names.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/story/npc_fixture.h"

namespace {

using NpcIdentityTest = NpcTest;

TEST_F(NpcIdentityTest, EveryCharacterHasItsFaceSpeakerDetailAndQuest) {
    // The speaker is the number that ends up in a character's charId, for example 11 for
    // objNpcTron. A 0 is not proof of an unknown object: o_player_drone has speaker 0 as well as a
    // face and a detail text of its own.
    struct Row {
        int32_t object;
        int32_t face;
        double speaker;
        const char* detail;
        double quest;
    };
    const Row rows[] = {
        {obj::o_player_drone, spr::spr_1026, 0, "DRONE#CONTROLLED#BY DUV", 0},
        {obj::o_enemy_rotaboss, spr::spr_1035, 2, "MECHANIC#GUARDIAN", 0},
        {obj::o_stage_npc2, spr::spr_1037, 4, "CLONE MK-V#SUSPICIOUS", 0},
        {obj::objNpcDrone, spr::spr_1028, 5, "DRONE MK-V#PROTOTYPE", 0},
        {obj::objNpcSpeck, spr::spr_1028, 5, "DRONE MK-I#DAMAGED", 0},
        {obj::objNpcDude, spr::spr_1028, 5, "DRONE MK-III#MALFUNCTIONING", 0},
        {obj::obj_301, spr::spr_1033, 7, "CLONE MK-IV#DAMAGED", 0},
        {obj::o_stage_npcAlien, spr::spr_1419, 9, "ORGANIC#LIFEFORM", 0},
        {obj::objNpcDev, spr::spr_1381, 10, "ANOMALY#UNKNOWN", 16},
        {obj::objNpcTron, spr::spr_1207, 11, "TOWER#GUARDIAN", 0},
        {obj::o_stage_npc, spr::spr_1027, 12, "DRONE MK-II#MALFUNCTION", 0},
        {obj::objNpcShiz, spr::spr_1359, 13, "SERVANT#SUSPICIOUS", 13},
        {obj::objNpcTaro, spr::spr_1127, 14, "BYRONIAN#FEMALE", 0},
        {obj::objNpcWicca, spr::spr_829, 15, "HOLOGRAM#AMM", 0},
        {obj::objNpcMax, spr::spr_1215, 16, "M4X AI#PROTOTYPE", 14},
        {obj::objNpcNeuro, spr::spr_1032, 17, "NEURO#ORGANIC", 0},
        {obj::objNpcTrip, spr::spr_1028, 18, "TR1P#ANOMALY", 0},
        // Characters outside the table get the defaults.
        {obj::objNpcTripIce, spr::spr_1029, 0, "", 0},
        {obj::objNpcCrafter, spr::spr_1029, 0, "", 0},
        {999, spr::spr_1029, 0, "", 0},
    };
    // scrNpcGetFace answers two questions. Only a second argument of exactly 0 asks for the face
    // sprite; 1, 2 or no argument at all gives the speaker. A caller that leaves the argument out
    // therefore never gets a sprite.
    for (const Row& r : rows) {
        EXPECT_EQ(CallScript("scrNpcGetFace", {r.object, 0}).real(), r.face) << r.object;
        EXPECT_EQ(CallScript("scrNpcGetFace", {r.object, 1}).real(), r.speaker) << r.object;
        EXPECT_EQ(CallScript("scrNpcGetFace", {r.object}).real(), r.speaker) << r.object << ", no second argument";
        EXPECT_EQ(CallScript("scrNpcGetFace", {r.object, 2}).real(), r.speaker) << r.object;
        EXPECT_EQ(std::string(CallScript("scrNpcGetDetail", {r.object}).text()), r.detail) << r.object;
        EXPECT_EQ(CallScript("scrNpcGetQuest", {r.object}).real(), r.quest) << r.object;
    }
}

// The literals are object indexes: 115 must be objNpcTrip, the one row with speaker 18, and 55
// must be objNpcMax, the one with quest 14. Renumbering the objects breaks this test even if the
// tables are right.
TEST_F(NpcIdentityTest, ObjectsCompareByTheScriptEqualityAndOddValuesGetTheDefaults) {
    // The difference of 0.000001 is inside the tolerance and finds the row. The next value is off
    // by 0.001 and falls through to the default speaker 0.
    EXPECT_EQ(CallScript("scrNpcGetFace", {115.000001, 1}).real(), 18) << "within 0.00001";
    EXPECT_EQ(CallScript("scrNpcGetFace", {115.001, 1}).real(), 0);
    EXPECT_EQ(CallScript("scrNpcGetQuest", {55.000001}).real(), 14);
    // A negative index, zero and a default-constructed value must all pass through the lookups
    // without an error and end at the defaults.
    for (const CValue& odd : {CValue(-1), CValue(0), CValue()}) {
        EXPECT_EQ(CallScript("scrNpcGetFace", {odd, 0}).real(), spr::spr_1029);
        EXPECT_EQ(CallScript("scrNpcGetQuest", {odd}).real(), 0);
        EXPECT_EQ(std::string(CallScript("scrNpcGetDetail", {odd}).text()), "");
    }
}

// Scripts reach these functions through global variables, so finding the function by name is only
// half of it. The global must also hold a method.
TEST_F(NpcIdentityTest, TheScriptFileBindsTheSevenFrameworkNames) {
    for (const char* name : {"scrNpcInit", "scrNpcAlarm", "scrNpcGetFace", "scrNpcGetDetail", "scrNpcGetQuest",
                             "scrNpcDrawEnd", "scrNpcDraw"}) {
        int32_t index = -1;
        // Stops here on failure, because the index is what the bound method is compared with.
        ASSERT_TRUE(Function_FindByName(name, &index)) << name;
        const CValue bound = GlobalValue(name);
        ASSERT_TRUE(CallBuiltin("is_method", {bound}).truth()) << name;
        // Comparing the indexes catches a global that holds a method of the wrong function, which
        // the is_method check would let through.
        EXPECT_EQ(CallBuiltin("method_get_index", {bound}).real(), index) << name;
    }
}

}  // namespace
