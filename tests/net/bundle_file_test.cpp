// The bundle file check: a file of the game's folder that opens for reading,
// tested where the path mapping sends the name.
#include <filesystem>

#include "engine/core/file_areas.h"
#include "tests/support/file_area_fixture.h"

namespace {

class BundleFileTest : public FileAreaTest {};

TEST_F(BundleFileTest, OnlyReadableFilesInTheBundleCount) {
    Put(m_bundle / "data/level.json", "{}");
    Put(m_root / "outside.txt", "x");
    Put(m_save / "saved.txt", "x");
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"data/level.json", true},  {"data", false},           {"missing.txt", false}, {"../outside.txt", false},
        {"saved.txt", false},       {nullptr, false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OSFile_BundleExists(c.name), c.exists) << (c.name ? c.name : "(null)");
}

}  // namespace
