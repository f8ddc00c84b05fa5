// The input builtin variables read and write the input layer's frame state:
// keyboard_key, keyboard_lastkey, keyboard_lastchar, keyboard_string,
// mouse_button and mouse_lastbutton, with their setters' rules.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/builtin_variables.h"
#include "engine/code/script_value.h"
#include "engine/input/input_install.h"
#include "engine/room/builtin_variable_registration.h"
#include "tests/input/input_fixture.h"

namespace {

class InputVariablesTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        Input_Install();
        BuiltinVariable_Clear();
        BuiltinVariable_RegisterAll();
    }
    void TearDown() override {
        BuiltinVariable_Clear();
        InputTest::TearDown();
    }
    static CValue Get(const char* name) {
        CValue v;
        EXPECT_TRUE(BuiltinVariable_Get(nullptr, BuiltinVariable_Find(name), 0, v.raw())) << name;
        return v;
    }
    static void Set(const char* name, CValue value) {
        EXPECT_TRUE(BuiltinVariable_Set(nullptr, BuiltinVariable_Find(name), 0, value.raw())) << name;
    }
};

TEST_F(InputVariablesTest, VariablesFollowTheFrameState) {
    Frame({Down('K'), Char(0x20AC), Press(2)});
    EXPECT_EQ(Get("keyboard_key").real(), 'K');
    EXPECT_EQ(Get("keyboard_lastkey").real(), 'K');
    EXPECT_EQ(std::string(Get("keyboard_lastchar").text()), "\xE2\x82\xAC");
    EXPECT_EQ(std::string(Get("keyboard_string").text()), "\xE2\x82\xAC");
    EXPECT_EQ(Get("mouse_button").real(), 2);
    EXPECT_EQ(Get("mouse_lastbutton").real(), 2);
}

TEST_F(InputVariablesTest, SettersKeepTheirRules) {
    Set("keyboard_key", 300.0);  // above 255: kept
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    Set("keyboard_key", 65.4);  // rounded
    EXPECT_EQ(IO_GetCurrentKey(), 65);
    Set("mouse_button", 9.0);  // not a button: kept
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    Set("mouse_lastbutton", 3.0);
    EXPECT_EQ(IO_GetMouseLastButton(0), 3);
    Set("keyboard_lastchar", CValue("xyz"));  // the first byte
    EXPECT_EQ(IO_GetLastChar(), 'x');
    Set("keyboard_string", CValue(std::string(1500, 'w').c_str()));
    EXPECT_EQ(std::string(Get("keyboard_string").text()), std::string(IO_STRING_MAX, 'w'));
    Set("keyboard_string", 5.0);  // not a string: empty
    EXPECT_EQ(std::string(Get("keyboard_string").text()), "");
    Set("keyboard_lastkey", 66.0);
    Frame();
    EXPECT_EQ(IO_GetLastKey(), 66);  // written to the message state too, so the latch keeps it
}

}  // namespace
