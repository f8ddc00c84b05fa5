// Variable names and ids: id assignment, look-ups, names of ids, the load-time
// operations and the code-locals reader.
#include "engine/value/variable_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/value/builtin_variable_provider.h"

namespace {

// A small builtin-variable table: "x" is 0, "y" is 1, "room" is 2.
const char* const kBuiltins[] = {"x", "y", "room"};
// Stands in for the engine's builtin table and leaves the rest to the null provider. The -1 from
// Find is what sends a name on to the user names.
class VariableNamesFakeBuiltins : public CNullBuiltinVariableProvider {
public:
    int32_t Find(const char* name) override {
        // strcmp needs a real string, so Variable_GetId has to answer a null name itself before it
        // asks the provider.
        for (int32_t i = 0; i < 3; ++i)
            if (std::strcmp(kBuiltins[i], name) == 0) return i;
        return -1;
    }
    const char* Name(int32_t index) override {
        return (index >= 0 && index < 3) ? kBuiltins[index] : "<unknown built-in variable>";
    }
};

class VariableNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that names, formats or ids from an earlier test cannot shift
        // the ids expected here.
        Value_ResetState();
        Variable_InitTables(0, 8, 0);
    }
    void TearDown() override { Value_ResetState(); }

private:
    // Must be declared before the scope that takes its address: members are destroyed in reverse
    // order, so the scope ends while the fake still exists.
    VariableNamesFakeBuiltins m_builtins;
    ProviderScope<IBuiltinVariableProvider> m_builtinScope{BuiltinVariable_SetProvider, &m_builtins};
};

TEST_F(VariableNamesTest, GetIdGivesBuiltinIndexOrStableNewId) {
    EXPECT_EQ(Variable_GetId(nullptr, "x"), 0);
    EXPECT_EQ(Variable_GetId(nullptr, "room"), 2);
    const int32_t hp = Variable_GetId(nullptr, "hp");
    // User ids are the base plus the position in the instance list, so the first new name gets the
    // base itself. Builtin names are tried first and take no position.
    EXPECT_EQ(hp, kVariableUserIdBase);
    EXPECT_EQ(Variable_GetId(nullptr, "hp"), hp);
    EXPECT_EQ(Variable_GetId(nullptr, "speed_max"), kVariableUserIdBase + 1);
    EXPECT_STREQ(Variable_GetName(nullptr, hp), "hp");
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 1), "speed_max");
    EXPECT_EQ(Variable_GetId(nullptr, nullptr), -1);
}

TEST_F(VariableNamesTest, GetIdGrowsInstanceListPastCapacity) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(Variable_GetId(nullptr, ("v" + std::to_string(i)).c_str()));
    for (int i = 0; i < 20; ++i) {
        // Growing the list must not renumber or lose the names already in it.
        EXPECT_EQ(ids[i], kVariableUserIdBase + i);
        EXPECT_EQ(Variable_GetName(nullptr, ids[i]), "v" + std::to_string(i));
    }
    EXPECT_EQ(Variable_GetInstanceNameCount(), 20);
    // 24 is the smallest multiple of 8 that holds 20 names; doubling from 8 would have ended at
    // 32.
    EXPECT_EQ(Variable_GetInstanceNameCapacity(), 24);
}

TEST_F(VariableNamesTest, GetIdFillsFirstNullEntryBelowCount) {
    // A fixed id leaves a gap below it; the next new name takes the gap.
    ASSERT_TRUE(Variable_SetFixedName("far", kVariableUserIdBase + 3));
    // The count is the highest used position plus one, not the number of names: position 3 is
    // filled, 0 to 2 are null, and the count is 4.
    EXPECT_EQ(Variable_GetInstanceNameCount(), 4);
    EXPECT_EQ(Variable_GetId(nullptr, "first"), kVariableUserIdBase);
    EXPECT_EQ(Variable_GetId(nullptr, "second"), kVariableUserIdBase + 1);
    // Filling positions 0 and 1 must leave the fixed id alone, and position 2 is still free.
    EXPECT_EQ(Variable_GetId(nullptr, "far"), kVariableUserIdBase + 3);
}

TEST_F(VariableNamesTest, FindIdConsultsOnlyTheNameMap) {
    // The provider knows "x", yet this look-up does not ask it. It does not add names either, so a
    // miss stays a miss until Variable_GetId creates the id.
    EXPECT_EQ(Variable_FindId("x"), -1);
    EXPECT_EQ(Variable_FindId("never_seen"), -1);
    const int32_t id = Variable_GetId(nullptr, "score");
    EXPECT_EQ(Variable_FindId("score"), id);
    EXPECT_EQ(Variable_FindIdOf(nullptr, "score"), id);
    EXPECT_EQ(Variable_FindIdOf(nullptr, "x"), -1);
    EXPECT_EQ(Variable_FindId(nullptr), -1);
}

