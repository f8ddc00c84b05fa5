// The data structures as the lower layers reach them: the provider's posted
// event maps, asynchronous event maps, entry maps, bone maps and GPU state
// maps, and the tables' collision result lists and motion-grid copies.
#include <gtest/gtest.h>

#include <optional>

#include "engine/file/async_request.h"
#include "engine/file/file_state.h"
#include "engine/object/collision/collision_query.h"
#include "engine/code/ds_provider.h"
#include "engine/object/mp_grid.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

// Drives the same structures from two sides: the script builtins through Call, and the engine's
// provider interface through ds. An index made on one side is handed to the other, so the tests
// show that both reach the same maps, lists and grids. SetUp installs the data structures and then
// sets the engine provider for the length of one test. TearDown ends that provider scope first,
// then resets the file state, and leaves the base fixture's own teardown for last.
class DsInstallTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        DataStructures_Install();
        m_provider.emplace(DS_SetProvider, &DS_EngineProvider());
    }
    void TearDown() override {
        m_provider.reset();
        File_ResetState();
        DsTest::TearDown();
    }
    IDataStructureProvider& ds = DS_EngineProvider();
    std::optional<ProviderScope<IDataStructureProvider>> m_provider;
};

TEST_F(DsInstallTest, PostedMapsAreDeliveredThenDestroyed) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, Text("id"), 4.0});
    // This event carries an existing map by its index, while the next one carries plain name and
    // text pairs that become a map only when MapFromAsyncEvent is called during dispatch.
    ds.PostMapEvent(IndexOf(map), 62);
    AsyncEventMap plain;
    AsyncEventMap_AddText(&plain, "status", "done");
    Async_PostEvent(plain, 63);
    std::vector<int32_t> delivered;
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& entries) {
        const int32_t index = ds.MapFromAsyncEvent(&entries);
        delivered.push_back(index);
        if (subtype == 62) {
            EXPECT_EQ(Call("ds_map_find_value", {CValue(double(index)), Text("id")}).real(), 4);
        }
        if (subtype == 63) {
            EXPECT_EQ(std::string(Call("ds_map_find_value", {CValue(double(index)), Text("status")}).text()), "done");
        }
        // The handler destroys whatever map it was given. For the first event that is the very map
        // the script made, so its index must name nothing once dispatch ends.
        ds.MapDestroy(index);
    });
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], IndexOf(map));
    EXPECT_FALSE(DS_Exists(DS_KIND_MAP, IndexOf(map)));
}

TEST_F(DsInstallTest, CollisionListsAppendOrReportAMissingList) {
    const CValue list = Call("ds_list_create");
    EXPECT_TRUE(ds.ListExistsOrReport(IndexOf(list)));
    CValue id = 100001.0;
    ds.ListAppend(IndexOf(list), id.raw());
    EXPECT_EQ(Call("ds_list_find_value", {list, 0.0}).real(), 100001);
    EXPECT_EQ(ReportOf([&] { ds.ListExistsOrReport(5); }), "Data structure with index does not exist.");
    // The list asked about here does exist, so the false answer and the report come from the null
    // provider itself and not from a bad index.
    CNullDataStructureProvider none;
    EXPECT_EQ(ReportOf([&] { EXPECT_FALSE(none.ListExistsOrReport(IndexOf(list))); }),
              "Data structure with index does not exist.")
        << "without data structures every list is missing, and said to be";
}

