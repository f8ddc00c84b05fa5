// The generated game data file with the game's compiled code: it loads and
// links without a window, the game runs headless from the start-up room into
// the intro room, and every room starts and runs a few frames without a
// runtime error.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/asset_lookup.h"
#include "engine/audio/audio_voice.h"
#include "engine/code/code.h"
#include "engine/code/error_dialog.h"
#include "engine/code/extension_bind.h"
#include "engine/code/function_table.h"
#include "engine/code/link_record.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/datafile/general_settings.h"
#include "engine/core/console.h"
#include "engine/host/command_line.h"
#include "engine/core/frame_settings.h"
#include "engine/host/frame_step.h"
#include "engine/host/frame_tick.h"
#include "engine/host/game_control.h"
#include "engine/host/startup.h"
#include "engine/object/object.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/room.h"
#include "engine/value/convert.h"
#include "engine/value/value.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "platform/time/clock.h"
#include "platform/time/fake/fake_clock.h"
#include "tests/game/game_fixture.h"

namespace {

using GameRunTest = GameTest;

TEST_F(GameRunTest, TheGeneratedFileBindsAndLinksTheGamesCode) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    const CodeLinkTable* record = Code_GetLinkTable();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Code_HasCompiledCode());
    EXPECT_EQ(record->codeTable, GameCode_LinkTable()->codeTable);
    EXPECT_EQ(record->codeCount, GameCode_Entries().size());
    // Every function slot the code reads was linked.
    for (NameSlot** slot = record->functionSlots; *slot != nullptr; ++slot)
        EXPECT_GE((*slot)->id, 0) << (*slot)->name;
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    // The script files' initialisers ran before the first room.
    EXPECT_TRUE(Layer_DrawDepthForced());
    Stop();
    EXPECT_EQ(Errors(), "");
}

// The manifest's sounds are in the file under their names and play.
TEST_F(GameRunTest, TheManifestsSoundsLoadUnderTheirNamesAndPlay) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName("snd_0", &kind), snd::snd_0);
    EXPECT_EQ(kind, ASSET_SOUND);
    EXPECT_EQ(Asset_FindByName("snd_5", &kind), snd::snd_5);
    // A slot without a row names no sound.
    EXPECT_EQ(Asset_FindByName("snd_6", &kind), -1);
    const int32_t voice = Audio_PlaySound(Audio_InitPlayRequestPlain(snd::snd_5, 1.0, false));
    // A voice id means the sound's group is loaded and its data was found
    // (whether it still plays depends on how far the device has mixed).
    EXPECT_GE(voice, 0) << m_release.Text();
    Stop();
    EXPECT_EQ(Errors(), "");
}

// Every object event and room creation code of the game sits where its name
// says, with the entry of its name and kind.
TEST_F(GameRunTest, EachCompiledFunctionIsBoundWhereItsNameSays) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    for (const GameCodeEntry& entry : GameCode_Entries()) {
        const CCode* code = nullptr;
        if (entry.kind == CodeKind::ObjectEvent) {
            const CObject* object = Object_GetByIndex(Object_Find(entry.object.c_str()));
            ASSERT_NE(object, nullptr) << entry.name;
            const CEvent* event = object->FindOwnEvent(entry.eventType, entry.eventSubtype);
            ASSERT_NE(event, nullptr) << entry.name;
            code = event->m_code;
        } else if (entry.kind == CodeKind::RoomCreation) {
            const CRoom* room = Room_Get(Room_FindByName(entry.owner.c_str()));
            ASSERT_NE(room, nullptr) << entry.name;
            code = room->creationCode;
        } else {
            continue;
        }
        ASSERT_NE(code, nullptr) << entry.name;
        EXPECT_STREQ(code->m_name, entry.name.c_str());
    }
    Stop();
}

TEST_F(GameRunTest, PlatformExtensionFunctionsAnswerNotAvailableFromTheirLibrary) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    struct Case {
        const char* function;
        int argc;
        bool text;
    };
    for (const Case& c : {Case{"steam_initialised", 0, false}, Case{"steam_get_persona_name", 0, true},
                          Case{"steam_get_stat_int", 1, false}}) {
        const int32_t index = Function_IndexOf(c.function);
        ASSERT_GE(index, FUNCTION_INDEX_EXTENSION_BASE) << c.function;
        const int32_t id = index - FUNCTION_INDEX_EXTENSION_BASE;
        EXPECT_GE(Extension_LibraryIndexOf(id), 0) << c.function << " is bound to the library";
        RValue args[1];
        RValue_InitConstString(&args[0], "stat_kills");
        RValue result;
        RValue_InitUndefined(&result);
        ASSERT_TRUE(Extension_CallById(nullptr, nullptr, id, c.argc, args, &result)) << c.function;
        if (c.text) {
            EXPECT_STREQ(RValue_GetStringOrNull(&result), "") << c.function;
        } else {
            EXPECT_EQ(RValue_ToReal(&result), 0.0) << c.function;
        }
        RValue_FreeIfNeeded(&result);
        RValue_FreeIfNeeded(&args[0]);
    }
    Stop();
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameRunTest, TheGameGoesFromStartUpThroughTheIntroToTheMenuWithoutARuntimeError) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    std::set<int32_t> seen;
    Run(120, &seen);
    EXPECT_TRUE(seen.count(rm::rm_intro)) << "rooms seen: " << seen.size();
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_menu) << "without a new game the intro hands on to the menu";
    EXPECT_TRUE(Process_State().running);
    Stop();
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameRunTest, ARestartRunsTheStartUpAgain) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    Run(30, nullptr);
    ASSERT_EQ(Run_CurrentRoomIndex(), rm::rm_intro);
    Run_SetNewRoom(ROOM_CHANGE_RESTART_GAME);
    std::set<int32_t> seen;
    Run(1, &seen);
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_init);
    Run(30, &seen);
    EXPECT_TRUE(seen.count(rm::rm_intro));
    EXPECT_EQ(Run_CurrentRoomIndex(), rm::rm_intro);
    Stop();
    EXPECT_EQ(Errors(), "");
}

TEST_F(GameRunTest, EveryRoomStartsDirectlyAndRunsWithoutARuntimeError) {
    CFakeClock clock;
    ClockScope scope(clock);
    ASSERT_TRUE(Start()) << m_release.Text();
    const int32_t rooms = int32_t(GeneralInfo_State().roomOrder.size());
    ASSERT_GT(rooms, rm::rm_leaderboards);
    for (int32_t room = 1; room < rooms && Process_State().running; ++room) {
        Run_SetNewRoom(room);
        Run(3, nullptr);
        EXPECT_EQ(Run_CurrentRoomIndex(), room) << "room " << room;
        ASSERT_EQ(Errors(), "") << "room " << room;
    }
    EXPECT_TRUE(Process_State().running);
    Stop();
}

}  // namespace
