// Fixture of the item and orb tests: the player fixture's room and player with
// a built inventory and storage, a stage whose drop flags the tests read, the
// view over the room, and a spy on sounds (recorded only), popups, dialogues
// and the completion (answered by the test's value).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/call_spy.h"
#include "tests/game/player_fixture.h"

// Prepares a player room with an empty storage, fixed stage globals and a call spy, and gives
// derived tests helpers to create items, change the grid and read results. SetUp builds the
// inventory first, then sets the globals and installs the spy last with the names a derived class
// adds through MoreSpied. Array helpers copy a global, change the copy and write it back, because
// the change has to reach the global. Sounds, Popups and Dialogs read from the spy, so they cover
// the calls it still holds.
class ItemTest : public PlayerTest {
protected:
    static constexpr int kStage = 3;

    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        ZMObjectBase* control = FirstInstance(obj::o_control);
        // Fatal, since the next line runs the inventory script on this instance; derived SetUps
        // check HasFatalFailure before going on.
        ASSERT_NE(control, nullptr);
        Call(control, "scr_inv_init");
        CValue storage;
        for (int32_t id = 81; id >= 0; --id) {
            CValue entry;
            entry[1] = 0;
            entry[0] = 0;
            storage[id] = entry;
        }
        SetGlobal("player_storage", storage);
        for (const char* name : {"player_hack", "duvTimer", "timelapse", "stage_loot", "stats_loot", "language"})
            SetGlobal(name, 0);
        SetGlobal("stage_id", kStage);
        SetGlobal("time_room", 5);
        SetGlobal("player_exists", 1);
        Skills({});
        std::vector<const char*> spied = {"scr_sfx", "scr_popup", "scr_dialog", "scr_get_progress"};
        // MoreSpied is virtual and called from SetUp rather than a constructor, so the override of
        // the derived test class is the one that answers.
        for (const char* name : MoreSpied()) spied.push_back(name);
        m_spy = std::make_unique<CallSpy>(spied);
        m_spy->Answer("scr_sfx", [](const CallSpy::Args&) { return CValue(); });
        // Reads m_progress at each call, so a test can change the completion between two items.
        m_spy->Answer("scr_get_progress", [this](const CallSpy::Args&) { return CValue(m_progress); });
    }
    void TearDown() override {
        // The spy is destroyed while the state of the base fixture still exists.
        m_spy.reset();
        PlayerTest::TearDown();
    }
    virtual std::vector<const char*> MoreSpied() const { return {}; }

    static void Skills(std::initializer_list<int> active) {
        CValue skill;
        // Replaces the whole array, so skills switched on by an earlier call go back to 0 unless
        // listed again.
        for (int32_t i = 88; i >= 0; --i) skill[i] = 0;
        for (int n : active) skill[n] = 1;
        SetGlobal("skill", skill);
    }
    // An item handed over by scrItemCreate; null when none was made.
    static ZMObjectBase* Item(double x, double y, double id, double strength = 0, double lid = 0) {
        const int before = InstanceCount(obj::o_item);
        CallScript("scrItemCreate", {x, y, id, strength, lid});
        // Counting before and after tells a refused creation from an older item, which the search
        // below would otherwise return.
        if (InstanceCount(obj::o_item) != before + 1) return nullptr;
        ZMObjectBase* newest = nullptr;
        const CObject* record = Object_GetByIndex(obj::o_item);
        // The newest item is the one with the highest id, so the order of the instance list
        // doesn't matter.
        for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
            if (!newest || static_cast<CInstance*>(node->instance)->m_id > static_cast<CInstance*>(newest)->m_id)
                newest = node->instance;
        return newest;
    }
    static bool Alive(ZMObjectBase* instance) {
        const CObject* record = Object_GetByIndex(obj::o_item);
        // Looks the pointer up by address among the listed items and reads flags from the list's
        // node, so an instance no longer listed is not touched.
        for (const CObjectInstanceNode* node = record->m_instances.first; node; node = node->next)
            if (node->instance == instance) return !(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK);
        return false;
    }
    static double DropFlag(int lid) {
        const CValue row = GlobalValue("stage_drop")[kStage];
        // A stage without a row, or a row too short for lid, counts as an unset flag.
        return row.isArray() && lid < row.length() ? CValue(row[lid]).real() : 0;
    }
    static double G(const char* name) { return GlobalValue(name).real(); }
    // Every tutorial line counted as seen: a tutorial's line holds the player
    // while the dialogue box shows it.
    static void TutorialsSeen() {
        CValue seen;
        for (int32_t k = 69; k >= 0; --k) seen[k] = 1;
        SetGlobal("stage_tutorial", seen);
    }
    static std::string Text(const CValue& v) { return v.isString() ? v.text() : std::string("<not text>"); }
    static void SetAt(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }
    static CValue At(const char* name, int32_t index) { return GlobalValue(name)[index]; }
    static void Put(int32_t row, double item, double amount, double quality = 0) {
        CValue rows = GlobalValue("invdata");
        CValue r = rows[row];
        // Columns 2, 3 and 4 are item, amount and quality; the first two keep what they had.
        r[2] = item;
        r[3] = amount;
        r[4] = quality;
        rows[row] = r;
        SetGlobal("invdata", rows);
    }
    static double Cell(int32_t row, int32_t column) { return CValue(CValue(GlobalValue("invdata")[row])[column]).real(); }
    static double Stored(int32_t id) { return CValue(CValue(GlobalValue("player_storage")[id])[0]).real(); }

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
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> out;
        for (const CallSpy::Args& a : m_spy->Calls("scr_dialog")) out.push_back(Text(a[0]));
        return out;
    }

    double m_progress = 5;
    std::unique_ptr<CallSpy> m_spy;
};