TEST_F(DsInstallTest, EntryMapsAndMapKeys) {
    // The key "id" comes twice: the first entry wins, so the lookup below gives 1 and not 2.
    DsMapEntry entries[] = {{"id", 1.0}, {"id", 2.0}, {"name", 0.0}};
    // With isText set, the entry's text is stored and its number, 0.0 here, is ignored.
    entries[2].isText = true;
    entries[2].text = "walk";
    const int32_t map = ds.MapFromEntries(entries, 3);
    EXPECT_EQ(Call("ds_map_find_value", {CValue(double(map)), Text("id")}).real(), 1);
    EXPECT_EQ(std::string(Call("ds_map_find_value", {CValue(double(map)), Text("name")}).text()), "walk");
    // MapSetReal overwrites a present key, taking "id" from 1 to 5, whereas the MapAddReal further
    // down leaves the 5 in place and drops its 9.
    ds.MapSetReal(map, "id", 5.0);
    double value = 0;
    EXPECT_TRUE(ds.MapGetReal(map, "id", &value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(ds.MapGetReal(map, "absent", &value));
    EXPECT_FALSE(ds.MapGetReal(map + 1, "id", &value)) << "no such map";
    ds.MapAddReal(map, "id", 9.0);
    EXPECT_TRUE(ds.MapGetReal(map, "id", &value));
    EXPECT_EQ(value, 5) << "adding keeps a key the map holds";
    ds.MapDestroy(map);
    EXPECT_FALSE(ds.MapExists(map));
}

TEST_F(DsInstallTest, ListsTakeTextsAndNumbersAndClear) {
    const CValue list = Call("ds_list_create");
    ASSERT_TRUE(ds.ListExists(IndexOf(list)));
    ds.ListAddString(IndexOf(list), "bone");
    ds.ListAddReal(IndexOf(list), 3.0);
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 2);
    EXPECT_EQ(std::string(Call("ds_list_find_value", {list, 0.0}).text()), "bone");
    ds.ListClear(IndexOf(list));
    EXPECT_EQ(Call("ds_list_size", {list}).real(), 0);
    // The test makes a single list, so the next index up names none.
    EXPECT_FALSE(ds.ListExists(IndexOf(list) + 1));
    ds.ListAddReal(IndexOf(list) + 1, 1.0);  // no such list: nothing happens
}

TEST_F(DsInstallTest, MotionGridCellsCopyBothWays) {
    const int32_t motion = MPGrid_Create(0, 0, 2, 2, 16, 16);
    ASSERT_GE(motion, 0);
    MPGrid_Get(motion)->SetCell(1, 0, -1);
    // The grid must be 2 by 2 like the motion grid, since the copy back requires equal sizes.
    const CValue grid = Call("ds_grid_create", {2.0, 2.0});
    EXPECT_TRUE(ds.GridFromMotionGrid(MPGrid_Get(motion), IndexOf(grid)));
    EXPECT_EQ(Call("ds_grid_get", {grid, 1.0, 0.0}).real(), -1);
    // The cell held -1 in both grids, so reading 0 from the motion grid afterwards proves that the
    // copy back wrote it.
    Call("ds_grid_set", {grid, 1.0, 0.0, 0.0});
    // A text cell arrives in the motion grid as -1, while the number 0 arrives as 0.
    Call("ds_grid_set", {grid, 0.0, 1.0, Text("wall")});
    Call("ds_grid_to_mp_grid", {grid, double(motion)});
    EXPECT_EQ(MPGrid_Get(motion)->GetCell(1, 0), 0);
    EXPECT_EQ(MPGrid_Get(motion)->GetCell(0, 1), -1);
    // One cell against four: the copy is refused with a report.
    const CValue small = Call("ds_grid_create", {1.0, 1.0});
    EXPECT_EQ(ReportOf([&] { Call("ds_grid_to_mp_grid", {small, double(motion)}); }),
              "ds_grid_to_mp_grid :: Error, grid sizes do not match");
    MPGrid_Destroy(motion);
}

TEST_F(DsInstallTest, GpuStateMapsAreRealMaps) {
    const int32_t index = ds.MapCreate();
    ds.MapAddReal(index, "blendenable", 1.0);
    int visited = 0;
    // The callback captures nothing; its counter travels through the untyped pointer that
    // MapForEach passes along.
    const auto count = [](void* n, const RValue*, RValue*) { ++*static_cast<int*>(n); };
    ds.MapForEach(index, count, &visited);
    EXPECT_EQ(visited, 1);
    EXPECT_FALSE(ds.MapExists(index + 1));
    ds.MapForEach(index + 1, count, &visited);
    EXPECT_EQ(visited, 1) << "no such map: nothing is visited";
}

}  // namespace
