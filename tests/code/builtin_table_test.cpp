// The whole builtin table the program registers: every index, name, argument
// count and outside-access mark, under each registration context, compared
// with the checked-in listing builtin_table.txt. Compiled code and saved
// links refer to builtins by index, so a change of registration order shows
// up here as the first line that differs.
//
// After a deliberate change of the table, write the listing anew with
// VANTOR_WRITE_BUILTIN_TABLE=1 and review its difference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/code/function_table.h"
#include "engine/code/script.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/host/builtin_registry.h"
#include "tests/support/value_fixture.h"

namespace {

std::string ListingPath() {
    const std::string program = Runner_GetProgramPath();
    return program.substr(0, program.rfind('/') + 1) + VANTOR_BUILTIN_TABLE_FROM_TESTS;
}

struct Context {
    const char* label;
    bool externalSandboxed;
    bool version2;
};

const Context kContexts[] = {
    {"default", false, true},
    {"external functions sandboxed", true, true},
    {"older data", false, false},
    {"older data, external functions sandboxed", true, false},
};

// The table registered under `context`, one line per entry.
std::string ListTable(const Context& context) {
    Function_FreeTable();
    Script_Init();
    Process_State() = ProcessState{};
    Function_SetRegistrationContext(FunctionRegistrationContext{context.externalSandboxed, context.version2});
    InitTSKFunctions();
    std::ostringstream out;
    out << "# " << context.label << ": " << Function_Count() << " builtins\n";
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const RFunction* entry = Function_GetEntry(i);
        out << i << '\t' << (entry->name != nullptr ? entry->name : "(null)") << '\t' << entry->argCount
            << (entry->reachesOutside ? "\toutside" : "") << '\n';
    }
    Function_FreeTable();
    Function_SetRegistrationContext(FunctionRegistrationContext{});
    return out.str();
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line number and both texts of the first line where `a` and `b` differ.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected);
    std::istringstream a(actual);
    std::string le;
    std::string la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) return "no difference";
        if (!moreE || !moreA || le != la) {
            return "line " + std::to_string(line) + ": expected \"" + (moreE ? le : "(end)") + "\", registered \"" +
                   (moreA ? la : "(end)") + "\"";
        }
    }
}

class BuiltinTableTest : public ValueTest {};

TEST_F(BuiltinTableTest, RegistrationMatchesTheCheckedInListing) {
    std::string actual;
    for (const Context& context : kContexts) actual += ListTable(context);
    Process_State() = ProcessState{};

    const std::string path = ListingPath();
    const char* write = std::getenv("VANTOR_WRITE_BUILTIN_TABLE");
    if (write != nullptr && write[0] == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << path;
    }
    const std::string expected = ReadText(path);
    ASSERT_FALSE(expected.empty()) << "no listing at " << path;
    EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
}

}  // namespace
