// Fonts for tests: a small data-file font written by the data-file library
// (a 128 x 64 page, one texture-page entry at (16, 8), the FONT chunk) and a
// fixture with the texture areas, the recording GPU back end and the font
// loader installed. Fonts, the default font and the tables are freed after
// every test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/sprite.h"
#include "engine/core/room_change.h"
#include "engine/draw/draw_state.h"
#include "engine/draw/text_draw.h"
#include "engine/graphics/vertex_state.h"
#include "tests/support/texture_fixture.h"
#include "tests/support/value_fixture.h"
#include "tools/datafile/datafile.h"
#include "tools/datafile/texture_images.h"

namespace font_fixture {

constexpr int kPageX = 16, kPageY = 8;
constexpr int kTextureWidth = 128, kTextureHeight = 64;
constexpr const char* kDejaVu = "DejaVuSans.ttf";

inline datafile::FontGlyphRecord Glyph(uint16_t ch, int16_t x, int16_t w, int16_t h, int16_t shift, int16_t offset,
                                       std::vector<std::pair<int16_t, int16_t>> kerning = {}) {
    datafile::FontGlyphRecord g;
    g.ch = ch;
    g.x = x;
    g.y = 2;
    g.w = w;
    g.h = h;
    g.shift = shift;
    g.offset = offset;
    g.kerning = std::move(kerning);
    return g;
}

// Glyphs: space (no image, shift 4), 'A' (6 x 10, shift 7), 'B' (5 x 12,
// shift 6, offset 1, kerned by -2 after 'A'), 'M' (8 x 10, shift 9) and the
// replacement character 0x25AF (4 x 4, shift 5).
inline datafile::FontEntry TestFont(const std::string& name) {
    datafile::FontEntry f;
    f.name = name;
    f.faceName = "Test Face";
    f.size = -14.5f;  // stored negative: the absolute value is the size
    f.bold = true;
    f.first = 32;
    f.charset = 3;
    f.antiAlias = 1;
    f.last = 0x25AF;
    f.ascenderOffset = 2;
    f.ascender = 9;
    f.glyphs = {Glyph(32, 0, 0, 0, 4, 0), Glyph('A', 0, 6, 10, 7, 0), Glyph('B', 8, 5, 12, 6, 1, {{'A', -2}}),
                Glyph('M', 16, 8, 10, 9, 0), Glyph(0x25AF, 26, 4, 4, 5, 0)};
    return f;
}

// The file: general header, one page entry (the font's page), one RAW page
// of white pixels, the FONT chunk. Fonts with `usePage` refer to the entry.
inline std::vector<uint8_t> WriteFontFile(std::vector<std::optional<datafile::FontEntry>> fonts, bool usePage = true,
                                          uint8_t version = datafile::kCurrentFormatVersion) {
    datafile::DataFileWriter writer(version);
    writer.WriteGeneral(datafile::GeneralInfo());
    datafile::TexturePageEntry entry;
    entry.placement = {kPageX, kPageY, 64, 32, 0, 0, 64, 32, 64, 32};
    const std::vector<datafile::Label> labels = writer.WriteTexturePages({entry});
    datafile::TextureEntry page;
    page.width = kTextureWidth;
    page.height = kTextureHeight;
    page.imageData = datafile::EncodeRawImage(kTextureWidth, kTextureHeight,
                                              std::vector<uint8_t>(size_t(kTextureWidth) * kTextureHeight * 4, 255));
    writer.WriteTextures({page});
    for (auto& font : fonts) {
        if (font && usePage) font->pageEntry = labels[0];
    }
    datafile::WriteFonts(writer, fonts);
    return writer.Finish();
}

}  // namespace font_fixture

class FontTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        ResetTextureAreas();
        GR_Display().maxWidth = 4096;
        GR_Display().maxHeight = 4096;
        ASSERT_TRUE(GR_Gpu_Init(nullptr, 640, 480, 0));
        Font_Install();
        FreeType_Init();
        FreeType_SetSystemFontFolder("");
        FreeType_SetAntiAlias(true);
        Draw_ResetState();
        GR_Draw_ResetState();
    }
    void TearDown() override {
        Draw_ResetState();
        GR_Draw_ResetState();
        ResetTextureAreas();
        Run_SetNewRoom(ROOM_CHANGE_NONE);
        ValueTest::TearDown();
    }

    // Loads file bytes through the pre-scan and the chunk walk (the bytes are
    // kept: the fonts' page entry points into them).
    bool Load(std::vector<uint8_t> bytes) {
        m_bytes = std::move(bytes);
        TexturePages_RegisterLoaders();
        Font_Install();
        return LoadTextureFile(m_bytes);
    }
    std::string Debug() const { return m_debug.Text(); }

    GpuRecordingScope m_gpu;
    ConsoleCapture m_debug{DebugConsole};
    std::vector<uint8_t> m_bytes;
};
