// Binding the program's game code to a data file: a file that names no code,
// or carries bytecode, runs without compiled code whatever its game id; a file
// that names code without bytecode binds the compiled code when the program
// has every code it names, and is refused naming the first one missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/code/link_record.h"
#include "engine/code/stack_trace.h"
#include "engine/datafile/game_code_binding.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/object_chunk.h"
#include "tools/datafile/room_chunk.h"
#include "tools/datafile/timeline_chunk.h"
#include "tests/support/provider_functions.h"

namespace {

// The id that Source and BrokenSource report for the running program. The refusal test looks for
// both ids as eight upper-case hex digits, so the leading zero of 0BADF00D has to be printed too.
constexpr uint32_t kProgramId = 0x1234ABCD;
constexpr uint32_t kOtherId = 0x0BADF00D;

// No test here calls these two stubs. What counts is their signature: scripts and creation codes
// go in the table's first function column, object events in the second.
RValue Script(ZMObjectBase*, ZMObjectBase*, int, const RValue*) { return RValue_Undefined(); }
void Event(ZMObjectBase*, ZMObjectBase*) {}

// The program's code table, by code index.
CodeTableEntry g_table[] = {
    {"tsk_Script_s", CodeKind::Script, Script, nullptr, nullptr},
    {"tsk_Object_o_a_Create_0", CodeKind::ObjectEvent, nullptr, Event, nullptr},
    {"tsk_Room_rm_a_Create", CodeKind::RoomCreation, Script, nullptr, nullptr},
    {"tsk_RoomCC_rm_a_1_Create", CodeKind::InstanceCreation, Script, nullptr, nullptr},
    {"tsk_GlobalScript_init", CodeKind::GlobalScript, Script, nullptr, nullptr},
};
// Also serves as the first index past the table: with five entries the valid indices are 0 to 4,
// and a script naming index 5 must be refused.
constexpr uint32_t kCodeCount = sizeof g_table / sizeof g_table[0];
CodeLinkTable g_record{nullptr, 0, 0, 0, kCodeCount, nullptr, nullptr, g_table, &g_StackTraceHead};

const CodeLinkTable* Source(uint32_t* gameId, const char**) {
    *gameId = kProgramId;
    // The record is a global, so the pointer handed out stays valid for the whole run. The error
    // text is left alone on this path.
    return &g_record;
}

const CodeLinkTable* BrokenSource(uint32_t* gameId, const char** error) {
    *gameId = kProgramId;
    *error = "two compiled functions are named x";
    // A null record together with a reason stands for compiled code that cannot be used, which is
    // a load error. Having no provider at all is a different case and is accepted.
    return nullptr;
}

using Content = std::function<void(datafile::DataFileWriter&)>;

// The general chunk goes first, then whatever content adds. An empty content is skipped because
// calling an empty std::function throws; File(id) is therefore a file that names no code.
std::vector<uint8_t> File(uint32_t gameId, const Content& content = {}) {
    datafile::DataFileWriter writer;
    datafile::GeneralInfo info;
    info.gameId = gameId;
    writer.WriteGeneral(info);
    if (content) content(writer);
    return writer.Finish();
}

// The script entry refers to code 0 just as a file without bytecode would, and only the code chunk
// tells the two apart. The file must run on its bytecode even though the program has a
// tsk_Script_s of its own.
void Bytecode(datafile::DataFileWriter& writer) {
    writer.WriteCode({datafile::CodeEntry{std::string("tsk_Script_s"), {0, 0, 0, 0}}});
    writer.WriteScripts({datafile::ScriptEntry{std::string("s"), 0, false}});
}

// Name and index are given separately, so a test can pair a known name with a wrong index or an
// unknown name with a valid one.
void Scripts(datafile::DataFileWriter& writer, const std::string& name, uint32_t index) {
    writer.WriteScripts({datafile::ScriptEntry{name, index, false}});
}

// An object with the given handler (type 0: Create) and a room rm_a placing
// it, with the given creation and instance codes.
Content ObjectAndRoom(const std::string& object, std::optional<uint32_t> eventCode, int32_t roomCode,
                      int32_t instanceCode, const std::string& room = "rm_a") {
    // Captures by copy: the lambda runs later, inside File, when the strings behind the reference
    // parameters may already be gone.
    return [=](datafile::DataFileWriter& writer) {
        datafile::ObjectRecord o;
        o.name = object;
        o.events.resize(1);
        // An eventCode of nullopt gives a handler without code. For the two room codes below, -1
        // plays the same part.
        o.events[0].push_back(datafile::ObjectHandler{0, eventCode});
        datafile::WriteObjects(writer, {o});
        datafile::RoomRecord r;
        r.name = room;
        r.creationCode = roomCode;
        datafile::RoomInstanceRecord placed;
        placed.id = 100001;
        placed.creationCode = instanceCode;
        r.instances.push_back(placed);
        datafile::WriteRooms(writer, {r});
    };
}

class GameCodeBindingTest : public ::testing::Test {
protected:
    // Bound code and the link source are process-wide. Left in place, they would make a later test
    // such as WithoutGameCodeNothingChanges start with code already bound.
    void TearDown() override {
        Code_FreeLinkData();
        Code_SetLinkSource(nullptr);
    }
};

TEST_F(GameCodeBindingTest, ReadsEveryCodeReferenceWithTheNameItImplies) {
    // The ten references use the indices 0 to 9 once each, so an index read from the wrong field
    // shows up as a wrong number.
    const std::vector<uint8_t> file = File(77, [](datafile::DataFileWriter& writer) {
        writer.WriteScripts({datafile::ScriptEntry{std::string("s"), 0, false},
                             datafile::ScriptEntry{std::string("make"), 5, true}});
        writer.WriteGlobalInitCode({4});
        writer.WriteGameEndCode({6});
        datafile::ObjectRecord o;
        o.name = std::string("o_a");
        // The arguments are event type, subtype and code index. On(3, 2, 7) therefore has to come
        // back as tsk_Object_o_a_Step_2 with index 7.
        o.On(0, 0, 1).On(3, 2, 7);
        o.events[3].push_back(datafile::ObjectHandler{1, std::nullopt});  // no action: no code
        datafile::WriteObjects(writer, {o});
        datafile::RoomRecord r;
        r.name = std::string("rm_a");
        r.creationCode = 2;
        datafile::RoomInstanceRecord placed;
        placed.creationCode = 3;
        placed.preCreateCode = 8;
        r.instances.push_back(placed);
        r.instances.push_back(datafile::RoomInstanceRecord{});  // no code
        datafile::WriteRooms(writer, {r});
        datafile::TimelineRecord t;
        t.name = std::string("tl_a");
        // Only the 9 is a code index; the 10 must not appear among the references.
        t.moments.push_back({10, 9});
        datafile::WriteTimelines(writer, {t});
    });
    DataFileCodeNeeds needs;
    ASSERT_TRUE(DataFile_ReadCodeNeeds(file.data(), file.size(), &needs));
    EXPECT_FALSE(needs.hasBytecode);
    EXPECT_EQ(needs.gameId, 77u);
    EXPECT_TRUE(needs.NeedsCompiledCode());
    struct Expected {
        CodeUse use;
        int32_t index;
        const char* described;
    };
    // Scripts, object events and room creation codes are described by a function name built from
    // names in the file. The other uses are described by their number, with the room or timeline
    // where there is one.
    const Expected expected[] = {
        {CodeUse::Script, 0, "tsk_Script_s"},
        {CodeUse::Script, 5, "tsk_Script_make"},  // the constructor bit is not part of the index
        {CodeUse::GlobalScript, 4, "script-file initialiser code 4"},
        {CodeUse::GameEnd, 6, "game-end code 6"},
        {CodeUse::ObjectEvent, 1, "tsk_Object_o_a_Create_0"},
        {CodeUse::ObjectEvent, 7, "tsk_Object_o_a_Step_2"},
        {CodeUse::RoomCreation, 2, "tsk_Room_rm_a_Create"},
        {CodeUse::InstanceCreation, 3, "instance creation code 3 of room rm_a"},
        {CodeUse::InstancePreCreation, 8, "instance pre-creation code 8 of room rm_a"},
        {CodeUse::TimelineMoment, 9, "moment code 9 of tl_a"},
    };
    // ASSERT rather than EXPECT, since the loop indexes the references by the expected count and
    // would read past a shorter vector.
    ASSERT_EQ(needs.references.size(), std::size(expected));
    // Chunks are walked in file order; the writer puts them in call order.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(needs.references[i].use, expected[i].use) << i;
        EXPECT_EQ(needs.references[i].index, expected[i].index) << i;
        EXPECT_EQ(CodeReference_Describe(needs.references[i]), expected[i].described) << i;
    }
}

