// The talking characters' objects: what each Create event sets after the
// framework's defaults, the room variants of D3V and M4RV, and TR1P met again,
// which exists only once its repair flag is set.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/npc_fixture.h"

namespace {

using NpcObjectsTest = NpcTest;

// Each row names only the values worth pinning for that character, so a variable left out of a row
// is not checked for it. Zeros are listed on purpose, such as dialogFirst 0 for objNpcDude, which
// has no opening line.
TEST_F(NpcObjectsTest, EachCharacterSetsItsOwnParametersOverTheDefaults) {
    using Values = std::vector<std::pair<const char*, double>>;
    struct Case {
        int32_t object;
        Values values;
    };
    const Case cases[] = {
        {obj::objNpcNeuro, {{"dialogFirst", 485}, {"dialogSecond", 485}, {"dialogEnd", 485}, {"hAdd", -32},
                            {"charId", 17}, {"questId", 0}}},
        {obj::objNpcTron, {{"dialogFirst", 342}, {"dialogSecond", 343}, {"dialogEnd", 0}, {"charId", 11}}},
        {obj::objNpcMax, {{"dialogFirst", 416}, {"dialogSecond", 343}, {"setQuest", 14}, {"hAdd", 0},
                          {"charId", 16}, {"questId", 14}}},
        {obj::objNpcDev, {{"dialogFirst", 336}, {"dialogSecond", 337}, {"dialogEnd", 338},
                          {"playFx", snd::snd_165}, {"questId", 16}, {"charId", 10}}},
        {obj::objNpcDude, {{"lookAt", 1}, {"iExtraSprite", spr::spr_550}, {"dialogFirst", 0}, {"charId", 5}}},
        {obj::objNpcTrip, {{"playFx", snd::snd_170}, {"dialogFirst", 397}, {"dialogSecond", 400},
                           {"dialogEnd", 497}, {"canRepair", 0}, {"unlockid", 7}, {"questKarma", 2},
                           {"charId", 18}}},
        {obj::objNpcSpeck, {{"playFx", snd::snd_170}, {"hAdd", 4}, {"dialogFirst", 377}, {"lookAt", 1},
                            {"charId", 5}}},
        {obj::objNpcTaro, {{"dialogFirst", 430}, {"dialogSecond", 432}, {"hAdd", 32}, {"charId", 14}}},
        {obj::objNpcDrone, {{"dialogFirst", 342}, {"dialogSecond", 343}, {"charId", 5}}},
        {obj::objNpcWicca, {{"hasMenu", 1}, {"hAdd", 32}, {"charId", 15}}},
        {obj::objNpcShiz, {{"charId", 13}, {"dialogFirst", 372}, {"dialogSecond", 472}, {"dialogEnd", 472},
                           {"rewardItem", 65}, {"rewardRarity", 4}, {"hAdd", -40}, {"unlockid", 7},
                           {"questId", 13}}},
        {obj::objNpcCrafter, {{"playFx", snd::snd_171}, {"hAdd", -8}, {"hasMenu", 1}, {"charId", 0}}},
    };
    for (const Case& c : cases) {
        ZMObjectBase* npc = Make(c.object, m_px + 300, m_py);
        ASSERT_NE(npc, nullptr) << c.object;
        for (const auto& [name, value] : c.values) EXPECT_EQ(Value(npc, name), value) << c.object << " " << name;
        // No row lists iRepairMax, so finding 200 shows that the framework's own initialisation
        // ran for this object too.
        EXPECT_EQ(Value(npc, "iRepairMax"), 200) << c.object << ": the framework's defaults first";
        // A sprite index of -1 means an instance without a sprite.
        EXPECT_NE(Get(npc, b_sprite_index), -1) << c.object << " has a body";
    }
    // The characters are not removed in the loop, so all of them share the stage for these two
    // frames, and an error in any one's step or draw code shows up here.
    Run(2);
    EXPECT_EQ(Errors(), "");
}

TEST_F(NpcObjectsTest, TheDudesOverlayFrameIsRandomFromZeroToEight) {
    // A fixed seed makes the 90 draws repeatable. With nine equally likely frames each is expected
    // about ten times, so a frame that never turns up points to a wrong range and not to bad luck.
    CallBuiltin("random_set_seed", {75});
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 90; ++i) {
        ZMObjectBase* dude = Make(obj::objNpcDude, m_px + 300, m_py);
        const double image = Value(dude, "iExtra");
        // The check must stop the test, because the value is used next as an index into the nine
        // counters.
        ASSERT_TRUE(image >= 0 && image <= 8) << image;
        ++seen[int(image)];
        Destroy(dude);
    }
    for (int image = 0; image <= 8; ++image) EXPECT_GT(seen[image], 0) << image;
}

