// Fixture of the drone and sentinel tests: a stage room with the intro's bare
// stand-in for the player (object 102, which the controller counts as the
// player while the intro runs) so that only the test sets the globals the
// player would publish; a fixed seed, and a spy on the scripts and builtins
// through which the companions act.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

class CompanionTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        EnterStage(rm::rm_stage_cave);
    }
    void TearDown() override {
        m_spy.reset();
        RunningGameTest::TearDown();
    }

    // Enters a stage with the player present and at rest at (500, 300), facing right,
    // with a weapon selected.
    void EnterStage(int32_t room) {
        m_spy.reset();
        m_control = Enter(room);
        ASSERT_NE(m_control, nullptr);
        RemovePlayer();
        // The real player would publish its own position, facing and speed every
        // step; the intro's stand-in (a tribble) counts as present, and kept waiting,
        // unseen and as a tribble that is not steered, it publishes nothing.
        SetGlobal("playIntro", 1);
        const bool hadLight = InstanceCount(obj::obj_light_player) > 0;
        ZMObjectBase* standIn = Make(obj::objPlayerTribble, -200, -200, 550);
        SetInstanceValue(standIn, "iType", 1);
        SetInstanceValue(standIn, "iStart", 1e9);
        Builtin(standIn, b_visible) = false;
        if (!hadLight) CallBuiltin("instance_destroy", {obj::obj_light_player});
        for (const char* name : {"inventory", "store_open", "pause", "loading", "stop", "inDanger", "player_hspeed",
                                 "player_vspeed", "move_switch_hold", "player_hack", "time_room", "player_key"})
            SetGlobal(name, 0);
        SetGlobal("player_exists", 1);
        SetGlobal("dialog", "");
        SetGlobal("firemode", 1);
        SetAt("invdata", 8, 2, 1);  // a weapon in WEAPON A, or the stat balance falls back to the scanner
        SetGlobal("look_dir", 1);
        SetGlobal("playerx", 500);
        SetGlobal("playery", 300);
        CallBuiltin("random_set_seed", {7});
        m_spy = std::make_unique<CallSpy>(std::initializer_list<const char*>{
            "scr_sfx", "scr_popup", "scrQuestSet", "scr_dialog", "scr_light_step_ext", "scr_light_step",
            "scrScanStep", "draw_sprite", "scr_hpup"});
    }

    static ZMObjectBase* Make(int32_t object, double x, double y, double depth) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, depth, object}).toInt());
    }
    // An instance with a 16 x 16 block as its mask, for touching tests.
    static ZMObjectBase* MakeSolid(int32_t object, double x, double y) {
        ZMObjectBase* i = Make(object, x, y, 0);
        Builtin(i, b_sprite_index) = spr::spr_block;
        return i;
    }
    static double Get(ZMObjectBase* i, const BuiltinName& name) { return Builtin(i, name).get().real(); }
    static double Value(ZMObjectBase* i, const char* name) { return InstanceValue(i, name).real(); }
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Element `index` of a global array.
    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static void SetAt(const char* name, int32_t row, int32_t column, const CValue& value) {
        CValue array = GlobalValue(name);
        CValue cells = array[row];
        cells[column] = value;
        array[row] = cells;
        SetGlobal(name, array);
    }
    static double At(const char* name, int32_t index) {
        const CValue array = GlobalValue(name);
        return array[index].real();
    }
    static double At(const char* name, int32_t row, int32_t column) {
        const CValue array = GlobalValue(name);
        return array[row][column].get().real();
    }
    // Runs the instance's animation-end event on its own.
    static void AnimationEnd(ZMObjectBase* i) {
        PerformEvent(i, i, int32_t(Get(i, b_object_index)), EVENT_OTHER, EVENT_OTHER_ANIMATION_END);
    }
    // The pop-ups shown with this text.
    int Popups(const char* text) const {
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls("scr_popup"))
            n += !args.empty() && args[0].isString() && std::string(args[0].text()) == text;
        return n;
    }
    // The spied calls of `name` whose first argument is `first`.
    int CallsWith(const char* name, double first) const {
        int n = 0;
        for (const CallSpy::Args& args : m_spy->Calls(name)) n += !args.empty() && args[0].real() == first;
        return n;
    }

    static inline const BuiltinName b_x{"x"};
    static inline const BuiltinName b_y{"y"};
    static inline const BuiltinName b_depth{"depth"};
    static inline const BuiltinName b_sprite_index{"sprite_index"};
    static inline const BuiltinName b_object_index{"object_index"};
    static inline const BuiltinName b_image_xscale{"image_xscale"};
    static inline const BuiltinName b_visible{"visible"};
    ZMObjectBase* m_control = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};
