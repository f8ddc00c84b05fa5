/*
 * Keeps a registry of test sprites, each a mask description with an optional bitmap, and serves it
 * to the engine through a mask provider. SetUp installs that provider after the base fixture is
 * ready, and AddMaskSprite then fills the registry, turning text rows into packed bits. The
 * registry outlives a single test, so TearDown empties it and puts the saved option flags back.
 */
#include "tests/object/collision/collision_fixture.h"

#include <map>

#include "engine/datafile/general_settings.h"
#include "engine/object/object.h"

namespace {

struct StoredSprite {
    CollisionSpriteMask mask;
    std::vector<uint8_t> bits;  // empty: no bitmap
};

std::map<int32_t, StoredSprite>& Registry() {
    static std::map<int32_t, StoredSprite> sprites;
    return sprites;
}

bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) {
    auto found = Registry().find(sprite);
    if (found == Registry().end()) return false;
    *out = found->second.mask;
    return true;
}

// The frame number is ignored, so all frames share one bitmap. The pointer handed out aims into
// the registry and holds until the sprite is added again or the registry is cleared.
bool FrameMask(int32_t sprite, int32_t, CollisionFrameMask* out) {
    auto found = Registry().find(sprite);
    if (found == Registry().end() || found->second.bits.empty()) return false;
    out->bits = found->second.bits.data();
    out->size = found->second.bits.size();
    return true;
}

// The registry's sprites and their bitmaps.
class RegistryMasks : public CNullMaskProvider {
public:
    // The leading :: reaches the free function; without it the member would call itself forever.
    bool SpriteMask(int32_t sprite, CollisionSpriteMask* out) override { return ::SpriteMask(sprite, out); }
    bool FrameMask(int32_t sprite, int32_t frame, CollisionFrameMask* out) override {
        return ::FrameMask(sprite, frame, out);
    }
};

RegistryMasks g_registryMasks;

}  // namespace

void CollisionTest::SetUp() {
    InstanceTest::SetUp();
    m_savedOptions = Options_State().flags;
    m_masks.emplace(Mask_SetProvider, &g_registryMasks);
}

void CollisionTest::TearDown() {
    // Undoes SetUp in reverse; the bitmaps stay alive until the base fixture is done.
    m_masks.reset();
    InstanceTest::TearDown();
    Registry().clear();
    Options_State().flags = m_savedOptions;
}

void CollisionTest::SetCompat(bool on) {
    const uint32_t bit = 1u << OPTION_COLLISION_COMPATIBILITY;
    Options_State().flags = on ? (Options_State().flags | bit) : (Options_State().flags & ~bit);
}

void CollisionTest::AddMaskSprite(int32_t index, const TestMaskSprite& sprite) {
    InstanceSpriteInfo info;
    info.frameCount = sprite.frameCount;
    AddSprite(index, info);
    StoredSprite stored;
    CollisionSpriteMask& m = stored.mask;
    m.frameCount = sprite.frameCount;
    m.width = sprite.width;
    m.height = sprite.height;
    m.xOrigin = sprite.xOrigin;
    m.yOrigin = sprite.yOrigin;
    m.collisionKind = sprite.kind;
    m.maskLeft = sprite.left;
    m.maskTop = sprite.top;
    // The edges are inclusive: a width of 16 gives a right edge of 15.
    m.maskRight = sprite.right < 0 ? static_cast<float>(sprite.width - 1) : sprite.right;
    m.maskBottom = sprite.bottom < 0 ? static_cast<float>(sprite.height - 1) : sprite.bottom;
    if (!sprite.rows.empty()) {
        // Rows are padded to whole bytes: width 8 takes one byte, width 9 two.
        const size_t stride = (static_cast<size_t>(sprite.width) + 7) / 8;
        stored.bits.assign(stride * static_cast<size_t>(sprite.height), 0);
        for (size_t r = 0; r < sprite.rows.size() && r < static_cast<size_t>(sprite.height); ++r) {
            for (size_t c = 0; c < sprite.rows[r].size() && c < static_cast<size_t>(sprite.width); ++c) {
                // The leftmost pixel is the highest bit, so "...##..." becomes 0x18.
                if (sprite.rows[r][c] == '#') stored.bits[r * stride + c / 8] |= static_cast<uint8_t>(0x80u >> (c % 8));
            }
        }
    }
    Registry()[index] = stored;
}

CObject* CollisionTest::SpriteObject(int32_t sprite, bool solid) {
    CObject* object = AddObject();
    object->m_spriteIndex = sprite;
    object->SetFlag(OBJECT_SOLID, solid);
    return object;
}

CInstance* CollisionTest::Make(int32_t sprite, float x, float y, bool solid) {
    return Create(SpriteObject(sprite, solid), x, y);
}
