// FreeType fonts and the glyph cache: records made up front, images made on
// first use into least-recently-used slots, batch flushes before a slot used
// in the same frame is overwritten, slot growth, and the distance-field switch.
#include <gtest/gtest.h>

#include "engine/code/game_variables.h"
#include "engine/graphics/vertex_builder.h"
#include "tests/support/font_fixture.h"

using namespace font_fixture;

namespace {

// Each test gets the base font fixture plus control over the cache texture's size. That size is a
// global setting, so SetUp saves it and TearDown puts it back, and a test that asks for a tiny
// cache leaves no trace for the next one.
class FreeTypeFontTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        m_pageSize = GameVariables_State().fontTexturePageSize;
    }
    void TearDown() override {
        // Restored before the base class tears down, in the reverse order of SetUp.
        GameVariables_State().fontTexturePageSize = m_pageSize;
        FontTest::TearDown();
    }
    // The page size goes into the global state before the font is added, so the new font's cache
    // is made with it. A failed add is reported with the captured debug text, but the id is still
    // passed to Font_Data, so callers must be ready for what that returns.
    CFontQX* Add(float size, int32_t pageSize = 1024) {
        GameVariables_State().fontTexturePageSize = pageSize;
        const int32_t id = Font_AddFreeType(kDejaVu, size, false, false, 32, 127);
        EXPECT_GE(id, 0) << Debug();
        return Font_Data(id);
    }
    // Whether any pixel of the cache texture's area of a glyph is inked.
    static bool Inked(const CFontQX* font, const FontGlyph* g) {
        const TextureEntry* entry = GR_Texture_Find(font->textureId);
        // A record whose x is negative has no image in the cache, so there is no area to look at.
        if (entry == nullptr || g->x < 0) return false;
        const GpuTexture* t = entry->texture;
        // Pixels are four bytes each with alpha last: the pixel at (x, y) has its alpha at (y *
        // width + x) * 4 + 3.
        for (int y = g->y; y < g->y + g->h; ++y)
            for (int x = g->x; x < g->x + g->w; ++x)
                if (t->cpuPixels[(size_t(y) * t->width + x) * 4 + 3] != 0) return true;
        return false;
    }
    int32_t m_pageSize = 0;
};

TEST_F(FreeTypeFontTest, RecordsAreMadeUpFrontAndImagesOnFirstUse) {
    CFontQX* font = Add(16);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsFreeType());
    EXPECT_FLOAT_EQ(font->texelMargin, 0.0f);
    // The count exceeds the 96 characters of the requested range 32 to 127, so that range does not
    // limit the records.
    EXPECT_GT(font->glyphs.size(), 200u);
    EXPECT_EQ(font->glyphs.front()->ch, 32) << "the leading space record";
    EXPECT_GT(font->lineHeight, 16);
    FontGlyph* a = font->FindGlyph('A');
    ASSERT_NE(a, nullptr);
    // FindGlyph just looks the record up. GetGlyph on the same character makes the image and fills
    // in x and y of that same record.
    EXPECT_EQ(a->x, -1);
    EXPECT_EQ(FreeType_CacheInfo(font).slotCount, 0);
    EXPECT_EQ(font->GetGlyph('A'), a);
    EXPECT_GE(a->x, 2);
    EXPECT_GE(a->y, 2);
    EXPECT_TRUE(Inked(font, a));
    const GlyphCacheInfo info = FreeType_CacheInfo(font);
    EXPECT_GT(info.slotCount, 1);
    EXPECT_GE(info.slotWidth, a->w);
    EXPECT_EQ(info.textureWidth, info.textureHeight);
    const FontGlyph* replacement = font->FindGlyph(0x25AF);
    if (replacement != nullptr) {
        EXPECT_EQ(font->GetGlyph(0xE000), replacement) << "a character outside the map draws 0x25AF";
    }
}