TEST_F(VariableNamesTest, GetNameAnswers) {
    EXPECT_STREQ(Variable_GetName(nullptr, 1), "y");
    // Ids below the user base, negative ones included, are treated as builtin indices, so the
    // provider supplies this text.
    EXPECT_STREQ(Variable_GetName(nullptr, 99999), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(nullptr, -1), "<unknown built-in variable>");
    // Past the end of the list and absent from the map, so the placeholder for user names is
    // returned.
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 5000), "<unknown variable>");
    // An id only the map knows (past the list) is still named.
    Variable_AddName("mapped_only", kVariableUserIdBase + 777);
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 777), "mapped_only");
}

TEST_F(VariableNamesTest, GetNameOfANullEntryBelowCountIsNeverNull) {
    // Fixing position 2 leaves null entries at 0 and 1; the look-up below must turn such an entry
    // into the placeholder, as callers use the result as a C string.
    ASSERT_TRUE(Variable_SetFixedName("late", kVariableUserIdBase + 2));
    const char* gap = Variable_GetName(nullptr, kVariableUserIdBase + 1);
    ASSERT_NE(gap, nullptr);
    EXPECT_STREQ(gap, "<unknown variable>");
}

TEST_F(VariableNamesTest, GetNameWithoutBuiltinTable) {
    // Replaces the fixture's fake with no provider at all, so "x" becomes an ordinary name and
    // takes the first user id.
    const ProviderScope<IBuiltinVariableProvider> noTable{BuiltinVariable_SetProvider, nullptr};
    EXPECT_STREQ(Variable_GetName(nullptr, 0), "<unknown built-in variable>");
    EXPECT_EQ(Variable_GetId(nullptr, "x"), kVariableUserIdBase);
}

TEST_F(VariableNamesTest, OlderFormatNamesFromLinkedList) {
    // With this format, names go to a linked list with its own numbering, which also starts at the
    // user base. Variable_GetName then reads that list, while builtins still come first.
    Variable_SetNameFormat(14);
    EXPECT_EQ(Variable_FindOrAddName("x"), 0);
    EXPECT_EQ(Variable_FindOrAddName("alpha"), kVariableUserIdBase);
    EXPECT_EQ(Variable_FindOrAddName("beta"), kVariableUserIdBase + 1);
    EXPECT_EQ(Variable_FindOrAddName("alpha"), kVariableUserIdBase);
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 1), "beta");
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 2), "<unknown variable>");
    // The name map and instance list are untouched.
    EXPECT_EQ(Variable_FindId("alpha"), -1);
    EXPECT_EQ(Variable_GetInstanceNameCount(), 0);
}

TEST_F(VariableNamesTest, LinkedListStartsWithNullEntries) {
    // The two null entries take positions 0 and 1, so the new name gets position 2. Gaps are not
    // refilled here, unlike in the instance list.
    Variable_InitLinkedNames(2);
    EXPECT_EQ(Variable_FindOrAddName("gamma"), kVariableUserIdBase + 2);
}

TEST_F(VariableNamesTest, FindOrAddGlobalAtLoad) {
    Variable_InitTables(2, 4, 0);
    const int32_t a = Variable_FindOrAddGlobal("g_score", 0, 0);
    EXPECT_EQ(a, kVariableUserIdBase);
    EXPECT_EQ(Variable_FindOrAddGlobal("x"), 0);
    EXPECT_EQ(Variable_FindOrAddGlobal("g_lives"), kVariableUserIdBase + 1);
    // This returns the position in the list of global names, counted from 0. It is not a variable
    // id: "g_score" has position 0 but the id kVariableUserIdBase.
    EXPECT_EQ(Variable_AddGlobalName("g_score"), 0);
    EXPECT_EQ(Variable_AddGlobalName("g_lives"), 1);
    // Two globals with the same name share one id, also once the name sits in
    // the global-name list.
    EXPECT_EQ(Variable_FindOrAddGlobal("g_score"), a);
    EXPECT_EQ(Variable_AddGlobalName("g_more"), 2);
    EXPECT_STREQ(Variable_GetGlobalName(2), "g_more");
    EXPECT_EQ(Variable_GetGlobalCount(), 3);
    EXPECT_EQ(Variable_FindOrAddGlobal(nullptr), -1);
}

TEST_F(VariableNamesTest, FindOrAddGlobalGrowsAFullInstanceList) {
    // Starts with a tiny table so that twelve new globals must make it grow while the ids stay
    // consecutive.
    Variable_InitTables(0, 1, 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Variable_FindOrAddGlobal(("g" + std::to_string(i)).c_str()), kVariableUserIdBase + i);
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase + 11), "g11");
}

TEST_F(VariableNamesTest, InitTablesStartsOverButKeepsHandedOutNames) {
    // Keeps the raw pointer across the re-initialisation; callers hold such names, so the text
    // must outlive the tables.
    const char* name = Variable_GetName(nullptr, Variable_GetId(nullptr, "kept"));
    Variable_InitTables(0, 8, 0);
    EXPECT_TRUE(Variable_NameTableExists());
    EXPECT_EQ(Variable_FindId("kept"), -1);
    EXPECT_STREQ(name, "kept");  // still readable after the tables were re-made
    // "kept" had this same id before, so ids saved from before a re-initialisation must not be
    // used after it.
    EXPECT_EQ(Variable_GetId(nullptr, "other"), kVariableUserIdBase);
}

