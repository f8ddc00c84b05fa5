// FreeType fonts: font files opened with FreeType at a pixel size, glyph
// records made up front, glyph images rasterised on first use into a square
// cache texture divided into equal slots reused least recently used first,
// and signed-distance-field rendering through the "__zm_sdf_shader" shader.
//
// Font files are looked up by name in the save area, then the game's bundle,
// then the system font folder (/usr/share/fonts; a bare file name is also
// searched for in its sub-folders). Names that are absolute or climb out with
// ".." are refused in every place.
#pragma once

#include <cstdint>
#include <string>

class CFontQX;
struct FontGlyph;
struct CShader;

struct GlyphCacheSlot {
    GlyphCacheSlot* next = nullptr;  // towards the least recently used
    GlyphCacheSlot* prev = nullptr;
    FontGlyph* glyph = nullptr;
    int32_t glyphIndex = -1;
    int32_t x = 0, y = 0;
    uint64_t lastUsed = ~uint64_t{0};
};

// --- module state -----------------------------------------------------------------
// FT_Init_FreeType and the default spread (the "bsdf" module's). Messages on
// the debug console on failure.
void FreeType_Init();
void FreeType_Shutdown();
bool FreeType_Available();
int32_t FreeType_DefaultSpread();
// font_add_enable_aa.
void FreeType_SetAntiAlias(bool on);
bool FreeType_AntiAlias();
// System font folder ("" restores /usr/share/fonts); tests.
void FreeType_SetSystemFontFolder(const char* folder);

// --- fonts ------------------------------------------------------------------------
// CFontQX::CreateFreeType: fills `font` from the named file; false (font not
// valid, message on the debug console) on failure.
bool FreeType_CreateFont(CFontQX* font, const char* name, float size, bool bold, bool italic, int32_t first,
                         int32_t last);
// Frees the face and the cache of a FreeType font (the destructor).
void FreeType_Release(CFontQX* font);
// Makes sure a glyph is in the cache and stamps its slot with this frame.
void FreeType_UseGlyph(CFontQX* font, FontGlyph* glyph);
// CFontQX::EnableSDF and CFontQX::SetSDFSpread (FreeType fonts only).
void FreeType_EnableSDF(CFontQX* font, bool on);
void FreeType_SetSDFSpread(CFontQX* font, int32_t spread);

// Cache facts for tests and the debug overlay.
struct GlyphCacheInfo {
    int32_t slotCount = 0;
    int32_t slotWidth = -1, slotHeight = -1;
    int32_t textureWidth = 0, textureHeight = 0;
    bool sdf = false;
    int32_t spread = 0;
};
GlyphCacheInfo FreeType_CacheInfo(const CFontQX* font);

// --- signed-distance-field drawing -----------------------------------------------
void Font_BeginSDF(CFontQX* font);
void Font_EndSDF();
// After every chunk: remembers the data file's "__zm_sdf_shader".
void Font_FindSDFShader();
CShader* Font_SDFShader();
