// The intro sequences' pictures: each committed intro sequence names a
// picture that fills the intro room's view from its centre, and the pictures
// are opaque scenes of many colours, not a flat or empty placeholder; the
// outro's background carries its text and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "tests/tools/committed_content.h"
#include "tools/content/intro_art.h"
#include "tools/content/manifest.h"

namespace {

std::string ContentFolder() { return committed_content::Folder(); }

TEST(IntroArtTest, EachIntroSequenceShowsAPictureFillingTheIntroView) {
    const content::Manifest m = content::Manifest_Read(ContentFolder());
    const content::RoomRow* intro = nullptr;
    for (const content::RoomRow& room : m.rooms)
        if (room.name == "rm_intro") intro = &room;
    ASSERT_NE(intro, nullptr);
    std::set<std::string> kinds;
    for (const char* name : {"seqIntro", "seqIntro2"}) {
        SCOPED_TRACE(name);
        const content::SequenceRow* sequence = nullptr;
        for (const content::SequenceRow& row : m.sequences)
            if (row.name == name) sequence = &row;
        ASSERT_NE(sequence, nullptr);
        const content::SpriteRow* picture = nullptr;
        for (const content::SpriteRow& row : m.sprites)
            if (row.name == sequence->picture) picture = &row;
        ASSERT_NE(picture, nullptr) << "picture '" << sequence->picture << "'";
        EXPECT_TRUE(content::Art_IsIntroKind(picture->kind)) << picture->kind;
        kinds.insert(picture->kind);
        EXPECT_EQ(picture->width, intro->width);
        EXPECT_EQ(picture->height, intro->height);
        EXPECT_EQ(picture->xOrigin * 2, picture->width);
        EXPECT_EQ(picture->yOrigin * 2, picture->height);
    }
    EXPECT_EQ(kinds.size(), 2u) << "two different pictures";
}

TEST(IntroArtTest, ThePicturesAreOpaqueScenesOfManyColours) {
    for (const char* kind : {"starfield", "descent"}) {
        SCOPED_TRACE(kind);
        content::Picture p;
        ASSERT_TRUE(content::Art_IntroFrame(kind, 384, 216, &p));
        ASSERT_EQ(p.rgba.size(), size_t(384 * 216 * 4));
        std::set<uint32_t> colours;
        size_t bright = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            EXPECT_EQ(p.rgba[i + 3], 255) << "pixel " << i / 4;
            if (p.rgba[i + 3] != 255) break;
            colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
            bright += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 300;
        }
        EXPECT_GT(colours.size(), 50u);
        EXPECT_GT(bright, 100u) << "something lit stands out of the dark";
        content::Picture again;
        ASSERT_TRUE(content::Art_IntroFrame(kind, 384, 216, &again));
        EXPECT_EQ(again.rgba, p.rgba) << "the same bytes every time";
    }
    content::Picture none;
    EXPECT_FALSE(content::Art_IntroFrame("shape", 16, 16, &none));
    EXPECT_FALSE(content::Art_IsIntroKind("shape"));
}

// The story screen's backdrop covers the screen, darker at the edges than in
// the middle; its two star layers are clear but for their stars, the near
// layer brighter and sparser than the far one.
TEST(IntroArtTest, TheStoryBackdropCoversTheScreenAndItsLayersAreStarsOnClearGround) {
    content::Picture back;
    ASSERT_TRUE(content::Art_IntroFrame("storyback", 384, 216, &back, 0));
    auto at = [](const content::Picture& p, int32_t x, int32_t y) { return &p.rgba[(size_t(y) * 384 + size_t(x)) * 4]; };
    for (size_t i = 3; i < back.rgba.size(); i += 4) ASSERT_EQ(back.rgba[i], 255) << "pixel " << i / 4;
    EXPECT_GT(at(back, 192, 108)[2], at(back, 0, 0)[2]);
    size_t counts[3] = {0, 0, 0};
    uint32_t brightest[3] = {0, 0, 0};
    for (int32_t frame : {1, 2}) {
        content::Picture layer;
        ASSERT_TRUE(content::Art_IntroFrame("storyback", 384, 216, &layer, frame));
        for (size_t i = 0; i < layer.rgba.size(); i += 4)
            if (layer.rgba[i + 3] != 0) {
                ++counts[frame];
                brightest[frame] = std::max<uint32_t>(brightest[frame], layer.rgba[i]);
            }
    }
    EXPECT_GT(counts[1], 20u);
    EXPECT_LT(counts[1], counts[2]);
    EXPECT_LT(counts[2], size_t(384 * 216 / 100)) << "mostly clear";
    EXPECT_GT(brightest[1], brightest[2]);
}