TEST_F(GameCodeBindingTest, ADamagedFileIsNotReadPastItsEnd) {
    DataFileCodeNeeds needs;
    std::vector<uint8_t> file = File(77, ObjectAndRoom("o_a", 1u, 2, 3));
    // A damaged chunk length ends the walk without reading past the image.
    std::vector<uint8_t> damaged = file;
    // Chunks start after an eight-byte file header with a four-byte tag and then the length, so
    // byte 12 belongs to the first chunk's length.
    damaged[12] = 0xFF;
    EXPECT_FALSE(DataFile_ReadCodeNeeds(damaged.data(), damaged.size(), &needs));
    // Four bytes do not even hold the file header.
    EXPECT_FALSE(DataFile_ReadCodeNeeds(file.data(), 4, &needs));
    // Every cut of the file and every byte
    // set to 0xFF in turn is read without a fault; the sanitizers check the
    // reads.
    for (size_t cut = 8; cut < file.size(); ++cut) {
        // A vector of just the cut size ends where the data ends, so the sanitizers notice a read
        // even one byte beyond it. The result is not checked, because a cut on a chunk boundary
        // may still leave a readable file.
        std::vector<uint8_t> part(file.begin(), file.begin() + long(cut));
        DataFile_ReadCodeNeeds(part.data(), part.size(), &needs);
    }
    for (size_t at = 8; at < file.size(); ++at) {
        std::vector<uint8_t> spoilt = file;
        spoilt[at] = 0xFF;
        DataFile_ReadCodeNeeds(spoilt.data(), spoilt.size(), &needs);
    }
}

