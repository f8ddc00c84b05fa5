// The runner interface's slots reach the engine's own services: maps and
// lists built by a library, events posted with and without a buffer, buffers
// created, filled, read and copied out, and files mapped through the save
// area and the bundle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/code/io_provider.h"
#include "engine/code/runner_interface.h"
#include "engine/core/file_areas.h"
#include "engine/core/sandbox.h"
#include "engine/file/async_request.h"
#include "engine/file/buffer.h"
#include "engine/file/file_state.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/io_provider_install.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"
#include "engine/code/ds_provider.h"
#include "engine/stdlib/ds/ds_install.h"
#include "engine/stdlib/ds/ds_list.h"
#include "engine/stdlib/ds/ds_map.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/stdlib_state.h"
#include "tests/support/value_fixture.h"

namespace {

namespace fs = std::filesystem;

// Library code reaches the engine through a table of untyped pointers, and the tests call it the
// same way: Slot casts the entry at a number to the signature written at the call. Nothing checks
// that cast, so number and signature must be changed together. const_cast comes first because
// reinterpret_cast may not drop const. One fixture runs the slots with the engine's data structure
// and input/output providers installed, the other with none. Results are then checked through the
// engine's own lookups, such as DsMap_Get and Buffer_Get, rather than through the slots alone.
template <typename F>
F Slot(const ZMRunnerInterface& table, int index) {
    return reinterpret_cast<F>(const_cast<void*>(table.slot[index]));
}

class RunnerServicesTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        RunnerInterface_Fill(&m_table);
    }
    // The provider scopes are members, so they are still installed while these resets run and end
    // only when the fixture object is destroyed.
    void TearDown() override {
        File_ResetState();
        Io_ResetState();
        Stdlib_ResetState();
        ValueTest::TearDown();
    }
    // The text form of a map entry ("" when absent).
    static std::string Entry(int32_t map, const char* key) {
        const CDS_Map* m = DsMap_Get(map);
        const DsMapNode* node = m != nullptr ? m->FindText(key) : nullptr;
        if (node == nullptr) return "";
        // Works on a copy so that masking the kind leaves the marks on the stored entry in place.
        RValue plain = node->value;
        plain.kind &= KIND_MASK;
        if (RValue_Kind(&plain) == VALUE_STRING) return RValue_GetStringOrEmpty(&plain);
        // The prefix keeps an int64 apart from a real: 7 reads "int64:7" as an int64 and
        // "7.000000" as a real.
        if (RValue_Kind(&plain) == VALUE_INT64) return "int64:" + std::to_string(plain.v64);
        return std::to_string(plain.real);
    }

    ZMRunnerInterface m_table{};
    // The program's data structures and input/output area answer the slots.
    const ProviderScope<IDataStructureProvider> m_ds{DS_SetProvider, &DS_EngineProvider()};
    // Built with the fixture object, so both providers are in place before SetUp fills the table.
    const ProviderScope<IIoProvider> m_io{Io_SetProvider, &Io_EngineProvider()};
};

