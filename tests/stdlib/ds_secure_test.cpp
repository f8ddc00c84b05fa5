// Secure map files: they load back on the machine that saved them; another
// machine id, a damaged base64 part or a short file loads nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/file_areas.h"
#include "engine/io/base64.h"
#include "engine/stdlib/ds_registry.h"
#include "engine/stdlib/ds_secure.h"
#include "tests/stdlib/ds_fixture.h"

namespace {

// Gives each test its own directory and a fixed machine id, so results do not depend on the
// computer that runs them.
class DsSecureTest : public DsTest {
protected:
    void SetUp() override {
        DsTest::SetUp();
        // The fixture's address is part of the name, which keeps fixtures that are alive at the
        // same time in one process apart.
        m_root = std::filesystem::path(testing::TempDir()) /
                 ("ds_secure_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(m_root);
        // Both roots are the same directory, so a saved file is found again whichever area a load
        // looks in.
        OSFile_SetRoots(m_root.c_str(), m_root.c_str());
        DsSecure_SetMachineId("3f1c9a7e5b2d4c6e8f0a1b2c3d4e5f60");
    }
    void TearDown() override {
        DsSecure_SetMachineId(nullptr);
        OSFile_SetRoots("", "");
        std::filesystem::remove_all(m_root);
        DsTest::TearDown();
    }
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // so callers check the size before they cut it.
    std::string Saved(const char* name) {
        std::ifstream in(m_root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Overwrite(const char* name, const std::string& bytes) {
        std::ofstream(m_root / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::filesystem::path m_root;
};

TEST_F(DsSecureTest, TheTagDependsOnTheMachine) {
    const std::string tag = DsSecure_MachineTag("machine-one");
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
    // The test does not create "dir", so saving has to make the directory. The result 0 means
    // success.
    EXPECT_EQ(Call("ds_map_secure_save", {map, Text("dir/save.dat")}).real(), 0);
    const CValue loaded = Call("ds_map_secure_load", {Text("dir/save.dat")});
    ASSERT_EQ(loaded.kind(), VALUE_REF);
    // Loading builds a new map; the saved one stays as it was.
    EXPECT_NE(IndexOf(loaded), IndexOf(map));
    EXPECT_EQ(std::string(Call("ds_map_find_value", {loaded, Text("name")}).text()), "ada");
    EXPECT_EQ(Call("ds_map_find_value", {loaded, Text("level")}).real(), 7);
}

TEST_F(DsSecureTest, AnEmptyOrMissingMapSavesAnEmptyObject) {
    // No map has index 99. The save still writes a file, with the text of an empty object.
    Call("ds_map_secure_save", {99.0, Text("empty.dat")});
    const std::string bytes = Saved("empty.dat");
    // substr throws when its start lies beyond the end, so a file without the 80-character tag has
    // to stop the test here.
    ASSERT_GT(bytes.size(), 80u);
    EXPECT_EQ(bytes.substr(0, 80), DsSecure_MachineTag(DsSecure_MachineId()));
    uint8_t decoded[16] = {};
    const std::string base64 = bytes.substr(80);
    EXPECT_EQ(Base64_Decode(base64.c_str(), sizeof decoded, decoded), 4u);
    // The zero byte is part of the saved text, so the expected string is built with an explicit
    // length of 4; otherwise it would end after three characters.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), 4), std::string("{ }\0", 4));
    const CValue loaded = Call("ds_map_secure_load", {Text("empty.dat")});
    EXPECT_EQ(Call("ds_map_size", {loaded}).real(), 0);
}

TEST_F(DsSecureTest, ForeignDamagedOrShortFilesLoadNothing) {
    const CValue map = Call("ds_map_create");
    Call("ds_map_add", {map, Text("k"), 1.0});
    Call("ds_map_secure_save", {map, Text("good.dat")});
    const std::string good = Saved("good.dat");
    // Taken before the failing loads. The same count at the end shows that none of them left a map
    // behind.
    const int32_t mapsBefore = DS_Maps().Used();

    DsSecure_SetMachineId("another-machine");
    EXPECT_EQ(Call("ds_map_secure_load", {Text("good.dat")}).real(), -1);
    EXPECT_NE(DebugText().find("not saved on this machine"), std::string::npos);
    // Restores the id, so that the loads below fail because of their contents and not because of
    // the tag.
    DsSecure_SetMachineId("3f1c9a7e5b2d4c6e8f0a1b2c3d4e5f60");

    std::string damaged = good;
    // Index 85 is past the 80-character tag, in the base64 part, and an asterisk is not in that
    // alphabet.
    damaged[85] = '*';
    Overwrite("damaged.dat", damaged);
    const CValue result = Call("ds_map_secure_load", {Text("damaged.dat")});
    EXPECT_EQ(IndexOf(result), -1);
    EXPECT_FALSE(Call("ds_exists", {result, 1.0}).truth());
    EXPECT_NE(DebugText().find("damaged"), std::string::npos);

    // Forty bytes are only half a tag, so there is nothing to compare or decode.
    Overwrite("short.dat", good.substr(0, 40));
    EXPECT_EQ(Call("ds_map_secure_load", {Text("short.dat")}).real(), -1);
    EXPECT_EQ(Call("ds_map_secure_load", {Text("missing.dat")}).real(), -1);
    EXPECT_EQ(DS_Maps().Used(), mapsBefore);
}

TEST_F(DsSecureTest, DecodedTextWithoutTerminatorIsReadWithinItsLength) {
    // Base64 of "{}" with no zero byte after it.
    const std::string bytes = DsSecure_MachineTag(DsSecure_MachineId()) + "e30=";
    // Calls the loader directly, since files written by a save end with a zero byte. These four
    // characters decode to two bytes, and parsing must stop there.
    const int32_t index = DsSecure_Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_TRUE(DS_Exists(DS_KIND_MAP, index));
}

}  // namespace
