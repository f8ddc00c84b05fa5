// The cameras' part of a saved game: a table with gaps comes back slot for
// slot with every field, new cameras fill the gaps, and a damaged section
// fails without growing the table.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/file/buffer.h"
#include "engine/io/camera_save.h"
#include "engine/room/camera.h"
#include "engine/value/value.h"
#include "tests/support/value_fixture.h"

namespace {

class CameraSaveTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Camera_ResetAll();
    }
    void TearDown() override {
        Camera_ResetAll();
        ValueTest::TearDown();
    }
};

TEST_F(CameraSaveTest, TheTableComesBackSlotForSlot) {
    CCamera* a = CameraManager_Create();
    CCamera* b = CameraManager_Create();
    CCamera* c = CameraManager_Create();
    b->viewX = 12.5f;
    b->viewW = 320.0f;
    b->angle = 45.0f;
    b->target = 100004;
    b->is2D = false;
    b->projMatrix[5] = -3.0f;
    RValue_FreeIfNeeded(&b->beginScript);
    RValue_InitReal(&b->beginScript, 7);
    const int32_t aId = a->id, bId = b->id, cId = c->id;
    CameraManager_Destroy(aId);  // a gap in the table
    IBuffer buffer(256, BUFFER_GROW, 1);
    ASSERT_TRUE(CameraManager_SaveToBuffer(&buffer));
    CameraManager_Destroy(bId);

    buffer.Seek(0);
    ASSERT_TRUE(CameraManager_LoadFromBuffer(&buffer));
    EXPECT_EQ(CameraManager_Get(aId), nullptr);
    CCamera* back = CameraManager_Get(bId);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->viewX, 12.5f);
    EXPECT_FLOAT_EQ(back->viewW, 320.0f);
    EXPECT_FLOAT_EQ(back->angle, 45.0f);
    EXPECT_EQ(back->target, 100004);
    EXPECT_FALSE(back->is2D);
    EXPECT_FLOAT_EQ(back->projMatrix[5], -3.0f);
    EXPECT_DOUBLE_EQ(back->beginScript.real, 7.0);
    EXPECT_NE(CameraManager_Get(cId), nullptr);
}

TEST_F(CameraSaveTest, NewCamerasTakeTheLowestFreeSlot) {
    int32_t ids[5];
    for (int32_t& id : ids) id = CameraManager_Create()->id;
    CameraManager_Destroy(ids[3]);
    CameraManager_Destroy(ids[1]);
    EXPECT_EQ(CameraManager_Create()->id, ids[1]);
    EXPECT_EQ(CameraManager_Create()->id, ids[3]);
    const int32_t next = CameraManager_Create()->id;
    EXPECT_GT(next, ids[4]);
    // A loaded table with a gap: the next camera fills the gap.
    CameraManager_Destroy(ids[0]);
    IBuffer buffer(256, BUFFER_GROW, 1);
    ASSERT_TRUE(CameraManager_SaveToBuffer(&buffer));
    buffer.Seek(0);
    ASSERT_TRUE(CameraManager_LoadFromBuffer(&buffer));
    EXPECT_EQ(CameraManager_Create()->id, ids[0]);
    // A free slot below the first automatic slot is left to explicit placement.
    CameraManager_Destroy(ids[1]);
    CameraManager_SetFirstAutoSlot(ids[2]);
    EXPECT_GT(CameraManager_Create()->id, ids[2]);
    CameraManager_SetFirstAutoSlot(0);
    EXPECT_EQ(CameraManager_Create()->id, ids[1]);
}

TEST_F(CameraSaveTest, DamagedSectionsFail) {
    CameraManager_Create();
    IBuffer saved(256, BUFFER_GROW, 1);
    ASSERT_TRUE(CameraManager_SaveToBuffer(&saved));
    const std::vector<uint8_t> bytes(saved.m_data, saved.m_data + saved.m_position);
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {{"slot count past the bytes", 0, 0x7FFFFFFF}, {"negative slot count", 0, -5}};
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(&damaged[c.at], &c.value, 4);
        IBuffer buffer(static_cast<int32_t>(damaged.size()), BUFFER_GROW, 1);
        std::memcpy(buffer.m_data, damaged.data(), damaged.size());
        EXPECT_FALSE(CameraManager_LoadFromBuffer(&buffer)) << c.what;
    }
    // A camera id far outside the saved table is refused rather than grown to.
    std::vector<uint8_t> damaged = bytes;
    size_t firstPresent = 4;
    while (firstPresent + 4 <= damaged.size() && damaged[firstPresent] == 0) firstPresent += 4;
    const int32_t hugeId = 50000000;
    std::memcpy(&damaged[firstPresent + 4], &hugeId, 4);
    IBuffer buffer(static_cast<int32_t>(damaged.size()), BUFFER_GROW, 1);
    std::memcpy(buffer.m_data, damaged.data(), damaged.size());
    EXPECT_FALSE(CameraManager_LoadFromBuffer(&buffer));
    EXPECT_LT(CameraManager_Capacity(), 1000);
    // Every cut of the section fails without reading past it.
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        IBuffer cutShort(static_cast<int32_t>(cut), BUFFER_GROW, 1);
        if (cut > 0) std::memcpy(cutShort.m_data, bytes.data(), cut);
        EXPECT_FALSE(CameraManager_LoadFromBuffer(&cutShort)) << cut;
    }
}

}  // namespace