TEST_F(RunnerServicesTest, LibrariesBuildMapsAndListsAndPostThemAsEvents) {
    auto fromPairs = Slot<int (*)(int, ...)>(m_table, 47);
    auto addReal = Slot<bool (*)(int, const char*, double)>(m_table, 48);
    auto addString = Slot<bool (*)(int, const char*, const char*)>(m_table, 49);
    auto addInt64 = Slot<bool (*)(int, const char*, int64_t)>(m_table, 50);
    auto listCreate = Slot<int (*)()>(m_table, 56);
    auto mapAddList = Slot<void (*)(int, const char*, int)>(m_table, 57);
    auto listAddMap = Slot<void (*)(int, int)>(m_table, 58);
    auto listAddInt64 = Slot<void (*)(int, int64_t)>(m_table, 66);
    auto mapDestroy = Slot<void (*)(int)>(m_table, 74);
    auto postEvent = Slot<void (*)(int, int)>(m_table, 45);

    // The count is followed by a key, a number and a string for each pair. A null string selects
    // the number, so "id" holds 7.0, while "status" holds "done" and its 0.0 is ignored. The null
    // needs its cast and the numbers their decimal point, since arguments passed through an
    // ellipsis are not converted to the type the callee reads.
    const int map = fromPairs(2, "id", 7.0, static_cast<const char*>(nullptr), "status", 0.0, "done");
    ASSERT_GE(map, 0);
    EXPECT_EQ(Entry(map, "id"), std::to_string(7.0));
    EXPECT_EQ(Entry(map, "status"), "done");
    EXPECT_TRUE(addReal(map, "gain", 0.5));
    EXPECT_FALSE(addReal(map, "gain", 1.0)) << "a key already there is kept";
    EXPECT_TRUE(addString(map, "name", "pad"));
    // 2 to the power 40 does not fit in 32 bits, so a slot that narrowed the value would show up
    // in the next check.
    EXPECT_TRUE(addInt64(map, "big", int64_t{1} << 40));
    EXPECT_EQ(Entry(map, "big"), "int64:" + std::to_string(int64_t{1} << 40));
    EXPECT_FALSE(addReal(map + 100, "x", 1.0)) << "no such map";

    // A count of zero gives an empty map, used here as the innermost part of the nesting.
    const int inner = fromPairs(0);
    const int list = listCreate();
    ASSERT_GE(list, 0);
    listAddMap(list, inner);
    listAddInt64(list, 5);
    // The nesting is now map, then list, then inner map; the destroy at the end of the test has to
    // follow both steps.
    mapAddList(map, "items", list);
    const CDS_List* l = DS_GetList(list);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->Size(), 2);
    EXPECT_NE(l->GetValue(0)->kind & DS_MARK_MAP, 0u) << "the map is marked as a nested map";
    EXPECT_NE(DsMap_Get(map)->FindText("items")->value.kind & DS_MARK_LIST, 0u);

    // A library takes its request ids from the engine's own counter.
    auto* counter = static_cast<int32_t*>(const_cast<void*>(m_table.slot[55]));
    // Takes the old value and moves the counter on. The engine's next id being id + 1 shows that
    // both sides use the same integer, not a copy.
    const int32_t id = (*counter)++;
    EXPECT_EQ(Async_PeekNextId(), id + 1);

    // The event's map is the library's own; the frame destroys it afterwards.
    postEvent(map, 70);
    // Posting only queues the event; the handler runs inside Async_Dispatch and notes the subtype
    // with the map index it was given.
    std::vector<std::pair<int32_t, int32_t>> delivered;
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& event) {
        delivered.emplace_back(subtype, DS_EngineProvider().MapFromAsyncEvent(&event));
    });
    // Comparing the whole list also catches an event delivered twice, or one carrying a new map
    // instead of the library's.
    EXPECT_EQ(delivered, (std::vector<std::pair<int32_t, int32_t>>{{70, map}}));

    // Destroying the map takes the nested list and its nested map with it.
    mapDestroy(map);
    EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(DS_GetList(list), nullptr);
    EXPECT_EQ(DsMap_Get(inner), nullptr);
}