TEST_F(GameCodeBindingTest, EachFileGetsTheCodeItNames) {
    // Accepted with compiled false is a file that runs without compiled code. The cases run in
    // order on the same state with no teardown between them, so the first refusal, which follows a
    // file that bound code, must also end with none bound.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool accepted;
        bool compiled;
        const char* missing;  // the name the refusal gives
    };
    // Against g_table, codes 1, 2 and 3 fit the entries of o_a and rm_a, so that file binds under
    // either id. The script gone with index 0 meets tsk_Script_s, another name; s with index 5 has
    // a known name but lies past the table. Initialiser code 2 has no name to compare, yet entry 2
    // is a room creation code, so its kind rules it out.
    const Case cases[] = {
        {"no code, game id 1", File(1, ObjectAndRoom("o_a", std::nullopt, -1, -1)), true, false, nullptr},
        {"no code, no game id", File(0), true, false, nullptr},
        {"bytecode, another id", File(kOtherId, Bytecode), true, false, nullptr},
        {"bytecode, the program's id", File(kProgramId, Bytecode), true, false, nullptr},
        {"the program's code under the program's id", File(kProgramId, ObjectAndRoom("o_a", 1u, 2, 3)), true, true,
         nullptr},
        {"the program's code under another id", File(kOtherId, ObjectAndRoom("o_a", 1u, 2, 3)), true, true, nullptr},
        {"a script the program lacks", File(kOtherId, [](auto& w) { Scripts(w, "gone", 0); }), false, false,
         "tsk_Script_gone"},
        {"a script index past the table", File(kProgramId, [](auto& w) { Scripts(w, "s", kCodeCount); }), false,
         false, "tsk_Script_s"},
        {"an event of another object", File(kProgramId, ObjectAndRoom("o_b", 1u, -1, -1)), false, false,
         "tsk_Object_o_b_Create_0"},
        {"an event naming a script's code", File(kProgramId, ObjectAndRoom("o_a", 0u, -1, -1)), false, false,
         "tsk_Object_o_a_Create_0"},
        {"instance code of another room", File(kProgramId, ObjectAndRoom("o_a", std::nullopt, -1, 3, "rm_b")),
         false, false, "instance creation code 3 of room rm_b"},
        {"an initialiser naming room code", File(kProgramId, [](auto& w) { w.WriteGlobalInitCode({2}); }), false,
         false, "script-file initialiser code 2"},
    };
    // Declared before the scope that installs it, so it is destroyed after that scope ends.
    GameCodeFunctionProvider source{Source};
    const ProviderScope<IGameCodeProvider> installed{GameCode_SetProvider, &source};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DataFile_BindGameCode(c.file.data(), c.file.size(), &error), c.accepted) << c.what;
        EXPECT_EQ(Code_HasCompiledCode(), c.compiled) << c.what;
        if (c.missing != nullptr) {
            // rfind from position 0 succeeds only for a prefix. The newline after the name makes
            // the match exact: a message naming tsk_Script_gone2 would not pass for
            // tsk_Script_gone.
            EXPECT_EQ(error.rfind(std::string("Error on load\nUnable to find function ") + c.missing + "\n", 0), 0u)
                << c.what << ": " << error;
        }
    }
}