// The room is entered before the character is made, since the Create event is where the variant is
// chosen.
TEST_F(NpcObjectsTest, InTheBetaverseDevOnlyThanksAndArmsNoQuest) {
    EnterStage(rm::rm_stage_ionVr);
    ZMObjectBase* dev = Npc(obj::objNpcDev, 20);
    // With the same line in all three places, the character says it whatever its unlock and reward
    // flags are.
    for (const char* name : {"dialogFirst", "dialogSecond", "dialogEnd"}) EXPECT_EQ(Value(dev, name), 481) << name;
    EXPECT_EQ(Value(dev, "questId"), 0);
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(481), 10}}));
    // An alarm that is not running reads 0 or less, so the check covers both. Its quest would
    // otherwise be 16, as the framework test shows.
    EXPECT_FALSE(Get(dev, b_alarm) > 0);
}

TEST_F(NpcObjectsTest, InNeonCityTheTransmissionUnitIsSilentAndShowsNoButton) {
    EnterStage(rm::rm_stage_ionCity);
    // At 20 pixels the drone is well inside the range where a prompt could show, so the silence
    // comes from its lines being 0.
    ZMObjectBase* drone = Npc(obj::objNpcDrone, 20);
    for (const char* name : {"dialogFirst", "dialogSecond", "dialogEnd"}) EXPECT_EQ(Value(drone, name), 0) << name;
    Press();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", drone), 0u);
    // Elsewhere it speaks.
    EnterStage(rm::rm_stage_cave);
    // A new drone is made for the new room, because the one from the city keeps the values its own
    // Create event gave it.
    drone = Npc(obj::objNpcDrone, 20);
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(342), 5}}));
}

TEST_F(NpcObjectsTest, NeonCityPlacesTheDroneThatWelcomesStrangers) {
    EnterStage(rm::rm_stage_ionCity);
    // This one comes from the room's own layout and is not made by the test, so the placement is
    // checked along with the character.
    ZMObjectBase* speck = FirstInstance(obj::objNpcSpeck);
    ASSERT_NE(speck, nullptr);
    Run(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", speck), 0u) << "the player is far";
    // The player walks up to it.
    Set(m_player, b_x, Get(speck, b_x) - 20);
    // The prompt runs once in every frame while the player is near, hence two calls for two
    // frames.
    Run(2);
    EXPECT_EQ(m_spy->CountBy("scrDialogButton", speck), 2u);
    m_spy->Clear();
    Press();
    EXPECT_EQ(Lines(), (std::vector<Line>{{Text(377), 5}}));
    // The line check above compares Text(377) with itself if the texts shift, so the opening 34
    // characters are spelled out to tie the number to its words.
    EXPECT_EQ(Text(377).substr(0, 34), "Welcome to the Neon City Stranger!");
}

// The flag is read when the object comes to life: without it the instance is gone again within two
// frames, with it the instance stays.
TEST_F(NpcObjectsTest, TripMetAgainExistsOnlyOnceItsRepairFlagIsSet) {
    SetFlag("stage_unlock", 66, 7, 0);
    // Counted beforehand so that only the change matters, whatever the stage already contains.
    const int32_t before = InstanceCount(obj::objNpcTripIce);
    // The returned pointer is not kept, as the instance is not expected to survive.
    Make(obj::objNpcTripIce, m_px + 100, m_py);
    Run(2);
    EXPECT_EQ(InstanceCount(obj::objNpcTripIce), before);
    SetFlag("stage_unlock", 66, 7, 1);
    ZMObjectBase* trip = Make(obj::objNpcTripIce, m_px + 100, m_py);
    ASSERT_NE(trip, nullptr);
    Run(2);
    EXPECT_EQ(InstanceCount(obj::objNpcTripIce), before + 1);
    // This is the character's own unlockid and differs from entry 7, the flag that decides whether
    // it exists at all.
    EXPECT_EQ(Value(trip, "unlockid"), 3);
    EXPECT_EQ(std::string(InstanceValue(trip, "myText").text()), Text(444));
    // The framework's initialisation always gives dialogFirst a value, so an undefined one shows
    // that it never ran here. The character carries its text in myText instead.
    EXPECT_TRUE(InstanceValue(trip, "dialogFirst").isUndefined()) << "no framework";
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
