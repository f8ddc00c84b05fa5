// Fixture of the collision tests: the instance fixture with a small sprite
// registry whose sprites carry collision kinds and mask bitmaps drawn as
// text, and a switch for the collision compatibility mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/collision/collision_tree.h"
#include "engine/object/mask_provider.h"
#include "tests/object/instance_fixture.h"

struct TestMaskSprite {
    int32_t width = 16, height = 16;
    int32_t xOrigin = 0, yOrigin = 0;
    int32_t kind = 0;  // COLLISION_KIND_*
    // Mask box; a negative right means the whole image.
    float left = 0, top = 0, right = -1, bottom = -1;
    int32_t frameCount = 1;
    // Bitmap of every frame, one string per row, '#' set; empty: no bitmap.
    std::vector<std::string> rows;
};

// The 16 x 16 rotated rectangle mask with its origin at the centre.
inline TestMaskSprite RotatedRectMask() {
    TestMaskSprite sprite;
    sprite.kind = COLLISION_KIND_ROTATED_RECT;
    sprite.xOrigin = sprite.yOrigin = 8;
    return sprite;
}

// The 8 x 8 precise diamond mask.
inline TestMaskSprite DiamondMask() {
    TestMaskSprite sprite;
    sprite.width = sprite.height = 8;
    sprite.kind = COLLISION_KIND_PRECISE;
    sprite.rows = {"...##...", "..####..", ".######.", "########", "########", ".######.", "..####..", "...##..."};
    return sprite;
}

class CollisionTest : public InstanceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddMaskSprite(int32_t index, const TestMaskSprite& sprite);
    // The collision compatibility mode, restored after the test.
    void SetCompat(bool on);
    // A new object whose instances use the sprite (and are solid when asked).
    CObject* SpriteObject(int32_t sprite, bool solid = false);
    // An instance of a fresh object using the sprite, at (x, y).
    CInstance* Make(int32_t sprite, float x, float y, bool solid = false);

private:
    uint32_t m_savedOptions = 0;
    // The registry's masks in place of the instance fixture's.
    std::optional<ProviderScope<IMaskProvider>> m_masks;
};