TEST_F(GameCodeBindingTest, ARefusalUnderAnotherIdNamesBothIds) {
    GameCodeFunctionProvider source{Source};
    const ProviderScope<IGameCodeProvider> installed{GameCode_SetProvider, &source};
    // The refusal comes from the script name; a differing id alone does not cause one. The message
    // then has to give both ids.
    const std::vector<uint8_t> file = File(kOtherId, [](auto& w) { Scripts(w, "gone", 0); });
    std::string error;
    ASSERT_FALSE(DataFile_BindGameCode(file.data(), file.size(), &error));
    EXPECT_NE(error.find("0BADF00D"), std::string::npos) << error;
    EXPECT_NE(error.find("1234ABCD"), std::string::npos) << error;
}

TEST_F(GameCodeBindingTest, AFileThatNeedsNoCompiledCodeDropsCodeBoundBefore) {
    GameCodeFunctionProvider source{Source};
    const ProviderScope<IGameCodeProvider> installed{GameCode_SetProvider, &source};
    std::string error;
    const std::vector<uint8_t> game = File(kProgramId, ObjectAndRoom("o_a", 1u, 2, 3));
    // Two ways of needing no compiled code: bytecode in the file, and a handler without code. Each
    // pass binds the game again first, since the previous pass has dropped it.
    for (const std::vector<uint8_t>& next : {File(0, Bytecode), File(1, ObjectAndRoom("o_a", std::nullopt, -1, -1))}) {
        ASSERT_TRUE(DataFile_BindGameCode(game.data(), game.size(), &error));
        CodeLinkTable record;
        // Returns 0 on success and leaves a link table in use. Without this step and the check
        // after it, the null table expected at the end would prove nothing.
        ASSERT_EQ(Code_InitLinkTable(&record), 0);
        ASSERT_NE(Code_GetLinkTable(), nullptr);
        ASSERT_TRUE(DataFile_BindGameCode(next.data(), next.size(), &error));
        EXPECT_FALSE(Code_HasCompiledCode());
        EXPECT_EQ(Code_GetLinkTable(), nullptr);
    }
}

TEST_F(GameCodeBindingTest, UnusableGameCodeIsALoadErrorWithItsReason) {
    GameCodeFunctionProvider source{BrokenSource};
    const ProviderScope<IGameCodeProvider> installed{GameCode_SetProvider, &source};
    const std::vector<uint8_t> file = File(kProgramId, ObjectAndRoom("o_a", 1u, 2, 3));
    std::string error;
    EXPECT_FALSE(DataFile_BindGameCode(file.data(), file.size(), &error));
    EXPECT_NE(error.find("two compiled functions are named x"), std::string::npos) << error;
    // A file that needs no compiled code does not ask for it.
    const std::vector<uint8_t> plain = File(kProgramId);
    // The broken source is still installed, so success here shows that its error is raised only
    // when a file needs the code.
    EXPECT_TRUE(DataFile_BindGameCode(plain.data(), plain.size(), &error));
}

TEST_F(GameCodeBindingTest, WithoutGameCodeNothingChanges) {
    // No provider is installed in this test. The file names codes 1, 2 and 3, yet it is accepted
    // and nothing is bound.
    const std::vector<uint8_t> file = File(kOtherId, ObjectAndRoom("o_a", 1u, 2, 3));
    std::string error;
    EXPECT_TRUE(DataFile_BindGameCode(file.data(), file.size(), &error));
    EXPECT_FALSE(Code_HasCompiledCode());
}

}  // namespace
