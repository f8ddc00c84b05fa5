// Secure map files: they load back on the machine that saved them; another
// machine id, a damaged base64 part or a short file loads nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <stdlib.h>

#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/io/base64.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_builtins.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/secure_map_buffer.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/io/ds_secure.h"
#include "engine/io/io_state.h"
#include "tests/stdlib/ds/ds_fixture.h"

namespace {

// Gives each test its own file root and a fixed machine id. Both are set through free functions
// rather than held in the fixture, so TearDown has to put them back before the next test runs.
class DsSecureTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // A fresh folder per test: shards of this program run side by side.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor_ds_secure_XXXXXX").string();
        // mkdtemp writes the final name over the trailing X characters in place, so it needs the
        // string's writable buffer, and m_root can be taken only afterwards. If this assertion
        // fails, the test body is skipped but TearDown still runs, with m_root empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // Both roots point at the same folder, so a file saved by a script call is the one that
        // Saved and Overwrite reach through m_root.
        OSFile_SetRoots(m_root.c_str(), m_root.c_str());
        DsSecure_SetMachineId("3f1c9a7e5b2d4c6e8f0a1b2c3d4e5f60");
    }
    void TearDown() override {
        DsSecure_SetMachineId(nullptr);
        OSFile_SetRoots("", "");
        // The error_code overload keeps remove_all from throwing, so a folder that cannot be
        // deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        DsTest::TearDown();
    }
    // Reads the file as raw bytes, since the saved text holds a tag followed by base64. A missing
    // file gives an empty string, so callers check the size before cutting it up.
    std::string Saved(const char* name) {
        std::ifstream in(m_root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the next load. It creates no folders, so names must lie directly in the root.
    void Overwrite(const char* name, const std::string& bytes) {
        std::ofstream(m_root / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path m_root;
};

TEST_F(DsSecureTest, TheTagDependsOnTheMachine) {
    const std::string tag = DsSecure_MachineTag("machine-one");
    // Other tests cut saved data at offset 80, so a change of tag length breaks them as well.
    EXPECT_EQ(tag.size(), 80u);
    EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(tag, DsSecure_MachineTag("machine-one"));
    EXPECT_NE(tag, DsSecure_MachineTag("machine-two"));
    EXPECT_EQ(DsSecure_MachineTag("x").size(), 80u);  // shorter than the picking index
}

TEST_F(DsSecureTest, SavedMapsLoadBackOnThisMachine) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, Text("name"), Text("ada")});
    Call("ds_map_add", {map, Text("level"), 7.0});
    // The root is a fresh folder, so "dir" does not exist yet and the save has to cope with that.
    // A result of 0 means success.
    EXPECT_EQ(Call("ds_map_secure_save", {map, Text("dir/save.dat")}).real(), 0);
    const CValue loaded = Call("ds_map_secure_load", {Text("dir/save.dat")});
    // A refused load returns the number -1, so the kind is checked before the value is used as a
    // map. The source map is still alive, so the loaded one must have a different index.
    ASSERT_EQ(loaded.kind(), VALUE_REF);
    EXPECT_NE(IndexOf(loaded), IndexOf(map));
    EXPECT_EQ(std::string(Call("ds_map_find_value", {loaded, Text("name")}).text()), "ada");
    EXPECT_EQ(Call("ds_map_find_value", {loaded, Text("level")}).real(), 7);
}

TEST_F(DsSecureTest, AnEmptyOrMissingMapSavesAnEmptyObject) {
    // No map has index 99, yet the save still writes a complete file: the 80-character tag, then
    // the base64 of an empty object.
    Call("ds_map_secure_save", {99.0, Text("empty.dat")});
    const std::string bytes = Saved("empty.dat");
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(bytes.substr(0, 80), DsSecure_MachineTag(DsSecure_MachineId()));
    uint8_t decoded[16] = {};
    const std::string base64 = bytes.substr(80);
    EXPECT_EQ(Base64_Decode(base64.c_str(), sizeof decoded, decoded), 4u);
    // The decoded text is four bytes: a brace, a space, a brace and a zero. The explicit length of
    // 4 keeps the zero in the comparison, where a plain literal would stop before it.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), 4), std::string("{ }\0", 4));
    const CValue loaded = Call("ds_map_secure_load", {Text("empty.dat")});
    EXPECT_EQ(Call("ds_map_size", {loaded}).real(), 0);
}

