// The data structures behind the lower layers' tables: posted event maps,
// asynchronous event maps, collision result lists, sequence maps, skeleton
// maps, motion-grid copies and GPU state maps.
#include <gtest/gtest.h>

#include "engine/assets/skeleton_instance.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/io/async_request.h"
#include "engine/object/collision_query.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/frame_passes.h"
#include "engine/object/mp_grid.h"
#include "engine/sequence/sequence_services.h"
#include "engine/stdlib/ds_install.h"
#include "engine/stdlib/ds_registry.h"
#include "tests/stdlib/ds_fixture.h"

namespace {

// Adds the installed service tables to the plain fixture, so that the lower layers' calls reach
// real maps, lists and grids.
class DsInstallTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // Comes after the base setup and is repeated for each test, so no test relies on tables
        // that another one installed.
        DataStructures_Install();
    }
    void TearDown() override {
        // Drops events that are still queued before the base fixture is torn down, in the reverse
        // order of SetUp.
        Async_FreeAll();
        DsTest::TearDown();
    }
};

TEST_F(DsInstallTest, PostedMapsAreDeliveredThenDestroyed) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, Text("id"), 4.0});
    // This event carries a map that exists already. The one posted below carries plain entries,
    // and a map is made for it only on delivery.
    World_Services().postAsyncEvent(IndexOf(map), 62);
    AsyncEventMap plain;
    AsyncEventMap_AddText(&plain, "status", "done");
    Async_PostEvent(plain, 63);
    std::vector<int32_t> delivered;
    FramePassServices& passes = FramePass_Services();
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& entries) {
        // For the first event this returns the posted map's own index, which the check on
        // delivered[0] confirms; no copy is made.
        const int32_t index = passes.makeAsyncMap(&entries);
        delivered.push_back(index);
        if (subtype == 62) {
            EXPECT_EQ(Call("ds_map_find_value", {CValue(double(index)), Text("id")}).real(), 4);
        }
        if (subtype == 63) {
            EXPECT_EQ(std::string(Call("ds_map_find_value", {CValue(double(index)), Text("status")}).text()), "done");
        }
        // Destroying is part of delivery. A script that posts a map gives it away: its index is no
        // longer valid once the event has been handled.
        passes.destroyAsyncMap(index);
    });
    // Stops the test here if an event is missing, since delivered[0] is read next.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], IndexOf(map));
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(map)));
}

TEST_F(DsInstallTest, CollisionListsAppendOrReportAMissingList) {
    const CValue list = Call("ds_list_create");
    CollisionListServices& lists = Collision_ListServices();
    EXPECT_TRUE(lists.getList(IndexOf(list)));
    CValue id = 100001.0;
    lists.append(IndexOf(list), id.raw());
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 100001);
    // No list has index 5, so the lookup raises a script error instead of failing quietly.
    EXPECT_EQ(ReportOf([&] { lists.getList(5); }), "Data structure with index does not exist.");
}

TEST_F(DsInstallTest, SequenceAndSkeletonMaps) {
    // The repeated "id" is deliberate: a lookup gives the first value, 1. The flag isText selects
    // the text in place of the number.
    SequenceMapEntry entries[] = {{"id", 1.0}, {"id", 2.0}, {"name", 0.0}};
    entries[2].isText = true;
    entries[2].text = "walk";
    const int32_t map = Sequence_Services().makeMap(entries, 3);
    EXPECT_EQ(Call("ds_map_find_value", {CValue(double(map)), Text("id")}).real(), 1);
    EXPECT_EQ(std::string(Call("ds_map_find_value", {CValue(double(map)), Text("name")}).text()), "walk");
    SkeletonServices& skeleton = Skeleton_Services();
    // The skeleton services work on the map that the sequence services made, since both use the
    // same registry. The existing "id" changes from 1 to 5.
    skeleton.mapSetReal(map, "id", 5.0);
    double value = 0;
    EXPECT_TRUE(skeleton.mapGetReal(map, "id", &value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(skeleton.mapGetReal(map, "absent", &value));
    Sequence_Services().destroyMap(map);
    EXPECT_FALSE(skeleton.mapExists(map));
}

TEST_F(DsInstallTest, MotionGridCellsCopyBothWays) {
    const int32_t motion = MPGrid_Create(0, 0, 2, 2, 16, 16);
    ASSERT_GE(motion, 0);
    // Cell (1,0) differs from its neighbours, so a copy that swapped columns and rows would be
    // noticed.
    MPGrid_Get(motion)->SetCell(1, 0, -1);
    const CValue grid = Call("ds_grid_create", {2.0, 2.0});
    EXPECT_TRUE(MPGrid_Services().toDsGrid(MPGrid_Get(motion), IndexOf(grid)));
    EXPECT_EQ(Call("ds_grid_get", {grid, 1.0, 0.0}).real(), -1);
    Call("ds_grid_set", {grid, 1.0, 0.0, 0.0});
    // On the way back a real 0 gives 0, while the text "wall" gives -1.
    Call("ds_grid_set", {grid, 0.0, 1.0, Text("wall")});
    Call("ds_grid_to_mp_grid", {grid, double(motion)});
    EXPECT_EQ(MPGrid_Get(motion)->GetCell(1, 0), 0);
    EXPECT_EQ(MPGrid_Get(motion)->GetCell(0, 1), -1);
    const CValue small = Call("ds_grid_create", {1.0, 1.0});
    // A 1 by 1 grid cannot fill the 2 by 2 motion grid; the sizes must match exactly.
    EXPECT_EQ(ReportOf([&] { Call("ds_grid_to_mp_grid", {small, double(motion)}); }),
              "ds_grid_to_mp_grid :: Error, grid sizes do not match");
    // The fixture does not release motion grids, so the test does it.
    MPGrid_FreeAll();
}

TEST_F(DsInstallTest, GpuStateMapsAreRealMaps) {
    GpuStateMapAccess& gpu = GpuState_MapAccess();
    const int32_t index = gpu.create();
    gpu.addReal(gpu.find(index), "blendenable", 1.0);
    int visited = 0;
    // The callback captures nothing and reaches the counter through the context pointer.
    gpu.forEach(
        gpu.find(index), [](void* count, const RValue*, RValue*) { ++*static_cast<int*>(count); }, &visited);
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(gpu.find(index + 1), nullptr);
}

}  // namespace
