// Runs through stages room after room as a player goes: each room entered from
// the one before, its enemies shown, its exit to the next room walked to.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

// One stretch of a run: the room it starts from (-1: entered from anywhere),
// then the rooms in the order the player crosses them.
struct ChainStretch {
    const char* name;
    int32_t from;
    std::vector<int32_t> rooms;
};

class StageChainTest : public WalkTest {
protected:
    StageChainTest() { m_untilHandOver = true; }

    // The exit of the current room that leads to `destination`, or null.
    static ZMObjectBase* ExitTo(int32_t destination) {
        const int32_t count = CallBuiltin("instance_number", {obj::o_stage_exit_parent}).toInt();
        for (int32_t i = 0; i < count; ++i) {
            ZMObjectBase* exit = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_exit_parent, i}).toInt());
            if (exit != nullptr && ExitGoal(exit).destination == destination) return exit;
        }
        return nullptr;
    }

    // Rooms whose enemies come later (waves from spawn pads), not on arrival.
    std::set<int32_t> m_enemiesLater;

    void RunStretch(const ChainStretch& s) {
        SCOPED_TRACE(s.name);
        int32_t from = s.from;
        for (size_t i = 0; i < s.rooms.size(); ++i) {
            const int32_t room = s.rooms[i];
            SCOPED_TRACE(testing::Message() << "room " << room);
            WalkArrival arrival;
            if (from >= 0) arrival.from = from;
            ASSERT_TRUE(Arrive(room, arrival));
            if (m_enemiesLater.count(room) == 0) {
                EXPECT_GT(CallBuiltin("instance_number", {obj::enemy_parent}).real(), 0) << "the room shows its enemies";
            }
            if (i + 1 == s.rooms.size()) break;
            ZMObjectBase* exit = ExitTo(s.rooms[i + 1]);
            ASSERT_NE(exit, nullptr) << "no exit to room " << s.rooms[i + 1];
            ASSERT_TRUE(WalkTo(exit, 1800));
            from = room;
        }
        EXPECT_EQ(Errors(), "");
    }
};
