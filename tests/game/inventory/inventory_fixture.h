// Fixture of the inventory tests: a started game in the statistics room with
// its controller as the caller of the inventory scripts, a freshly built
// inventory, a spy on sounds and popups (sounds only recorded), and helpers
// to fill and read grid rows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/script_value.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/utility_fixture.h"

class InventoryTest : public UtilityTest {
protected:
    void SetUp() override {
        UtilityTest::SetUp();
        if (HasFatalFailure()) return;
        m_control = FirstInstance(obj::o_control);
        ASSERT_NE(m_control, nullptr);
        for (const char* name : {"hardmode", "hardcore", "language", "slot", "stage", "highlight", "firemode"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        Skills({});
        Call(m_control, "scr_inv_init");
        CValue storage;
        for (int32_t id = 81; id >= 0; --id) {
            CValue entry;
            entry[1] = 0;
            entry[0] = 0;
            storage[id] = entry;
        }
        SetGlobal("player_storage", storage);
        std::vector<const char*> spied = {"scr_sfx", "scr_popup"};
        for (const char* name : MoreSpied()) spied.push_back(name);
        m_spy = std::make_unique<CallSpy>(spied);
        m_spy->Answer("scr_sfx", [](const CallSpy::Args&) { return CValue(); });
    }
    void TearDown() override {
        m_spy.reset();
        UtilityTest::TearDown();
    }

    // Scripts and builtins a test spies on besides the sounds and popups.
    virtual std::vector<const char*> MoreSpied() const { return {}; }
    // A script run with the controller as self.
    CValue Inv(const char* script, std::initializer_list<CValue> args = {}) { return Call(m_control, script, args); }

    // Exactly the given skills learned and on.
    static void Skills(std::initializer_list<int> active) {
        CValue skill;
        for (int32_t i = 88; i >= 0; --i) skill[i] = 0;
        for (int n : active) skill[n] = 1;
        SetGlobal("skill", skill);
    }
    // Item, amount and quality of a grid row.
    static void Put(int32_t row, double item, double amount, double quality = 0) {
        CValue rows = GlobalValue("invdata");
        CValue r = rows[row];
        r[2] = item;
        r[3] = amount;
        r[4] = quality;
        rows[row] = r;
        SetGlobal("invdata", rows);
    }
    static std::array<double, 5> Row(int32_t row) {
        const CValue rows = GlobalValue("invdata");
        const CValue r = rows[row];
        std::array<double, 5> out{};
        for (int32_t c = 0; c < 5; ++c) out[static_cast<size_t>(c)] = CValue(r[c]).real();
        return out;
    }
    static double Item(int32_t row) { return Row(row)[2]; }
    static double Amount(int32_t row) { return Row(row)[3]; }
    static double Quality(int32_t row) { return Row(row)[4]; }
    // Fills bag rows 11-35 with single units of `item`.
    static void FillBag(double item) {
        for (int32_t row = 11; row <= 35; ++row) Put(row, item, 1, 0);
    }
    static void Store(int32_t id, double count, double quality = 0) {
        CValue storage = GlobalValue("player_storage");
        CValue entry = storage[id];
        entry[0] = count;
        entry[1] = quality;
        storage[id] = entry;
        SetGlobal("player_storage", storage);
    }
    // Element i of an array value.
    static CValue El(const CValue& array, int32_t i) { return array[i]; }
    static double Stored(int32_t id) { return El(El(GlobalValue("player_storage"), id), 0).real(); }
    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    static std::string Text(const CValue& v) { return v.isString() ? v.text() : std::string("<not text>"); }

    // The sounds played since the last clear.
    std::vector<double> Sounds() const {
        std::vector<double> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_sfx")) out.push_back(a[0].real());
        return out;
    }
    // The popups queued since the last clear: text and colour.
    std::vector<std::pair<std::string, double>> Popups() const {
        std::vector<std::pair<std::string, double>> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_popup")) out.emplace_back(Text(a[0]), a[1].real());
        return out;
    }
    void ClearCalls() { m_spy->Clear(); }

    ZMObjectBase* m_control = nullptr;
    std::unique_ptr<CallSpy> m_spy;
};
