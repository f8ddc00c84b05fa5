// Fixture of the enemy tests: the player tests' room with its 16 px floor, a
// fixed seed, the globals the enemy scripts read at their neutral values, the
// progress tables sized as the core sizes them, and helpers to place enemies
// and read their variables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/call_spy.h"
#include "tests/game/player_fixture.h"

class EnemyTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        SetGlobal("mouselock", 0);
        for (const char* name : {"stage_id", "hardmode", "hardcore", "homerun", "stats_died", "killall", "loading",
                                 "stop", "timelapse", "glitch", "minigame", "stats_kills", "stats_bosskills",
                                 "screenshake", "stage_loot", "firemode", "scanCrit", "stage_camx", "stage_camy",
                                 "scorecap", "player_exists", "view_xw2", "view_yh2"})
            SetGlobal(name, 0);
        SetGlobal("dialog", "");
        SetGlobal("time_room", 5);
        SetGlobal("repairtime", 200);
        SetGlobal("player_level", 1);
        SetGlobal("view_x", 0);
        SetGlobal("view_y", 0);
        SetGlobal("view_xw", 384);
        SetGlobal("view_yh", 216);
        SetGlobal("playerx", -500);
        SetGlobal("playery", -500);
        ClearTable("stage_boss", 24);
        ClearTable("stage_visited", 124);
        ClearRows("stage_unlock", 124, 16);
        CallBuiltin("random_set_seed", {4044});
    }
    void TearDown() override {
        m_spy.reset();
        PlayerTest::TearDown();
    }

    // Every entry of a global array to 0, the array edited in place when there is one.
    static void ClearTable(const char* name, int32_t size) {
        CValue array = GlobalValue(name);
        if (!array.isArray()) array = CValue();
        for (int32_t i = 0; i < size; ++i) array[i] = 0;
        SetGlobal(name, array);
    }
    static void ClearRows(const char* name, int32_t rows, int32_t columns) {
        CValue table = GlobalValue(name);
        if (!table.isArray()) table = CValue();
        for (int32_t r = 0; r < rows; ++r) {
            CValue row = r < table.length() ? table[r] : CValue();
            if (!row.isArray()) row = CValue();
            for (int32_t c = 0; c < columns; ++c) row[c] = 0;
            table[r] = row;
        }
        SetGlobal(name, table);
    }
    static void SetCell(const char* name, int32_t row, int32_t column, const CValue& value) {
        CValue table = GlobalValue(name);
        CValue cells = table[row];
        cells[column] = value;
        table[row] = cells;
        SetGlobal(name, table);
    }
    static void SetItem(const char* name, int32_t index, const CValue& value) {
        CValue array = GlobalValue(name);
        array[index] = value;
        SetGlobal(name, array);
    }

    // Element `index` of a global array, and a cell of a global table of rows.
    static double At(const char* name, int32_t index) {
        const CValue array = GlobalValue(name);
        return array[index].real();
    }
    static double CellOf(const char* name, int32_t row, int32_t column) {
        const CValue table = GlobalValue(name);
        const CValue cells = table[row];
        return cells[column].real();
    }

    // An enemy of the object at (x, y): its Create event sets it up; then it
    // gets a 16 x 16 block as its sprite and mask.
    static ZMObjectBase* Enemy(int32_t object, double x, double y) {
        ZMObjectBase* enemy = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        if (enemy) {
            Set(enemy, "sprite_index", spr::spr_block);
            Set(enemy, "mask_index", spr::spr_block);
        }
        return enemy;
    }
    // A dummy (the enemy set-up without a table row) that runs the core's
    // step and draw every frame as a standard enemy does: the dummy object
    // itself is set up and never steps, so the instance takes on the events
    // of kStepper, a standard enemy without a piece of its own.
    static constexpr int32_t kStepper = obj::o_enemy_crawler;
    static ZMObjectBase* Stepping(ZMObjectBase* dummy) {
        if (!dummy) return dummy;
        const double sprite = Get(dummy, "sprite_index");
        const double mask = Get(dummy, "mask_index");
        Instance_Change(dummy, kStepper, false);
        Set(dummy, "sprite_index", sprite);
        Set(dummy, "mask_index", mask);
        return dummy;
    }
    // An enemy as its Create event leaves it, sprite and all.
    static ZMObjectBase* Fresh(int32_t object, double x = 200, double y = 100) {
        return Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
    }
    static void Kill(int32_t object) { CallBuiltin("instance_destroy", {object}); }
    // The first instance of an object not destroyed (a destroyed one stays
    // listed until the end of the frame).
    static ZMObjectBase* LiveOne(int32_t object) {
        const CObject* record = Object_GetByIndex(object);
        for (const CObjectInstanceNode* node = record ? record->m_instances.first : nullptr; node; node = node->next)
            if (!(node->instance->m_instanceFlags & INSTANCE_NOT_LIVE_MASK)) return node->instance;
        return nullptr;
    }
    // A player at rest on the floor, published as present.
    ZMObjectBase* PlayerAt(double x) {
        RemovePlayer();  // the room's own creator may have brought one in elsewhere
        ZMObjectBase* player = Spawn(x);
        SetGlobal("mouselock", 0);
        return player;
    }
    // The id of an instance, and whether the instance of an id still exists
    // (one destroyed in this frame does not).
    static double Id(ZMObjectBase* instance) { return Get(instance, "id"); }
    static bool Exists(double id) { return CallBuiltin("instance_exists", {id}).truth(); }
    void Spy(std::initializer_list<const char*> names) { m_spy = std::make_unique<CallSpy>(names); }

    std::unique_ptr<CallSpy> m_spy;
};
