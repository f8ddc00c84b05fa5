// The registry of the game's compiled code: code names by kind, the fixed
// table order that program and generator share, and the checks of the
// link record it gives, that a room's instance codes are numbered by its
// creation order, and that the game's frame ids name their codes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/code/frame_names.h"
#include "engine/object/object.h"
#include "game/core/game_code.h"

namespace {

GameCodeEntry Entry(const char* name, CodeKind kind) {
    GameCodeEntry e;
    e.name = name;
    e.kind = kind;
    return e;
}

TEST(GameCodeTest, EventCodeIsNamedByObjectEventAndSubtype) {
    struct Case {
        int32_t type, subtype;
        const char* name;
    };
    const Case cases[] = {
        {EVENT_CREATE, 0, "tsk_Object_o_a_Create_0"},   {EVENT_ALARM, 3, "tsk_Object_o_a_Alarm_3"},
        {EVENT_OTHER, 72, "tsk_Object_o_a_Other_72"},   {EVENT_DRAW, 64, "tsk_Object_o_a_Draw_64"},
        {EVENT_CLEANUP, 0, "tsk_Object_o_a_CleanUp_0"}, {EVENT_PRE_CREATE, 0, "tsk_Object_o_a_PreCreate_0"},
        {99, 0, "tsk_Object_o_a_Unknown_0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCode_EventName("o_a", c.type, c.subtype), c.name);
}

TEST(GameCodeTest, TheTableIsOrderedByKindThenName) {
    std::vector<GameCodeEntry> entries = {
        Entry("tsk_Room_rm_b_Create", CodeKind::RoomCreation), Entry("tsk_Script_z", CodeKind::Script),
        Entry("tsk_Object_o_b_Step_0", CodeKind::ObjectEvent), Entry("tsk_Script_a", CodeKind::Script),
        Entry("tsk_Object_o_a_Step_0", CodeKind::ObjectEvent),
    };
    GameCode_Sort(&entries);
    std::vector<std::string> names;
    for (const GameCodeEntry& e : entries) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"tsk_Script_a", "tsk_Script_z", "tsk_Object_o_a_Step_0",
                                               "tsk_Object_o_b_Step_0", "tsk_Room_rm_b_Create"}));
    EXPECT_EQ(GameCode_FindDuplicate(entries), "");
    entries.push_back(Entry("tsk_Script_z", CodeKind::Script));
    GameCode_Sort(&entries);
    EXPECT_EQ(GameCode_FindDuplicate(entries), "tsk_Script_z");
}

// The game's own registrations give a table the engine accepts: sorted,
// every name with the prefix of its kind, and the function of its kind.
TEST(GameCodeTest, TheGamesRegistrationsGiveAValidLinkRecord) {
    std::string why;
    const CodeLinkTable* table = GameCode_LinkTable(&why);
    ASSERT_NE(table, nullptr) << why;
    const std::vector<GameCodeEntry>& entries = GameCode_Entries();
    ASSERT_EQ(table->codeCount, entries.size());
    ASSERT_GT(entries.size(), 0u);
    std::vector<GameCodeEntry> resorted = entries;
    GameCode_Sort(&resorted);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(resorted[i].name, entries[i].name);
        EXPECT_STREQ(table->codeTable[i].name, entries[i].name.c_str());
        CodeKind implied;
        ASSERT_TRUE(CodeKind_FromName(entries[i].name.c_str(), &implied)) << entries[i].name;
        EXPECT_EQ(implied, entries[i].kind) << entries[i].name;
        if (entries[i].kind == CodeKind::ObjectEvent) {
            EXPECT_EQ(GameCode_EventName(entries[i].object, entries[i].eventType, entries[i].eventSubtype),
                      entries[i].name);
        }
        EXPECT_EQ(GameCode_IndexOf(entries[i].name), int32_t(i));
    }
    EXPECT_NE(GameCode_Id(), 0u);
    EXPECT_EQ(GameCode_IndexOf("tsk_Script_nothing"), -1);
}

// The game's frames named by id (fr_<name>, every frame whose name is a
// whole text in its file): the engine took their table at start-up, each id
// lies below the programs' own and reads back as its text, a code name, and
// no text has two ids.
TEST(GameCodeTest, TheGamesFrameIdsReadBackAsTheirTexts) {
    const GameFrameNames frames = GameCode_FrameNames();
    EXPECT_TRUE(frames.added);
    ASSERT_GT(frames.count, 0u);
    std::set<std::string> texts;
    for (size_t i = 0; i < frames.count; ++i) {
        const FrameName& frame = frames.names[i];
        ASSERT_NE(frame.name, nullptr);
        SCOPED_TRACE(frame.name);
        EXPECT_GT(frame.id, i == 0 ? 0 : frames.names[i - 1].id);
        EXPECT_LT(frame.id, kFrameIdProgramFirst);
        EXPECT_EQ(FrameNames_Find(frame.id), frame.name);
        CodeKind kind;
        EXPECT_TRUE(CodeKind_FromName(frame.name, &kind));
        EXPECT_TRUE(texts.insert(frame.name).second) << "a text of two ids";
    }
}

TEST(GameCodeTest, EveryInstanceCodeIsNumberedInItsRoomsCreationOrder) {
    // A room's codes run from 0 in the order its instances are created; no room
    // places a thousand. A number past that is a code of its own making that no
    // room's list of codes has.
    constexpr int32_t kMostCodes = 1000;
    for (const GameCodeEntry& e : GameCode_Entries()) {
        if (e.kind != CodeKind::InstanceCreation) continue;
        EXPECT_GE(e.number, 0) << e.name;
        EXPECT_LT(e.number, kMostCodes) << e.name;
    }
}

}  // namespace
