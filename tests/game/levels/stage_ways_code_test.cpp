// The stage tables state what the rooms' codes do with the ways in and the
// teleporters, so that the content checks can hold the layouts to them: every
// arrival's code keeps its instance for exactly the rooms its from= or
// notfrom= filter states (every room of the game tried as the one the player
// comes from), and every teleporter's code sends the player toward the
// target= the table states (a pad whose table states none sends no one).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/code.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/room/room.h"
#include "tests/game/utility_fixture.h"
#include "tools/content/stage_table.h"
#include "tests/support/content_folder.h"

namespace {

// The creation code of the placed instance with code number n of a room, by its name.
CCode* WaysPlacedCode(int32_t room, int32_t n) {
    const CRoom* table = Room_Get(room);
    if (table == nullptr || table->name == nullptr) return nullptr;
    const std::string name = std::string("tsk_RoomCC_") + table->name + "_" + std::to_string(n) + "_Create";
    int32_t count = 0;
    const RoomPlacedInstance* placed = table->PlacedInstances(&count);
    for (int32_t i = 0; i < count; ++i) {
        CCode* code = placed[i].creationCode >= 0 ? Code_GetByIndex(placed[i].creationCode) : nullptr;
        if (code != nullptr && code->m_name != nullptr && name == code->m_name) return code;
    }
    return nullptr;
}

std::string WaysJoin(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
    return out;
}

class StageWaysCodeTest : public UtilityTest {
protected:
    // Runs code `n` of `room` on a fresh instance of `object` at (x, y); the
    // instance, or null when the code removed it.
    ZMObjectBase* RunOn(int32_t room, int32_t n, int32_t object, int32_t x, int32_t y) {
        CCode* code = WaysPlacedCode(room, n);
        EXPECT_NE(code, nullptr) << Room_GetName(room) << " code " << n;
        if (code == nullptr) return nullptr;
        ZMObjectBase* instance = Instance_Find(CallBuiltin("instance_create_depth", {x, y, 0, object}).toInt());
        CValue result;
        EXPECT_TRUE(Code_Execute(instance, instance, code, result.raw()));
        if (!Instance_IsLive(static_cast<CInstance*>(instance))) return nullptr;
        return instance;
    }
    static void Remove(ZMObjectBase* instance) { CallBuiltin("instance_destroy", {Get(instance, "id")}); }

    std::map<int32_t, content::StageTable> m_tables = [] {
        std::vector<std::string> problems;
        auto tables = content::Stage_ReadTables(Tests_ContentFolder(), &problems);
        EXPECT_TRUE(problems.empty()) << problems[0];
        return tables;
    }();
};

TEST_F(StageWaysCodeTest, EveryArrivalsCodeKeepsItForTheRoomsItsFilterStates) {
    ASSERT_FALSE(m_tables.empty());
    SetGlobal("playIntro", 0);
    SetGlobal("hardmode", 0);
    std::vector<std::string> rooms;
    for (int32_t r = 0; r < Room_Count(); ++r) rooms.push_back(Room_Get(r) != nullptr ? Room_GetName(r) : "");
    for (const auto& [index, table] : m_tables) {
        for (const content::StageRow& row : table.rows) {
            if (row.object != "o_player_creator" || row.number < 0) continue;
            std::vector<std::string> kept, removed;
            for (int32_t from = 0; from < int32_t(rooms.size()); ++from) {
                if (rooms[from].empty()) continue;
                SetGlobal("stage_prev", from);
                ZMObjectBase* instance = RunOn(index, row.number, obj::o_player_creator, row.x, row.y);
                (instance != nullptr ? kept : removed).push_back(rooms[from]);
                if (instance != nullptr) Remove(instance);
            }
            const std::vector<std::string>& stated = row.from.empty() ? row.notFrom : row.from;
            const std::vector<std::string>& actual = row.from.empty() ? removed : kept;
            const std::string says = kept.size() < removed.size() ? "from=" + WaysJoin(kept) : removed.empty() ? "no filter" : "notfrom=" + WaysJoin(removed);
            EXPECT_EQ(std::set<std::string>(stated.begin(), stated.end()), std::set<std::string>(actual.begin(), actual.end()))
                << table.file << ":" << row.line << ": code " << row.number << " keeps its arrival as " << says;
        }
        Run(1);  // the removed instances go
    }
}

// The rule the content checks hold the tables to, here held to the generated rooms and
// the rooms' own codes: whatever room the player comes from (a continued game and a
// world-map teleport come from a room the filters do not name), exactly one start stays.
TEST_F(StageWaysCodeTest, EveryWayIntoEveryStageKeepsExactlyOneStart) {
    ASSERT_FALSE(m_tables.empty());
    SetGlobal("playIntro", 0);
    SetGlobal("hardmode", 0);
    for (const auto& [index, table] : m_tables) {
        const CRoom* room = Room_Get(index);
        ASSERT_NE(room, nullptr) << table.file;
        int32_t count = 0;
        const RoomPlacedInstance* placed = room->PlacedInstances(&count);
        std::vector<const RoomPlacedInstance*> starts;
        int32_t spares = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (placed[i].objectIndex == obj::o_player_creator) starts.push_back(&placed[i]);
            if (placed[i].objectIndex == obj::o_player_creator_spare) ++spares;
        }
        if (starts.empty() && spares == 0) continue;
        for (int32_t from = 0; from < Room_Count(); ++from) {
            if (Room_Get(from) == nullptr) continue;
            SetGlobal("stage_prev", from);
            int32_t kept = 0;
            for (const RoomPlacedInstance* start : starts) {
                CCode* code = start->creationCode >= 0 ? Code_GetByIndex(start->creationCode) : nullptr;
                if (code == nullptr) {
                    ++kept;
                    continue;
                }
                ZMObjectBase* instance = Instance_Find(
                    CallBuiltin("instance_create_depth", {start->x, start->y, 0, obj::o_player_creator}).toInt());
                CValue result;
                EXPECT_TRUE(Code_Execute(instance, instance, code, result.raw()));
                if (Instance_IsLive(static_cast<CInstance*>(instance))) {
                    ++kept;
                    Remove(instance);
                }
            }
            if (kept == 0) kept = spares;
            EXPECT_EQ(kept, 1) << Room_GetName(index) << " entered from " << Room_GetName(from) << " keeps " << kept
                               << " starts";
        }
        Run(1);  // the removed instances go
    }
}

TEST_F(StageWaysCodeTest, EveryTeleportersCodeSendsThePlayerTowardTheTargetItsRowStates) {
    ASSERT_FALSE(m_tables.empty());
    for (const auto& [index, table] : m_tables) {
        for (const content::StageRow& row : table.rows) {
            if (row.object != "o_stage_telemin" || row.number < 0) continue;
            ZMObjectBase* pad = RunOn(index, row.number, obj::o_stage_telemin, row.x, row.y);
            if (pad == nullptr) continue;
            const double tarx = Number(pad, "tarx"), tary = Number(pad, "tary");
            Remove(pad);
            std::ostringstream says;
            says << "target=" << tarx << "," << tary;
            if (row.hasTarget) {
                EXPECT_EQ(tarx, row.targetX) << table.file << ":" << row.line << ": code " << row.number << " sets " << says.str();
                EXPECT_EQ(tary, row.targetY) << table.file << ":" << row.line << ": code " << row.number << " sets " << says.str();
            } else {
                EXPECT_EQ(tarx + tary, 0) << table.file << ":" << row.line << ": code " << row.number << " sets " << says.str();
            }
        }
    }
}

}  // namespace
