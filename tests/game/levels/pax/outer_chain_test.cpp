// A run through the outer ring of the first planet, room after room as a player
// goes: each room is entered from the one before, shows its enemies and raises
// no script error, and its exit to the next room leads there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/script_api.h"
#include "engine/object/instance.h"
#include "game/asset_ids.h"
#include "tests/game/walk_fixture.h"

namespace {
namespace outer_chain_test {

// One stretch of the run: the room it starts from (-1: entered from anywhere),
// then the rooms in the order the player crosses them.
struct Stretch {
    const char* name;
    int32_t from;
    std::vector<int32_t> rooms;
};

class OuterChainTest : public WalkTest {
protected:
    OuterChainTest() { m_untilHandOver = true; }

    // The exit of the current room that leads to `destination`, or null.
    static ZMObjectBase* ExitTo(int32_t destination) {
        const int32_t count = CallBuiltin("instance_number", {obj::o_stage_exit_parent}).toInt();
        for (int32_t i = 0; i < count; ++i) {
            ZMObjectBase* exit = Instance_Find(CallBuiltin("instance_find", {obj::o_stage_exit_parent, i}).toInt());
            if (exit != nullptr && ExitGoal(exit).destination == destination) return exit;
        }
        return nullptr;
    }

    void Run(const Stretch& s) {
        SCOPED_TRACE(s.name);
        int32_t from = s.from;
        for (size_t i = 0; i < s.rooms.size(); ++i) {
            const int32_t room = s.rooms[i];
            SCOPED_TRACE(testing::Message() << "room " << room);
            WalkArrival arrival;
            if (from >= 0) arrival.from = from;
            ASSERT_TRUE(Arrive(room, arrival));
            // The arena's enemies come later, wave by wave from its spawn pads.
            if (room != rm::rm_stage_arena)
                EXPECT_GT(CallBuiltin("instance_number", {obj::enemy_parent}).real(), 0) << "the room shows its enemies";
            if (i + 1 == s.rooms.size()) break;
            ZMObjectBase* exit = ExitTo(s.rooms[i + 1]);
            ASSERT_NE(exit, nullptr) << "no exit to room " << s.rooms[i + 1];
            ASSERT_TRUE(WalkTo(exit, 1800));
            from = room;
        }
        EXPECT_EQ(Errors(), "");
    }
};

TEST_F(OuterChainTest, EachStretchLeadsRoomByRoomAsTheExitsSay) {
    const Stretch stretches[] = {
        {"the sawmill to the desert", -1, {rm::rm_stage_runaway, rm::rm_stage_run, rm::rm_stage_desert}},
        {"the Dronetek HQ to Center Road", -1, {rm::rm_stage_emperor, rm::rm_stage_bossroom, rm::rm_stage_techroad}},
        {"the Cybercomplex to the Recycler", rm::rm_stage_entrance, {rm::rm_stage_tech, rm::rm_stage_ionCorridor}},
        {"the Scout Rift to the arena", rm::rm_stage_mech, {rm::rm_stage_transit, rm::rm_stage_mech, rm::rm_stage_arena}},
        {"Harvester IV", rm::rm_stage_mech, {rm::rm_stage_ionPaxTrap}},
        {"the Mechanism to CereLab C", rm::rm_stage_ladders, {rm::rm_stage_mechanism, rm::rm_stage_ionPaxBrun}},
        {"Logistics", rm::rm_stage_production, {rm::rm_stage_platforms}},
    };
    for (const Stretch& s : stretches) {
        Run(s);
        if (HasFatalFailure()) return;
    }
}

}  // namespace outer_chain_test
}  // namespace
