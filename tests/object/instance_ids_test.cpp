// New instance ids continue from the general chunk's highest placed id.
#include <cstring>

#include "engine/core/time_source.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/chunk_find.h"
#include "tools/datafile/datafile.h"

namespace {

using InstanceIdTest = InstanceTest;

TEST_F(InstanceIdTest, IdsContinueFromTheHighestPlacedId) {
    datafile::DataFileWriter writer(datafile::kCurrentFormatVersion);
    datafile::GeneralInfo info;
    // Lies well above the 100000 that SetUp sets, so the ids below can only come from the loaded
    // chunk and not from the fixture's start value.
    info.highestInstanceId = 100499;
    writer.WriteGeneral(info);
    const std::vector<uint8_t> file = writer.Finish();
    uint32_t length = 0;
    const uint8_t* chunk = FindChunk(file, "GEN8", &length);
    ASSERT_NE(chunk, nullptr);
    ASSERT_TRUE(GeneralInfo_Load(chunk, length, file.data(), file.size()));
    // The stored number is the last id in use, not the next free one: 100499 here makes the first
    // new instance 100500 and the second 100501.
    EXPECT_EQ(Instance_GetLastId(), 100499);
    CObject* object = AddObject();
    FinishObjects();
    CInstance* first = Create(object);
    CInstance* second = Create(object);
    EXPECT_EQ(first->m_id, 100500);
    EXPECT_EQ(second->m_id, 100501);
    EXPECT_EQ(Instance_Find(100500), first);
    // Clears what GeneralInfo_Load put into the data file state, so that later tests do not see
    // it.
    DataFile_ResetState();
    TimeSource_SetFPS(0.0);
}

}  // namespace