TEST_F(VariableNamesTest, NameTableExistsOnlyAfterInit) {
    Variable_FreeTables();
    EXPECT_FALSE(Variable_NameTableExists());
    // Without tables the look-ups must still answer with a miss or a placeholder.
    EXPECT_EQ(Variable_FindId("a"), -1);
    EXPECT_STREQ(Variable_GetName(nullptr, kVariableUserIdBase), "<unknown variable>");
    Variable_InitTables(0, 8, 0);
    EXPECT_TRUE(Variable_NameTableExists());
}

TEST_F(VariableNamesTest, FindIdByKind) {
    // The kind decides whether user names are searched: 0, 1, 2 and 4 find "dbg", while 3 and 5
    // give -1 although the name exists. The builtin "x" is found even with kind 7.
    const int32_t id = Variable_GetId(nullptr, "dbg");
    struct Case {
        const char* name;
        int32_t kind;
        int32_t expected;
    } cases[] = {
        {"x", 7, 0},        {"dbg", 0, id},      {"dbg", 1, id},      {"dbg", 2, id},
        {"dbg", 4, id},     {"dbg", 3, -1},      {"dbg", 5, -1},      {"nope", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Variable_FindIdByKind(c.name, c.kind), c.expected) << c.name << " kind " << c.kind;
}

// --- code locals -------------------------------------------------------------

struct FileImage {
    // Plays the whole data file. A section refers to texts by their offset from the start of these
    // bytes.
    std::vector<uint8_t> bytes;
    uint32_t AddText(const char* text) {
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        // The extra byte copies the terminator, which the reader needs to find the end of the
        // text.
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        return at;
    }
};
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Writes the lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

TEST_F(VariableNamesTest, CodeLocalsRead) {
    FileImage file;
    // Pushes the real texts away from offset 0: "FORM" with its terminator takes five bytes, so
    // the code name starts at 5, "dx" at 21 and "dy" at 24.
    file.AddText("FORM");
    const uint32_t code = file.AddText("gml_Script_move");
    const uint32_t a = file.AddText("dx");
    const uint32_t b = file.AddText("dy");
    const uint32_t code2 = file.AddText("gml_Object_o_Step_0");
    std::vector<uint8_t> section;
    // The first word counts the entries. An entry is its number of locals, the offset of its code
    // name, and then an index and a name offset per local.
    PutU32(section, 2);
    PutU32(section, 2);
    PutU32(section, code);
    PutU32(section, 0);
    PutU32(section, a);
    PutU32(section, 1);
    PutU32(section, b);
    // The second entry has no locals, so its code name follows and the section ends there.
    PutU32(section, 0);
    PutU32(section, code2);
    ASSERT_TRUE(Code_LoadLocals(section.data(), section.size(), file.bytes.data(), file.bytes.size()));
    ASSERT_EQ(Code_GetLocalsCount(), 2);
    const CCodeLocals* first = Code_GetLocals(0);
    EXPECT_STREQ(first->codeName, "gml_Script_move");
    ASSERT_EQ(first->localCount, 2);
    EXPECT_STREQ(first->localNames[0], "dx");
    EXPECT_STREQ(first->localNames[1], "dy");
    EXPECT_STREQ(Code_GetLocals(1)->codeName, "gml_Object_o_Step_0");
    EXPECT_EQ(Code_GetLocals(1)->localCount, 0);
    // An index equal to the count is already out of range and gives null.
    EXPECT_EQ(Code_GetLocals(2), nullptr);
}

TEST_F(VariableNamesTest, CodeLocalsRejectsCorruptSections) {
    FileImage file;
    const uint32_t code = file.AddText("c");
    file.bytes.push_back('x');  // an unterminated text at the end
    // This offset lies inside the file, so a plain range check accepts it; the text has to be
    // searched for a terminator within the remaining bytes.
    const uint32_t unterminated = static_cast<uint32_t>(file.bytes.size() - 1);
    auto section = [](std::initializer_list<uint32_t> words) {
        std::vector<uint8_t> s;
        for (uint32_t w : words) PutU32(s, w);
        return s;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        {},                                           // no count
        section({1}),                                 // count without entries
        section({0x7FFFFFFF, 0, code}),               // count far past the section
        section({1, 5, code}),                        // local count past the section
        section({1, 0, 9999}),                        // name offset past the file
        section({1, 0, unterminated}),                // text runs off the file
        section({1, 1, code, 0, 9999}),               // local name past the file
    };
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(Code_LoadLocals(bad[i].data(), bad[i].size(), file.bytes.data(), file.bytes.size()))
            << "case " << i;
    // A refused section must leave no entries behind, even in the last case, where the code name
    // is valid and the failure comes at its local.
    EXPECT_EQ(Code_GetLocalsCount(), 0);
    EXPECT_FALSE(Code_LoadLocals(nullptr, 0, file.bytes.data(), file.bytes.size()));
}

}  // namespace