TEST_F(DsSecureTest, ForeignDamagedOrShortFilesLoadNothing) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, Text("k"), 1.0});
    Call("ds_map_secure_save", {map, Text("good.dat")});
    const std::string good = Saved("good.dat");
    // Taken while the source map is alive and compared at the end, so a failed load that left a
    // half-built map behind would show up.
    const int32_t mapsBefore = DS_Maps().Used();

    // Only the id changes and the file stays as saved, so the refusal can come only from the tag.
    // The id is put back before the other cases, which would otherwise fail for this same reason.
    DsSecure_SetMachineId("another-machine");
    EXPECT_EQ(Call("ds_map_secure_load", {Text("good.dat")}).real(), -1);
    EXPECT_NE(DebugText().find("not saved on this machine"), std::string::npos);
    DsSecure_SetMachineId("3f1c9a7e5b2d4c6e8f0a1b2c3d4e5f60");

    std::string damaged = good;
    // Offset 85 lies past the 80-character tag, so the tag still matches and the load gets as far
    // as the base64, where '*' is not a valid character.
    damaged[85] = '*';
    Overwrite("damaged.dat", damaged);
    const CValue result = Call("ds_map_secure_load", {Text("damaged.dat")});
    EXPECT_EQ(IndexOf(result), -1);
    EXPECT_FALSE(Call("ds_exists", {result, 1.0}).truth());
    EXPECT_NE(DebugText().find("damaged"), std::string::npos);

    // Forty bytes are half a tag, so there is not enough to compare, let alone any data after it.
    Overwrite("short.dat", good.substr(0, 40));
    EXPECT_EQ(Call("ds_map_secure_load", {Text("short.dat")}).real(), -1);
    EXPECT_EQ(Call("ds_map_secure_load", {Text("missing.dat")}).real(), -1);
    EXPECT_EQ(DS_Maps().Used(), mapsBefore);
}

// The secure form kept in script buffers.
class DsSecureBufferTest : public DsSecureTest {
protected:
    void SetUp() override {
        DsSecureTest::SetUp();
        Buffer_RegisterBuiltins();
        SecureMapBuffer_RegisterBuiltins();
    }
    // Undoes SetUp in reverse: the io state goes first, then the machine id, roots and folder, and
    // last the base fixture.
    void TearDown() override {
        Io_ResetState();
        DsSecureTest::TearDown();
    }
    // A map of two entries.
    CValue SampleMap() {
        const CValue map = Call("ds_map_create");
        Call("ds_map_add", {map, Text("name"), Text("ada")});
        Call("ds_map_add", {map, Text("level"), 7.0});
        return map;
    }
    // A fixed buffer holding exactly the bytes, position 0.
    int32_t BufferOf(const std::string& bytes) {
        // Copying straight into m_data leaves the position at 0, ready for a load, but also
        // bypasses the bookkeeping of a normal write, so m_usedSize has to be set by hand.
        const int32_t index = Buffer_Create(int32_t(bytes.size()), BUFFER_FIXED, 1);
        IBuffer* buffer = Buffer_Get(index);
        std::copy(bytes.begin(), bytes.end(), buffer->m_data);
        buffer->m_usedSize = int32_t(bytes.size());
        return index;
    }
};

TEST_F(DsSecureBufferTest, MapsSavedAtTheBufferPositionLoadBackFromIt) {
    const CValue map = SampleMap();
    // Sixteen bytes cannot hold even the tag, so the save has to grow the buffer. The data pointer
    // is therefore read only after the save.
    const CValue buffer = Call("buffer_create", {16.0, double(BUFFER_GROW), 1.0});
    Call("buffer_write", {buffer, double(BUFFER_U8), 9.0});  // the save starts after this byte
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {map, buffer}).real(), 0);
    const IBuffer* raw = Buffer_Get(buffer.toInt());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->m_data[0], 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw->m_data) + 1, 80),
              DsSecure_MachineTag(DsSecure_MachineId()));

    // The save leaves the position behind its last byte. Loading starts at the current position,
    // so it is moved back to offset 1, where the tag begins.
    Call("buffer_seek", {buffer, 0.0, 1.0});
    const CValue loaded = Call("ds_map_secure_load_buffer", {buffer});
    ASSERT_EQ(loaded.kind(), VALUE_REF);
    EXPECT_NE(IndexOf(loaded), IndexOf(map));
    EXPECT_EQ(std::string(Call("ds_map_find_value", {loaded, Text("name")}).text()), "ada");
    EXPECT_EQ(Call("ds_map_find_value", {loaded, Text("level")}).real(), 7);

    // The same bytes as a file load the same way.
    const std::string file(reinterpret_cast<const char*>(raw->m_data) + 1, size_t(raw->m_position - 1));
    // The copied length is the position minus 1, for the leading 9. This relies on the load having
    // moved the position from 1 to the end of what it read.
    Overwrite("copy.dat", file);
    EXPECT_EQ(Call("ds_map_size", {Call("ds_map_secure_load", {Text("copy.dat")})}).real(), 2);
}