TEST_F(RunnerServicesTest, LibrariesCreateFillAndCopyBuffers) {
    auto create = Slot<int (*)(int, int, int)>(m_table, 53);
    auto copyIn = Slot<int (*)(int, int, const uint8_t*, int, bool, bool)>(m_table, 52);
    auto copyOut = Slot<bool (*)(int, uint8_t**, int*)>(m_table, 51);
    auto get = Slot<void* (*)(int)>(m_table, 85);
    auto tell = Slot<int (*)(void*)>(m_table, 86);
    auto data = Slot<void* (*)(void*)>(m_table, 87);
    auto postWithBuffer = Slot<void (*)(int, int, int)>(m_table, 46);
    auto fromPairs = Slot<int (*)(int, ...)>(m_table, 47);

    const int buffer = create(16, BUFFER_FIXED, 1);
    ASSERT_GE(buffer, 0);
    const uint8_t bytes[] = {1, 2, 3, 4};
    // The answer is the end of the written range, not the number of bytes: offset 2 plus 4 bytes
    // gives 6.
    EXPECT_EQ(copyIn(buffer, 2, bytes, 4, false, false), 6);
    void* object = get(buffer);
    ASSERT_EQ(object, Buffer_Get(buffer));
    // Copying in at an explicit offset leaves the buffer's own position at 0.
    EXPECT_EQ(tell(object), 0);
    const auto* stored = static_cast<const uint8_t*>(data(object));
    EXPECT_EQ(std::vector<uint8_t>(stored + 2, stored + 6), std::vector<uint8_t>(bytes, bytes + 4));

    uint8_t* block = nullptr;
    int size = -1;
    ASSERT_TRUE(copyOut(buffer, &block, &size));
    // The size handed out is the used size, which must reach at least byte 6, where the copied
    // range ends.
    ASSERT_EQ(size, Buffer_Get(buffer)->m_usedSize);
    ASSERT_GE(size, 6);
    EXPECT_EQ(std::vector<uint8_t>(block + 2, block + 6), std::vector<uint8_t>(bytes, bytes + 4));
    // The block belongs to the caller and is released with the engine's allocator; the buffer
    // itself stays alive and is posted below.
    Mem_Free(block);

    // A bad index: the buffer service's answers.
    EXPECT_FALSE(copyOut(buffer + 50, &block, &size));
    // block still held the address freed above, so null here shows that a failed copy overwrites
    // both outputs and leaves no stale pointer behind.
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(copyIn(buffer + 50, 0, bytes, 4, false, false), -1);
    EXPECT_EQ(get(buffer + 50), nullptr);

    // An event with the buffer attached frees it after delivery.
    const int map = fromPairs(0);
    // The buffer goes with the event from here on, so the test does not free it itself.
    postWithBuffer(map, buffer, 60);
    int32_t events = 0;
    Async_Dispatch([&](int32_t subtype, const AsyncEventMap& event) {
        // Adds 1 only when both the subtype and the map match; an event with another map would
        // leave the count at 0.
        events += subtype == 60 && DS_EngineProvider().MapFromAsyncEvent(&event) == map;
    });
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

// Without the data structures and the input/output area (their null
// objects), every map, list and buffer slot answers as a bad index does and
// nothing is posted; the id counter is still one counter.
class RunnerSlotsWithoutServicesTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        RunnerInterface_Fill(&m_table);
    }
    void TearDown() override {
        File_ResetState();
        ValueTest::TearDown();
    }
    // A null provider leaves the slots without a service behind them. As a member it is set before
    // SetUp fills the table.
    const ProviderScope<IDataStructureProvider> m_ds{DS_SetProvider, nullptr};
    const ProviderScope<IIoProvider> m_io{Io_SetProvider, nullptr};
    ZMRunnerInterface m_table{};
};

