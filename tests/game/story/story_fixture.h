// Fixture of the story tests: a started game in the statistics room with its
// controller as the caller of the dialogue and quest scripts, empty stage
// tables, relations, reply memory and quest slots, and a spy on sounds and
// pop-ups (sounds only recorded) plus whatever a test adds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/script_value.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

class StoryTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = FirstInstance(obj::o_control);
        ASSERT_NE(m_control, nullptr);
        ResetStory();
        std::vector<const char*> spied = {"scr_sfx", "scr_popup", "scrScanStep"};
        for (const char* name : MoreSpied()) spied.push_back(name);
        m_spy = std::make_unique<CallSpy>(spied);
        m_spy->Answer("scr_sfx", [](const CallSpy::Args&) { return CValue(); });
        // The story's characters stand at the player; the scanner is not under test.
        m_spy->Answer("scrScanStep", [](const CallSpy::Args&) { return CValue(); });
    }
    void TearDown() override {
        m_spy.reset();
        UtilityTest::TearDown();
    }

    // Scripts and builtins a test spies on besides the sounds and pop-ups.
    virtual std::vector<const char*> MoreSpied() const { return {}; }

    // The story state of a new game: no line, no node, nothing remembered or taken.
    static void ResetStory() {
        for (const char* name : {"dialog", "dialogBuffer"}) SetGlobal(name, "");
        for (const char* name : {"character", "characterBuffer", "conversation", "player_karma", "player_energy",
                                 "language", "rido", "pause", "stage_id", "switch_os", "control_gptype"})
            SetGlobal(name, 0);
        SetGlobal("replyStore", Zeros(10));
        SetGlobal("player_relations", Zeros(10));
        SetGlobal("iQuest", Zeros(21));
        SetGlobal("questClosed", Zeros(18));
        SetGlobal("upgrade", Zeros(9));
        for (const char* name : {"stage_unlock", "stage_drop"}) {
            CValue table;
            for (int32_t s = 140; s >= 0; --s) table[s] = Zeros(21);
            SetGlobal(name, table);
        }
    }
    static CValue Zeros(int32_t n) {
        CValue out;
        for (int32_t i = n - 1; i >= 0; --i) out[i] = 0;
        return out;
    }
    static void SetFlag(const char* table, int32_t stage, int32_t flag, const CValue& value) {
        CValue all = GlobalValue(table);
        CValue row = all[stage];
        row[flag] = value;
        all[stage] = row;
        SetGlobal(table, all);
    }
    static double FlagOf(const char* table, int32_t stage, int32_t flag) {
        const CValue all = GlobalValue(table);
        const CValue row = all[stage];
        return CValue(row[flag]).real();
    }
    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static double At(const char* name, int32_t index) { return CValue(GlobalValue(name)[index]).real(); }
    static CValue El(const CValue& array, int32_t i) { return array[i]; }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static std::string Text(const CValue& v) { return v.isString() ? v.text() : std::string("<not text>"); }
    static std::string TextOf(int id) { return Text(CallScript("scr_text", {id})); }
    // A script run with the controller as self.
    CValue Story(const char* script, std::initializer_list<CValue> args = {}) { return Call(m_control, script, args); }
    // The reply ids of a row array.
    static std::vector<int> Ids(const CValue& rows) {
        std::vector<int> out;
        for (int32_t i = 0; i < rows.length(); ++i) out.push_back(El(rows, i).toInt());
        return out;
    }

    std::vector<double> Sounds() const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) out.push_back(a[0].real());
        return out;
    }
    std::vector<std::pair<std::string, double>> Popups() const {
        std::vector<std::pair<std::string, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_popup")) out.emplace_back(Text(a[0]), a[1].real());
        return out;
    }
    void ClearCalls() { m_spy->Clear(); }

    ZMObjectBase* m_control = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};
