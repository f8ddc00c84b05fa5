// Fonts: the CFontQX record and its glyph table, the font table (FONT chunk,
// fonts added at run time from sprites and font files), glyph look-up with
// its replacement character, and kerning.
//
// Conventions
// - Main thread only.
// - Glyph records keep the data file's layout (see FontGlyph); every font
//   owns a copy of its records, so nothing here points into the file image
//   except the texture-page entry.
// - The table only grows: a deleted slot stays empty and is never reused.
// - Bad ids give null, false, -1 or "<undefined>"; nothing is reported here
//   (the builtins report).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TPageEntry;
struct GpuTexture;
class GlyphCache;
struct GlyphCacheSlot;

// One glyph record: eight int16 fields, then `kerningCount` pairs. Packed:
// the records are copied from the file byte for byte.
struct __attribute__((packed)) FontGlyph {
    uint16_t ch;      // character code (compared unsigned)
    int16_t x, y;     // image position (-1, -1: not in the glyph cache)
    int16_t w, h;     // image size; sprite fonts: w = frame, h = sprite height
    int16_t shift;    // advance
    int16_t offset;   // image offset from the pen
    int16_t kerningCount;
};
static_assert(sizeof(FontGlyph) == 16, "glyph record layout");

// (preceding character, amount): the pen moves by amount (times the x scale)
// when this glyph follows that character.
struct __attribute__((packed)) FontKerning {
    int16_t ch;
    int16_t amount;
};

inline const FontKerning* Glyph_Kerning(const FontGlyph* glyph) {
    return reinterpret_cast<const FontKerning*>(reinterpret_cast<const uint8_t*>(glyph) + sizeof(FontGlyph));
}
// Order of glyph records: ascending by character, compared unsigned.
int Glyph_CompareChar(const FontGlyph* a, const FontGlyph* b);

class CFontQX {
public:
    CFontQX();
    virtual ~CFontQX();
    CFontQX(const CFontQX&) = delete;
    CFontQX& operator=(const CFontQX&) = delete;

    std::string name;                    // face name
    const TPageEntry* pageEntry = nullptr;
    std::vector<FontGlyph*> glyphs;      // sorted by character
    std::vector<uint8_t> glyphStore;     // the records glyphs point into
    std::vector<uint8_t> fileData;       // FreeType fonts: the font file
    GlyphCache* cache = nullptr;         // FreeType fonts only
    std::vector<GlyphCacheSlot*> slots;  // parallel to glyphs (FreeType fonts only)
    float size = 12.0f;
    int32_t ascenderOffset = 0;
    int32_t ascender = 0;
    int32_t sdfSpread = 0;
    int32_t charset = 0;
    int32_t antiAlias = 0;
    int32_t first = 32;
    int32_t last = 128;
    int32_t spriteIndex = -1;
    int32_t lineHeight = 0;
    int32_t textureId = -1;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float texelMargin = 0.5f;
    bool bold = false;
    bool italic = false;
    bool valid = false;
    bool sdfEnabled = false;
    GpuTexture* ownedTexture = nullptr;    // textureId's record when this font made it
    TPageEntry* ownedPageEntry = nullptr;  // built-in fonts: their own entry

    bool IsFreeType() const { return cache != nullptr; }
    bool IsSpriteFont() const { return spriteIndex >= 0; }
    // The glyph of a character, else the replacement glyph (0x25AF), else
    // null. FreeType fonts rasterise the glyph into the cache on first use.
    FontGlyph* GetGlyph(uint32_t c);
    // The record without rasterising (null when absent).
    FontGlyph* FindGlyph(uint32_t c) const;
    int32_t GetCharShift(uint32_t c);
    // The page entry's address, else the texture id.
    int64_t GetTexture() const;
    // The page entry's texture id, else the font's texture id.
    int32_t TextureIdForInfo() const;
    int32_t GlyphIndex(const FontGlyph* glyph) const;

    // Builds the record from one FONT entry; false with a message for data
    // that does not fit the file.
    bool LoadFromChunk(const uint8_t* file, size_t fileSize, uint32_t entry, bool oldLayout, std::string* error);
    // Sprite font from a UTF-8 character string.
    bool CreateFromSprite(int32_t sprite, const char* characters, bool proportional, int32_t separation);
    // Replaces the glyph table with records built in memory (sorted here).
    void SetGlyphs(const std::vector<FontGlyph>& records,
                   const std::vector<std::vector<FontKerning>>* kerning = nullptr);
    int32_t LargestGlyphHeight() const;

    // Text measuring and the per-line drawers (engine/graphics/text_*.cpp).
    // Code points are zero-terminated.
    int32_t TextWidth(const uint32_t* text, int32_t spacing);
    int32_t TextHeight() const;
    void DrawLine(float x, float y, const uint32_t* text, uint32_t colour, float alpha);
    void DrawLineColour(float x, float y, const uint32_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
    void DrawLineTransformed(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                             uint32_t colour, float alpha);
    void DrawLineTransformedColour(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
                                   uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
};

// Binary search of a glyph's kerning pairs by preceding character.
const FontKerning* Font_FindKerning(const CFontQX* font, uint32_t preceding, const FontGlyph* glyph);

// --- the table ------------------------------------------------------------------
// Empties the table and (re)initialises FreeType; before the chunks load.
void Font_Init();
// Frees every font and FreeType (shut-down).
void Font_Shutdown();
// FONT chunk loader (chunk loader signature, engine/host/chunk_loaders.h).
bool Font_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

CFontQX* Font_Data(int32_t id);
bool Font_Exists(int32_t id);
int32_t Font_Count();
const char* Font_GetName(int32_t id);
int32_t Font_FindByName(const char* name);

int32_t Font_AddFreeType(const char* name, float size, bool bold, bool italic, int32_t first, int32_t last);
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation);
bool Font_ReplaceSprite(int32_t id, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t id, int32_t sprite, const char* characters, bool proportional, int32_t separation);
bool Font_Delete(int32_t id);
// Appends a font (taking it) named "__newfont%d"; -1 (font destroyed) when
// it is not valid.
int32_t Font_AddRuntime(CFontQX* font);

// Registers the FONT loader and the start-up hooks. Called once at start-up.
void Font_Install();
// The font builtins of the resource group.
void Font_RegisterBuiltins();
// The font getters of the graphics group (font_get_uvs, font_get_info, ...).
void Font_RegisterGraphicsBuiltins();

// The default fonts of text drawing (not in the table): the built-in font of
// version-2 games, else the debug font. Both are rendered at creation from
// the packaged DejaVu Sans Mono; without it their glyphs only advance.
CFontQX* Font_CreateBuiltin();
CFontQX* Font_CreateDebugFont();

// UTF-8 encoding of one code point (1 to 4 bytes appended).
void Font_AppendUTF8(std::string* out, uint32_t c);