TEST_F(RunnerSlotsWithoutServicesTest, EverySlotAnswersAsABadIndex) {
    // The slots are called while this array is initialised, and bool answers are widened to int so
    // that all the cases share one type. The loop below only compares.
    const struct {
        const char* slot;
        int answer;
        int expected;
    } cases[] = {
        {"map from pairs", Slot<int (*)(int, ...)>(m_table, 47)(1, "id", 7.0, static_cast<const char*>(nullptr)), -1},
        {"map add real", Slot<bool (*)(int, const char*, double)>(m_table, 48)(0, "id", 1.0), false},
        {"map add string", Slot<bool (*)(int, const char*, const char*)>(m_table, 49)(0, "id", "x"), false},
        {"list create", Slot<int (*)()>(m_table, 56)(), -1},
        {"buffer create", Slot<int (*)(int, int, int)>(m_table, 53)(16, BUFFER_FIXED, 1), -1},
        {"buffer copy in", Slot<int (*)(int, int, const uint8_t*, int, bool, bool)>(m_table, 52)(
                               0, 0, reinterpret_cast<const uint8_t*>("abcd"), 4, false, false),
         -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, c.expected) << c.slot;

    // Starts as a non-null address, and size as -1, so the checks can tell outputs that were
    // cleared from outputs never written. The address is not read through.
    uint8_t* block = reinterpret_cast<uint8_t*>(&m_table);
    int size = -1;
    EXPECT_FALSE(Slot<bool (*)(int, uint8_t**, int*)>(m_table, 51)(0, &block, &size));
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(Slot<void* (*)(int)>(m_table, 85)(0), nullptr);
    // Nothing to act on: these do nothing.
    Slot<void (*)(int, const char*, int)>(m_table, 57)(0, "items", 1);
    Slot<void (*)(int, int)>(m_table, 58)(0, 1);
    Slot<void (*)(int)>(m_table, 59)(0);
    Slot<void (*)(int)>(m_table, 60)(0);
    Slot<void (*)(int)>(m_table, 74)(0);
    // Both posting slots are tried, without and with a buffer; the dispatch that follows would
    // count anything they had queued.
    Slot<void (*)(int, int)>(m_table, 45)(0, 60);
    Slot<void (*)(int, int, int)>(m_table, 46)(0, 0, 60);
    int32_t events = 0;
    Async_Dispatch([&](int32_t, const AsyncEventMap&) { ++events; });
    EXPECT_EQ(events, 0) << "no event is posted";
    // Asked for twice: the address must be non-null and the same both times, since a library may
    // keep the pointer.
    int32_t* counter = RunnerInterface_AsyncIdCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(RunnerInterface_AsyncIdCounter(), counter);
}

// Names map through the save area and the bundle as the engine's own file
// functions map them.
TEST_F(RunnerServicesTest, FileSlotsMapThroughTheSaveAreaAndTheBundle) {
    // The process id keeps test processes running side by side out of each other's directories.
    const fs::path root = fs::temp_directory_path() / ("vantor_runner_" + std::to_string(::getpid()));
    fs::create_directories(root / "save");
    fs::create_directories(root / "bundle");
    OSFile_SetRoots((root / "save").c_str(), (root / "bundle").c_str());
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before a slot looks for it. The directories must exist by then, as a stream does not create
    // them.
    std::ofstream(root / "bundle" / "level.dat") << "x";
    std::ofstream(root / "save" / "slot.sav") << "y";

    auto bundleExists = Slot<bool (*)(const char*)>(m_table, 61);
    auto mapBundle = Slot<bool (*)(char*, int, const char*)>(m_table, 62);
    auto saveExists = Slot<bool (*)(const char*)>(m_table, 63);
    auto mapSave = Slot<bool (*)(char*, int, const char*)>(m_table, 64);
    EXPECT_TRUE(bundleExists("level.dat"));
    EXPECT_FALSE(bundleExists("missing.dat"));
    EXPECT_TRUE(saveExists("slot.sav"));
    char out[512];
    ASSERT_TRUE(mapBundle(out, sizeof out, "level.dat"));
    EXPECT_EQ(fs::path(out), root / "bundle" / "level.dat");
    // Neither the file nor its "saves" directory exists, so mapping a name must not depend on
    // finding it.
    ASSERT_TRUE(mapSave(out, sizeof out, "saves/new.sav"));
    EXPECT_EQ(fs::path(out), root / "save" / "saves" / "new.sav");
    // Filled with "abc" so that the empty string checked below proves the slot cleared the buffer,
    // rather than leaving the old text or part of a path.
    char small[4] = "abc";
    EXPECT_FALSE(mapSave(small, sizeof small, "saves/new.sav")) << "a path that does not fit is not cut short";
    EXPECT_STREQ(small, "");
    EXPECT_FALSE(mapSave(out, sizeof out, "/etc/passwd")) << "the sandbox refuses it";

    // The roots are process-wide, so they are cleared before the tree they point to is removed;
    // later tests would otherwise map into a deleted directory.
    OSFile_SetRoots("", "");
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(root, ignored);
}

}  // namespace