// The closing pictures are drawn over one another at one place: the screen
// (frame 0) is opaque, and each later layer paints only inside its rim.
TEST(IntroArtTest, TheClosingPicturesLayerInsideTheirScreen) {
    content::Picture screen;
    ASSERT_TRUE(content::Art_IntroFrame("storypicture", 32, 32, &screen, 0));
    for (size_t i = 3; i < screen.rgba.size(); i += 4) ASSERT_EQ(screen.rgba[i], 255);
    for (int32_t frame = 1; frame <= 9; ++frame) {
        SCOPED_TRACE(frame);
        content::Picture layer;
        ASSERT_TRUE(content::Art_IntroFrame("storypicture", 32, 32, &layer, frame));
        size_t painted = 0;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
                if (layer.rgba[(size_t(y) * 32 + size_t(x)) * 4 + 3] != 0) {
                    ++painted;
                    EXPECT_TRUE(x >= 1 && x < 31 && y >= 1 && y < 31) << x << "," << y;
                }
        EXPECT_GT(painted, 0u);
    }
}

// The outro rooms draw the bg_lx5 layer behind their white text and the two
// floating figures: it fills the room, stays dark where the text is typed
// (the top third), twinkles only its stars from frame to frame, and its hill
// stays below the figures wherever they float (12 below their place at most)
// and drift (x 24 to 328).
TEST(IntroArtTest, TheOutroBackgroundFillsTheRoomDarkBehindTheTextAndCarriesTheFigures) {
    const content::Manifest m = content::Manifest_Read(ContentFolder());
    const content::SpriteRow* back = nullptr;
    const content::SpriteRow* figure = nullptr;
    for (const content::SpriteRow& row : m.sprites) {
        if (row.name == "spr_bg_lx5") back = &row;
        if (row.name == "spr_vantor_outro") figure = &row;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(back->kind, "outroback");
    EXPECT_EQ(back->xOrigin, 0);
    EXPECT_EQ(back->yOrigin, 0);
    std::vector<content::Picture> frames(size_t(back->frames));
    for (int32_t f = 0; f < back->frames; ++f)
        ASSERT_TRUE(
            content::Art_IntroFrame(back->kind, back->width, back->height, &frames[size_t(f)], f, back->frames));
    const content::Picture& first = frames[0];
    const auto px = [](const content::Picture& p, int32_t x, int32_t y) {
        return &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
    };
    for (size_t i = 3; i < first.rgba.size(); i += 4) ASSERT_EQ(first.rgba[i], 255) << "pixel " << i / 4;
    size_t dark = 0, top = 0;
    for (int32_t y = 0; y < first.height / 3; ++y)
        for (int32_t x = 0; x < first.width; ++x, ++top) {
            const uint8_t* c = px(first, x, y);
            if (c[0] + c[1] + c[2] < 120) ++dark;
        }
    EXPECT_GT(dark * 100, top * 98) << "dark behind the text, but for its stars";
    // Between two frames only single star pixels change, and some do.
    size_t changed = 0;
    for (int32_t y = 0; y < first.height; ++y)
        for (int32_t x = 0; x < first.width; ++x)
            if (!std::equal(px(first, x, y), px(first, x, y) + 4, px(frames.back(), x, y))) {
                ++changed;
                EXPECT_LT(y, first.height * 3 / 5) << "only the sky's stars";
            }
    EXPECT_GT(changed, 10u);
    EXPECT_LT(changed, size_t(first.width * first.height / 100));
    // The crest: the first row of the hill's dark ground in a column.
    const auto crest = [&](int32_t x) {
        for (int32_t y = first.height - 1; y > 0; --y) {
            const uint8_t* c = px(first, x, y - 1);
            if (c[0] + c[1] + c[2] > 3 * 0x1C + 20 || c[2] > 0x36) return y;
        }
        return 0;
    };
    for (int32_t room : {9, 131}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(m.layouts.count(room));
        int32_t figures = 0;
        for (const content::PlacedRow& placed : m.layouts.at(room).instances) {
            if (placed.object != "objVantorOutro") continue;
            ++figures;
            const int32_t lowest = placed.y + 12 - figure->yOrigin + figure->height;
            for (int32_t x = 24 - figure->xOrigin; x < 328 - figure->xOrigin + figure->width; ++x)
                ASSERT_GE(crest(x), lowest) << "figure from " << placed.x << "," << placed.y << " at x " << x;
        }
        EXPECT_EQ(figures, 2);
    }
}

}  // namespace