TEST_F(FreeTypeFontTest, ALargerGlyphGrowsTheSlotsAndEvictsEveryCachedGlyph) {
    CFontQX* font = Add(20);
    FontGlyph* dot = font->GetGlyph('.');
    ASSERT_GE(dot->x, 0);
    const GlyphCacheInfo small = FreeType_CacheInfo(font);
    // The wider glyph does not fit the slots sized for the dot, so the cache is rebuilt with
    // fewer, wider ones.
    FontGlyph* w = font->GetGlyph('W');
    const GlyphCacheInfo grown = FreeType_CacheInfo(font);
    EXPECT_GT(grown.slotWidth, small.slotWidth);
    EXPECT_LT(grown.slotCount, small.slotCount);
    EXPECT_EQ(dot->x, -1) << "evicted by the rebuild";
    EXPECT_GE(w->x, 0);
    EXPECT_EQ(font->GetGlyph('.'), dot);
    EXPECT_GE(dot->x, 0) << "made again on its next use";
    EXPECT_TRUE(Inked(font, w));
}

TEST_F(FreeTypeFontTest, ReusingASlotOfThisFrameFlushesTheBatchFirst) {
    // A 32-pixel cache holds only a few slots.
    CFontQX* font = Add(14, 32);
    Text_SetFont(Font_FindByName("__newfont0"));
    ASSERT_EQ(Text_SelectFont(), font);
    font->GetGlyph('W');  // sets the slot size to a wide glyph
    const int32_t slots = FreeType_CacheInfo(font).slotCount;
    ASSERT_GE(slots, 1);
    ASSERT_LE(slots, 4);
    // Empties the batch so that draws counted from here come from the text below.
    VertexBuilder_Flush();
    const uint64_t before = VertexBuilder_DrawCount();
    Text_Draw(0, 20, "ABCDEFGH", -1, -1);
    // Eight different letters go through at most four slots. With 3 slots, at least 5 letters must
    // overwrite one used in this frame. The limit of 4 asserted above also keeps 8 - slots
    // positive before the unsigned cast.
    EXPECT_GE(VertexBuilder_DrawCount() - before, uint64_t(8 - slots)) << "one flush per reused slot";
    VertexBuilder_Flush();
    // In a later frame a glyph overwriting a slot of an earlier frame does
    // not flush.
    VertexBuilder_EndFrame();
    const uint64_t next = VertexBuilder_DrawCount();
    // The letters after A have pushed it out. Without this check the next draw might find A still
    // cached and prove nothing about overwriting.
    ASSERT_EQ(font->FindGlyph('A')->x, -1);
    Text_Draw(0, 20, "A", -1, -1);
    EXPECT_EQ(VertexBuilder_DrawCount(), next);
}

TEST_F(FreeTypeFontTest, DistanceFieldsSwitchTheCacheAndBack) {
    CFontQX* font = Add(24);
    // Copied as a number, because the record is updated in place when the image is made again.
    const int16_t plainWidth = font->GetGlyph('H')->w;
    FreeType_EnableSDF(font, true);
    EXPECT_TRUE(font->sdfEnabled);
    EXPECT_TRUE(FreeType_CacheInfo(font).sdf);
    EXPECT_EQ(font->FindGlyph('H')->x, -1) << "the switch empties the cache";
    const int16_t sdfWidth = font->GetGlyph('H')->w;
    EXPECT_GT(sdfWidth, plainWidth) << "distance fields spread around the outline";
    FreeType_SetSDFSpread(font, 4);
    EXPECT_EQ(font->FindGlyph('H')->x, -1) << "a new spread while SDF is on rebuilds";
    FreeType_EnableSDF(font, false);
    EXPECT_EQ(font->GetGlyph('H')->w, plainWidth);
    FreeType_SetSDFSpread(font, 9);
    EXPECT_GE(font->FindGlyph('H')->x, 0) << "without SDF a new spread keeps the cache";
}

TEST_F(FreeTypeFontTest, MonochromeGlyphsWhenAntiAliasingIsOff) {
    // Set before the font is added, since the new font takes the setting into its own antiAlias
    // field.
    FreeType_SetAntiAlias(false);
    CFontQX* font = Add(16);
    EXPECT_EQ(font->antiAlias, 0);
    const FontGlyph* o = font->GetGlyph('O');
    const TextureEntry* entry = GR_Texture_Find(font->textureId);
    ASSERT_NE(entry, nullptr);
    for (int y = o->y; y < o->y + o->h; ++y) {
        for (int x = o->x; x < o->x + o->w; ++x) {
            const uint8_t a = entry->texture->cpuPixels[(size_t(y) * entry->texture->width + x) * 4 + 3];
            ASSERT_TRUE(a == 0 || a == 255) << x << "," << y << " " << int(a);
        }
    }
    EXPECT_TRUE(Inked(font, o));
}

}  // namespace
