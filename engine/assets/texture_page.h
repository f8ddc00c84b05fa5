// Texture pages (TXTR) and texture-page entries (TPAG), the page table, the
// embedded-image list (EMBI) and what a "texture" value names.
#pragma once

#include <cstddef>
#include <cstdint>

// Eleven little-endian int16 fields as the data file stores them, used in
// place inside the loaded file image (hence packed: entries sit at any offset).
struct __attribute__((packed)) TPageEntry {
    int16_t x, y, w, h;
    int16_t xOffset, yOffset;
    int16_t cropWidth, cropHeight;
    int16_t originalWidth, originalHeight;
    int16_t texture;  // page number in the file; texture id once loaded
};
static_assert(sizeof(TPageEntry) == 22, "texture-page entry layout");

// The texture id of an entry (its low 16 bits as stored).
int32_t TPageEntry_TextureId(const TPageEntry* entry);

// Entries the engine knows: those listed in the loaded TPAG chunk and those
// registered at run time (sprites made by scripts own their copies).
void TPageEntry_Register(const TPageEntry* entry);
void TPageEntry_Unregister(const TPageEntry* entry);
bool TPageEntry_IsKnown(const void* address);

// What a texture value names: a texture id below the table's size, the
// address of a known texture-page entry, or nothing (-1, null, or any other
// number, which is an invalid texture).
enum class TextureValueKind { None, TextureId, PageEntry };
TextureValueKind Texture_ResolveValue(int64_t value, int32_t* id, const TPageEntry** entry);
// The share of its GPU texture a texture value covers (requested size x
// texel size): a texture id, else the address of a known texture-page
// entry; 1.0 for anything else.
float Texture_GetUVWidth(int64_t value);
float Texture_GetUVHeight(int64_t value);

// Chunk loaders (data-file chunk walk): TPAG records its entry list; TXTR
// makes a texture per page and rewrites the entries' page numbers to ids.
bool TPAG_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
bool TXTR_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
bool EMBI_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
void TexturePages_RegisterLoaders();

// The page table: texture id per page number.
int32_t TexturePages_Count();
int32_t TexturePages_TextureId(int32_t page);

// First embedded image whose name equals `name` (or contains it).
const TPageEntry* EmbeddedImage_Find(const char* name, bool substring);
int32_t EmbeddedImage_Count();
// The texture table's fallback, drawn while a page is not loaded: the
// embedded image whose name contains "fallbacktexture" (none without one).
void TexturePages_FindFallback();

// Start of a data-file load: frees the textures of the previous file's pages
// (they decode from its image) and forgets its pages.
void TexturePages_ForgetDataFile();
