// Fixture of the player-rule tests: a started game in a menu room with its
// controller, a fresh character at normal difficulty, the recording stand-ins
// switched on, and helpers to set skills, gear and array elements.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "game/asset_ids.h"
#include "game/stand_ins/stand_in_log.h"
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
        StandIn_Clear();
        StandIn_SetRecording(true);
    }
    void TearDown() override {
        StandIn_SetRecording(false);
        StandIn_Clear();
        RunningGameTest::TearDown();
    }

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
    // The recorded calls of one stand-in.
    static std::vector<StandInCall> CallsOf(const char* script) {
        std::vector<StandInCall> calls;
        for (const StandInCall& c : StandIn_Calls())
            if (c.script == script) calls.push_back(c);
        return calls;
    }

    ZMObjectBase* m_control = nullptr;
};