TEST_F(DsSecureBufferTest, AFullFixedBufferRefusesTheSaveAndLeavesItAlone) {
    const CValue map = SampleMap();
    // Forty fixed bytes are less than the 80-byte tag, so the save cannot fit and the buffer
    // cannot grow.
    const CValue buffer = Call("buffer_create", {40.0, double(BUFFER_FIXED), 1.0});
    EXPECT_LT(Call("ds_map_secure_save_buffer", {map, buffer}).real(), 0);
    const IBuffer* raw = Buffer_Get(buffer.toInt());
    // All 40 bytes still being zero, with the position at 0, rules out a partly written tag.
    EXPECT_EQ(std::count(raw->m_data, raw->m_data + raw->m_size, 0), 40);
    EXPECT_EQ(raw->m_position, 0);
    EXPECT_EQ(Call("ds_map_size", {map}).real(), 2);
    // The capture has to be in place before the call. A missing buffer raises an error besides
    // returning -1, while for the full buffer only the negative result is checked.
    ErrorCaptureScope errors;
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {map, 77.0}).real(), -1);
    EXPECT_TRUE(errors.Raised());  // no such buffer
}

TEST_F(DsSecureBufferTest, ForeignShortMissingOrDamagedBuffersLoadNothing) {
    const CValue map = SampleMap();
    const CValue saved = Call("buffer_create", {1.0, double(BUFFER_GROW), 1.0});
    Call("ds_map_secure_save_buffer", {map, saved});
    const IBuffer* raw = Buffer_Get(saved.toInt());
    // The save began at position 0, so the position now equals the number of bytes saved.
    const std::string good(reinterpret_cast<const char*>(raw->m_data), size_t(raw->m_position));
    std::string damaged = good;
    damaged[85] = '*';
    DsSecure_SetMachineId("another-machine");
    // The id is switched just long enough to make another machine's tag. The data behind it is the
    // good data, so nothing but the tag can cause the refusal.
    const std::string foreign = DsSecure_MachineTag(DsSecure_MachineId()) + good.substr(80);
    DsSecure_SetMachineId("3f1c9a7e5b2d4c6e8f0a1b2c3d4e5f60");
    const int32_t mapsBefore = DS_Maps().Used();

    struct Case {
        const char* name;
        double buffer;
        bool reference;  // a map reference naming no map, rather than the number -1
    };
    const Case cases[] = {
        {"another machine", double(BufferOf(foreign)), false},
        {"shorter than the tag", double(BufferOf(good.substr(0, 40))), false},
        {"no such buffer", 99.0, false},
        {"damaged base64", double(BufferOf(damaged)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CValue result = Call("ds_map_secure_load_buffer", {c.buffer});
        // Failures up to the tag check give the plain number -1. Damaged base64 is found only
        // after the tag has matched, and gives a map reference with index -1 instead.
        if (c.reference) {
            ASSERT_EQ(result.kind(), VALUE_REF);
            EXPECT_EQ(IndexOf(result), -1);
        } else {
            EXPECT_EQ(result.kind(), VALUE_REAL);
            EXPECT_EQ(result.real(), -1);
        }
    }
    EXPECT_EQ(DS_Maps().Used(), mapsBefore);
}

TEST_F(DsSecureTest, DecodedTextWithoutTerminatorIsReadWithinItsLength) {
    // Base64 of "{}" with no zero byte after it.
    const std::string bytes = DsSecure_MachineTag(DsSecure_MachineId()) + "e30=";
    // The four characters decode to just the two braces, whereas a saved map ends in a zero byte.
    // A reader that looked for that zero would run past the decoded bytes, so the parse has to
    // stop at the decoded length and still produce a map.
    const int32_t index = DsSecure_Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(DS_Exists(DS_KIND_MAP, index));
}

}  // namespace
