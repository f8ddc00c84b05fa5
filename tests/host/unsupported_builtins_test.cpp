// Stub builtins of other platforms: every listed name is registered with its
// stub, answers its fixed result and, for the tablet names, logs a line.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/host/unsupported_builtins.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

// Fills the function table with the stub lists and reads it back three ways: by counting entries
// per routine, by checking the spelling of the names, and by looking names up and calling what is
// found. The table is shared by the whole process, so it is emptied before the lists are
// registered and again after each test. Calls go through the entry's routine pointer, and console
// output is captured around them, so one case covers the registered argument count, the result and
// the logged text.
class UnsupportedBuiltinsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Function_FreeTable();
        Unsupported_RegisterZumoStubs();
        Win8_RegisterBuiltins();
    }
    void TearDown() override {
        Function_FreeTable();
        ValueTest::TearDown();
    }

    // Entries per routine over the whole table.
    std::map<BuiltinRoutine, int> CountByRoutine() {
        std::map<BuiltinRoutine, int> counts;
        // A routine met for the first time starts at 0 in the map, so a stub that no entry uses
        // reads back as 0.
        for (int32_t i = 0; i < Function_Count(); ++i) ++counts[Function_GetEntry(i)->routine];
        return counts;
    }

    double CallByName(const char* name, int argc) {
        RValue args[3];
        for (RValue& a : args) RValue_InitReal(&a, 5.0);
        RValue result;
        // 123 is no stub's answer, so a routine that leaves the result untouched fails the
        // comparison.
        RValue_InitReal(&result, 123.0);
        const int32_t index = Function_IndexOf(name);
        EXPECT_GE(index, 0) << name;
        Function_GetEntry(index)->routine(&result, nullptr, nullptr, argc, args);
        EXPECT_EQ(RValue_Kind(&result), VALUE_REAL);
        return result.real;
    }
};

TEST_F(UnsupportedBuiltinsTest, EveryListIsRegisteredWithItsStub) {
    std::map<BuiltinRoutine, int> counts = CountByRoutine();
    EXPECT_EQ(counts[F_ReturnZero], 55);
    EXPECT_EQ(counts[F_ReturnMinusOne], 387);
    EXPECT_EQ(counts[Win8_Unsupported], 33);
    EXPECT_EQ(counts[Uwp_Unsupported], 21);
    // The four counts add up to the table size, 496, so no entry has a fifth routine.
    EXPECT_EQ(Function_Count(), 55 + 387 + 33 + 21);
    EXPECT_EQ(Unsupported_StubCount(UnsupportedStubKind::MinusOne), 387);
}

TEST_F(UnsupportedBuiltinsTest, NamesAreWellFormed) {
    int psnAccount = 0;
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = Function_GetEntry(i)->name;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(strstr(name, "vur"), nullptr) << name;
        for (const char* c = name; *c != '\0'; ++c) {
            EXPECT_TRUE(isalnum(static_cast<unsigned char>(*c)) || *c == '_') << name;
        }
        if (strcmp(name, "psn_account_id_for_pad") == 0) ++psnAccount;
    }
    // Registered twice on purpose; look-ups find the first entry.
    EXPECT_EQ(psnAccount, 2);
    EXPECT_GE(Function_IndexOf("switch_controller_support_set_player_max"), 0);
    EXPECT_GE(Function_IndexOf("switch_irsensor_cluster_config_set_object_pixel_count_max"), 0);
}

struct StubCase {
    const char* name;
    // Compared with the table entry; the calls themselves do not use it.
    int argCount;
    double result;
    const char* log;
};

TEST_F(UnsupportedBuiltinsTest, StubsAnswerTheirFixedResult) {
    const StubCase cases[] = {
        {"push_local_notification", 4, 0.0, ""},
        {"achievement_login_status", 0, 0.0, ""},
        {"kuz_rewarded_ad", 6, 0.0, ""},
        {"xboxlive_gamertag_for_user", -1, -1.0, ""},
        {"switch_check_profanity", 1, -1.0, ""},
        {"psn_post_uds_event", 3, -1.0, ""},
        {"win8_livetile_tile_notification", 4, 0.0, "Windows8 functionality not supported\n"},
        {"uwp_device_touchscreen_available", 0, 0.0, "Windows UWP functionality not supported\n"},
    };
    for (const StubCase& c : cases) {
        // 99 is no expected count, so an output that was not written shows up.
        int32_t argCount = 99;
        ASSERT_TRUE(Function_GetInfo(Function_IndexOf(c.name), nullptr, nullptr, &argCount)) << c.name;
        EXPECT_EQ(argCount, c.argCount) << c.name;
        ConsoleCapture debug(DebugConsole);
        // Called with three arguments and then with none: the answer must not depend on them.
        EXPECT_EQ(CallByName(c.name, 3), c.result) << c.name;
        EXPECT_EQ(CallByName(c.name, 0), c.result) << c.name;
        // Two calls log twice; an empty log means that both stayed silent.
        EXPECT_EQ(debug.Text(), std::string(c.log) + c.log) << c.name;
    }
}

}  // namespace
