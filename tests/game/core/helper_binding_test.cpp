// Every helper script of the game utilities is bound at start-up: its name in
// the global scope holds a method of that very script.
#include <gtest/gtest.h>

#include "engine/code/function_table.h"
#include "tests/game/game_fixture.h"

namespace {

using HelperBindingTest = RunningGameTest;

// Checks each name on both sides, in the function table and in the global scope, and requires that
// they agree on the script. A missing name ends the test at once through the ASSERT, while a wrong
// binding is only recorded and the loop goes on to the next name.
TEST_F(HelperBindingTest, EachScriptNameHoldsAMethodOfItsScript) {
    const char* const names[] = {
        "__background_get",      "__background_set",         "__background_get_element",
        "__background_get_internal", "__background_set_internal", "__background_set_element",
        "__view_get",            "__view_set",               "__view_set_internal",
        "scr_move_collisions_init", "scr_move_collisions",   "scr_antistuck2",
        "scr_antistuck2_nocol",  "scr_move_antistuck",       "scr_move_exit",
        "scr_move_outside",      "scr_move_gravity",         "scr_move_random_init",
        "scr_move_random_step",  "scr_move_dist",            "scr_move_updown",
        "scr_outofroom",         "scr_outofview",            "scr_outofview_knapp",
        "scr_outofview_ext",     "scrMove",                  "scrMovePong",
        "scrOrbit",              "scr_speed_reduce",         "scr_roundpos",
        "scr_floorpos",
    };
    for (const char* name : names) {
        int32_t index = -1;
        ASSERT_TRUE(Function_FindByName(name, &index)) << name;
        const CValue bound = GlobalValue(name);
        EXPECT_TRUE(CallBuiltin("is_method", {bound}).truth()) << name;
        // Being a method is not enough, because a name bound to another script's method would pass
        // the check above. The index behind the method must equal the one the table gave for this
        // name.
        EXPECT_EQ(CallBuiltin("method_get_index", {bound}).real(), index) << name;
    }
}

}  // namespace
