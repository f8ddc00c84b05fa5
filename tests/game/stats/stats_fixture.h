// Fixture of the player-rule tests: a started game in a menu room with its
// controller, a fresh character at normal difficulty, a spy on the feedback
// scripts (sounds, damage numbers, pop-ups, rumble, hit freeze), and helpers to
// set skills, gear and array elements.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/game_fixture.h"

class StatsTest : public RunningGameTest {
protected:
    void SetUp() override {
        RunningGameTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = Enter(rm::rm_menu);
        ASSERT_NE(m_control, nullptr);
        for (const char* name : {"hardmode", "hardcore", "casual", "noob", "armor", "player_shield", "player_dash",
                                 "stage_end", "stage_camx", "stage_camy", "iframes", "highlight", "player_epmod",
                                 "player_poison", "player_burn", "player_reserve", "player_energy"})
            SetGlobal(name, 0);
        SetGlobal("fx_numbers", 1);
        SetGlobal("player_oxygen", 100);
        SetGlobal("playerx", 100);
        SetGlobal("playery", 200);
        Skills({});
        m_spy = std::make_unique<CallSpy>(
            std::initializer_list<const char*>{"scr_sfx", "scr_fx_dmgnum", "scr_popup", "scr_rumble", "scr_freeze"});
        // The rules are called here with no instance as self; sounds are only recorded.
        m_spy->Answer("scr_sfx", [](const CallSpy::Args&) { return CValue(); });
    }
    void TearDown() override {
        m_spy.reset();
        RunningGameTest::TearDown();
    }

    // One recorded call: numbers as reals (strings as 0) and the first string argument.
    struct Call {
        std::string script;
        std::vector<double> args;
        std::string text;
    };
    static Call Convert(const std::string& script, const CallSpy::Args& args) {
        Call call{script, {}, ""};
        for (const CValue& a : args) {
            if (a.isString() && call.text.empty()) call.text = a.text();
            call.args.push_back(a.isString() ? 0 : a.real());
        }
        return call;
    }
    // Every spied call since the last clear, in call order.
    std::vector<Call> AllCalls() const {
        std::vector<Call> calls;
        std::map<std::string, size_t> next;
        for (const std::string& name : m_spy->Order()) calls.push_back(Convert(name, m_spy->Calls(name)[next[name]++]));
        return calls;
    }
    void ClearCalls() { m_spy->Clear(); }

    static double G(const char* name) { return GlobalValue(name).real(); }
    // Exactly the given skills active (ids 1 to 88).
    static void Skills(std::initializer_list<int> active) {
        CValue skill = GlobalValue("skill");
        for (int32_t i = 1; i <= 88; ++i) skill[i] = 0;
        for (int n : active) skill[n] = 1;
        SetGlobal("skill", skill);
    }
    // Element `index` of a global array.
    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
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
    static void SetAt(const char* name, int32_t row, int32_t column, const CValue& value) {
        CValue array = GlobalValue(name);
        CValue cells = array[row];
        cells[column] = value;
        array[row] = cells;
        SetGlobal(name, array);
    }
    // An item of the given quality worn in an inventory row.
    static void Wear(int32_t row, int32_t item, int32_t quality = 0) {
        SetAt("invdata", row, 2, item);
        SetAt("invdata", row, 4, quality);
    }
    // The recorded calls of one script.
    std::vector<Call> CallsOf(const char* script) const {
        std::vector<Call> calls;
        for (const CallSpy::Args& args : m_spy->Calls(script)) calls.push_back(Convert(script, args));
        return calls;
    }

    ZMObjectBase* m_control = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};
