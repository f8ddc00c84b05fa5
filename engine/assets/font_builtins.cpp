// The font builtins: fonts made from files and sprites, replaced and deleted,
// their getters, the glyph cache and signed-distance-field controls, and
// font_get_info.
#include <string>

#include "engine/assets/font.h"
#include "engine/assets/freetype_font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture_page.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/texture_table.h"
#include "engine/value/js_object.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Wraps the font table and the FreeType glyph cache for scripts. A call reads its arguments by
// position, turns a font or sprite reference into a table id, hands the work to the Font_ or
// FreeType_ functions and writes the outcome into result. A deleted font leaves an emptied slot
// behind, so an id in range still has to be looked up before use. Getters read the CFontQX record
// directly and, when there is no font, either give a fallback value or leave result as it was. The
// two functions at the end register the builtins under their script names and argument counts.
constexpr int32_t kRefTypeFont = 0x1000007;
constexpr int32_t kMinSpread = 2;
constexpr int32_t kMaxSpread = 32;

// The table size is read on each call because fonts added at run time make it grow. An id below
// that size may still name an emptied slot, so callers go on to test Font_Exists or a null
// Font_Data.
int32_t FontArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeFont, Font_Count(), nullptr, true);
}

int32_t SpriteArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
}

// Whatever result held is released before the number is written over it. That is what lets
// ReplaceChecks store a 0 first and its callers store the final answer later.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Result takes over the object as its value; the caller must not hand the same result another
// value it still needs, since the old one is released first.
void SetStruct(RValue* result, ZMObjectBase* object) {
    RValue_FreeIfNeeded(result);
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

// The new struct hangs on nothing yet. The caller has to put it into a result or a member of
// another struct.
ZMObjectBase* NewStruct() {
    ZMObjectBase* object = ZMObjectBase_Alloc(0, OBJECT_DEFAULT_KIND_UNSET, OBJECT_KIND_STRUCT, false);
    JS_InitObject(object);
    return object;
}

BUILTIN(F_FontAdd) {
    const char* name = Arg_GetString(args, 0);
    const float size = Arg_GetFloat(args, 1);
    const bool bold = Arg_GetBool(args, 2), italic = Arg_GetBool(args, 3);
    const int32_t first = Arg_GetInt32(args, 4), last = Arg_GetInt32(args, 5);
    // An id of -1 comes back when the font could not be made: Font_AddRuntime deletes the invalid
    // record and adds no slot.
    BuiltinVariable_SetRef(result, kRefTypeFont, Font_AddFreeType(name, size, bold, italic, first, last));
}

BUILTIN(F_FontAddEnableAA) {
    // Affects fonts created afterwards. FreeType_CreateFont copies the switch into the font's own
    // antiAlias field, so existing fonts keep what they were made with.
    FreeType_SetAntiAlias(Arg_GetBool(args, 0));
}

BUILTIN(F_FontAddGetEnableAA) {
    SetReal(result, FreeType_AntiAlias() ? 1 : 0);
}

BUILTIN(F_FontAddSprite) {
    const int32_t sprite = SpriteArg(args, 0);
    // Checked here so that the script gets an error message; CreateFromSprite would merely fail
    // and the result would be -1.
    if (!Sprite_Exists(sprite)) {
        ReportError("Trying to create font from non-existing sprite.");
        return;
    }
    const int32_t first = Arg_GetInt32(args, 1);
    const bool proportional = Arg_GetBool(args, 2);
    BuiltinVariable_SetRef(result, kRefTypeFont, Font_AddSprite(sprite, first, proportional, Arg_GetInt32(args, 3)));
}

BUILTIN(F_FontAddSpriteExt) {
    const int32_t sprite = SpriteArg(args, 0);
    if (!Sprite_Exists(sprite)) {
        ReportError("Trying to create font from non-existing sprite.");
        return;
    }
    // Held as a std::string of its own, so the text does not depend on what reading the remaining
    // arguments does.
    const std::string characters = Arg_GetString(args, 1);
    const bool proportional = Arg_GetBool(args, 2);
    BuiltinVariable_SetRef(result, kRefTypeFont,
                           Font_AddSpriteExt(sprite, characters.c_str(), proportional, Arg_GetInt32(args, 3)));
}

// font_replace_sprite and _ext: the shared checks; false when the sprite is
// missing.
bool ReplaceChecks(RValue* result, RValue* args, int32_t* font, int32_t* sprite) {
    // The answer starts as 0, so the early return for a missing sprite already leaves a defined
    // result.
    SetReal(result, 0);
    *font = FontArg(args, 0);
    // A missing font is reported but does not end the checks; only the sprite decides the return
    // value. Replace() tests the range of the id again before it touches the table.
    if (!Font_Exists(*font)) ReportError("Trying to replace non-existing font.");
    *sprite = SpriteArg(args, 1);
    if (!Sprite_Exists(*sprite)) {
        ReportError("Trying to replace font from non-existing sprite.");
        return false;
    }
    return true;
}

BUILTIN(F_FontReplaceSprite) {
    int32_t font = -1, sprite = -1;
    if (!ReplaceChecks(result, args, &font, &sprite)) return;
    const int32_t first = Arg_GetInt32(args, 2);
    const bool proportional = Arg_GetBool(args, 3);
    // 1 means the slot now holds the new font under the same id. 0 means the new font could not be
    // built and the slot was left alone.
    SetReal(result, Font_ReplaceSprite(font, sprite, first, proportional, Arg_GetInt32(args, 4)) ? 1 : 0);
}

BUILTIN(F_FontReplaceSpriteExt) {
    int32_t font = -1, sprite = -1;
    if (!ReplaceChecks(result, args, &font, &sprite)) return;
    const std::string characters = Arg_GetString(args, 2);
    const bool proportional = Arg_GetBool(args, 3);
    SetReal(result, Font_ReplaceSpriteExt(font, sprite, characters.c_str(), proportional, Arg_GetInt32(args, 4)) ? 1 : 0);
}

BUILTIN(F_FontDelete) {
    const int32_t font = FontArg(args, 0);
    // Covers both an id outside the table and a slot emptied by an earlier delete, so deleting
    // twice reports an error and gives 0.
    if (!Font_Exists(font)) {
        ReportError("Trying to delete non-existing font.");
        SetReal(result, 0);
        return;
    }
    Font_Delete(font);
    SetReal(result, 1);
}

BUILTIN(F_FontExists) {
    SetReal(result, Font_Exists(FontArg(args, 0)) ? 1 : 0);
}

BUILTIN(F_FontGetName) {
    // This is the name of the table slot, such as "__newfont7" for a font added as id 7, while
    // font_get_fontname gives the face, file or sprite name kept in the record.
    RValue_SetString(result, Font_GetName(FontArg(args, 0)));
}

BUILTIN(F_FontGetFontname) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    RValue_SetString(result, font != nullptr ? font->name.c_str() : "");
}

BUILTIN(F_FontGetSize) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    // Sprite fonts report 12 here, the fixed value that CreateFromSprite stores.
    SetReal(result, font != nullptr ? font->size : 0.0);
}

BUILTIN(F_FontGetBold) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    SetReal(result, font != nullptr && font->bold ? 1 : 0);
}

BUILTIN(F_FontGetItalic) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    SetReal(result, font != nullptr && font->italic ? 1 : 0);
}

BUILTIN(F_FontGetFirst) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    // -1 stands for "no font", since 0 can be a real first character.
    SetReal(result, font != nullptr ? font->first : -1);
}

BUILTIN(F_FontGetLast) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    SetReal(result, font != nullptr ? font->last : -1);
}

BUILTIN(F_FontSetCacheSize) { SetReal(result, 0); }

BUILTIN(F_FontCacheGlyph) {
    CFontQX* font = Font_Data(FontArg(args, 0));
    if (font == nullptr) {
        ReportError("trying to get texture from non-existing font");
        return;
    }
    // A negative argument becomes a large unsigned number, which FindGlyph rejects, so the look-up
    // moves on to the replacement character. For a FreeType font this call also draws the glyph
    // into the cache texture if it has a visible size and no place there yet.
    const FontGlyph* glyph = font->GetGlyph(static_cast<uint32_t>(Arg_GetInt32(args, 1)));
    // Neither the character nor the replacement character is in the font; result stays as it was.
    if (glyph == nullptr) return;
    ZMObjectBase* object = NewStruct();
    // Glyph positions are relative to the font's area on its texture page, so the corner of that
    // area is added. With the area at 256 and a glyph at x 10, the script sees 266. A font without
    // a page entry adds 0. The position must be read after GetGlyph, which may just have assigned
    // it.
    const int32_t px = font->pageEntry != nullptr ? font->pageEntry->x : 0;
    const int32_t py = font->pageEntry != nullptr ? font->pageEntry->y : 0;
    object->AddInt("x", glyph->x + px, 0);
    object->AddInt("y", glyph->y + py, 0);
    SetStruct(result, object);
}

// Font_BeginSDF's counterpart for the builtins: a font that must exist, else
// "<name>() - font not found".
CFontQX* FontOrReport(RValue* args, const char* builtin) {
    // Returns null after reporting, and callers must then stop without touching the font.
    CFontQX* font = Font_Data(FontArg(args, 0));
    if (font == nullptr) ReportError("%s() - font not found", builtin);
    return font;
}

BUILTIN(F_FontEnableSDF) {
    CFontQX* font = FontOrReport(args, "font_enable_sdf");
    if (font == nullptr) return;
    // Only a font with a FreeType face can redraw its glyphs in another mode; glyphs from the data
    // file or a sprite are fixed images.
    if (!font->IsFreeType()) {
        ReportError("font_enable_sdf() - SDF rendering mode can only be dynamically enabled\\disabled for freetype "
                    "fonts added using font_add()");
        return;
    }
    FreeType_EnableSDF(font, Arg_GetBool(args, 1));
}

BUILTIN(F_FontGetSDFEnabled) {
    const CFontQX* font = FontOrReport(args, "font_get_sdf_enabled");
    if (font != nullptr) SetReal(result, font->sdfEnabled ? 1 : 0);
}

BUILTIN(F_FontSDFSpread) {
    CFontQX* font = FontOrReport(args, "font_sdf_spread");
    if (font == nullptr) return;
    if (!font->IsFreeType()) {
        ReportError("font_sdf_spread() - SDF spread value can only be changed for freetype fonts added using font_add()");
        return;
    }
    const int32_t spread = Arg_GetInt32(args, 1);
    // Both ends are allowed: 2 and 32 pass, 1 and 33 do not. A value out of range is logged to the
    // console and the font keeps its old spread, without a script error.
    if (spread < kMinSpread || spread > kMaxSpread) {
        DebugConsole->Output("font_sdf_spread() - specified spread value %d out of range (must be between %d and %d)\n",
                             spread, kMinSpread, kMaxSpread);
        return;
    }
    FreeType_SetSDFSpread(font, spread);
}

BUILTIN(F_FontGetSDFSpread) {
    const CFontQX* font = FontOrReport(args, "font_get_sdf_spread");
    if (font != nullptr) SetReal(result, font->sdfSpread);
}

BUILTIN(F_FontGetTexture) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    if (font == nullptr) {
        ReportError("trying to get texture from non-existing font");
        return;
    }
    RValue_FreeIfNeeded(result);
    // GetTexture gives either the address of a page entry or a plain texture id, so the value
    // travels as a pointer wide enough for both.
    RValue_InitPtr(result, reinterpret_cast<void*>(static_cast<intptr_t>(font->GetTexture())));
}

BUILTIN(F_FontGetUVs) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    if (font == nullptr) {
        ReportError("trying to get texture from non-existing font");
        return;
    }
    // The whole texture is the answer for a font without a page entry, and also when the page's
    // texture is not found or has no size yet.
    double uvs[4] = {0, 0, 1, 1};
    if (font->pageEntry != nullptr) {
        const TextureEntry* texture = GR_Texture_Find(TPageEntry_TextureId(font->pageEntry));
        // Positive sizes are required because both are divisors below.
        if (texture != nullptr && texture->requestedWidth > 0 && texture->requestedHeight > 0) {
            const double w = texture->requestedWidth, h = texture->requestedHeight;
            const TPageEntry* e = font->pageEntry;
            // The page area becomes fractions of the texture size. On a texture 1024 wide, an area
            // at x 256 with cropWidth 128 gives 256 / 1024 = 0.25 on the left and 384 / 1024 =
            // 0.375 on the right.
            uvs[0] = e->x / w;
            uvs[1] = e->y / h;
            uvs[2] = (e->x + e->cropWidth) / w;
            uvs[3] = (e->y + e->cropHeight) / h;
        }
    }
    RValue_FreeIfNeeded(result);
    RefArray* array = Array_Create();
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    Array_Resize(array, 4);
    for (int32_t i = 0; i < 4; ++i) RValue_AssignReal(&array->m_elements[i], uvs[i]);
}

ZMObjectBase* GlyphInfo(const CFontQX* font, const FontGlyph* g) {
    ZMObjectBase* object = NewStruct();
    // In a sprite font the field w carries the sprite frame number, set by CreateFromSprite, and
    // that is what "char" reports. The character itself is the key under which F_FontGetInfo
    // stores this struct.
    if (font->IsSpriteFont()) {
        object->AddInt("char", g->w, 0);
        return object;
    }
    const int32_t px = font->pageEntry != nullptr ? font->pageEntry->x : 0;
    const int32_t py = font->pageEntry != nullptr ? font->pageEntry->y : 0;
    object->AddInt("char", g->ch, 0);
    object->AddInt("x", g->x + px, 0);
    object->AddInt("y", g->y + py, 0);
    object->AddInt("w", g->w, 0);
    object->AddInt("h", g->h, 0);
    object->AddInt("shift", g->shift, 0);
    object->AddInt("offset", g->offset, 0);
    if (g->kerningCount > 0) {
        RValue array;
        array.arr = Array_Create();
        array.flags = 0;
        array.kind = VALUE_ARRAY;
        // The pairs are laid out flat: element 2k is the preceding character and 2k + 1 the
        // amount. Three pairs make six elements. A glyph without pairs gets no "kerning" member at
        // all.
        Array_Resize(array.arr, 2 * g->kerningCount);
        const FontKerning* pairs = Glyph_Kerning(g);
        for (int32_t k = 0; k < g->kerningCount; ++k) {
            RValue_InitReal(&array.arr->m_elements[2 * k], pairs[k].ch);
            RValue_InitReal(&array.arr->m_elements[2 * k + 1], pairs[k].amount);
        }
        object->AddRValue("kerning", &array, 0);
        RValue_Free(&array);
    }
    return object;
}

BUILTIN(F_FontGetInfo) {
    const CFontQX* font = Font_Data(FontArg(args, 0));
    if (font == nullptr) return;
    ZMObjectBase* info = NewStruct();
    SetStruct(result, info);  // reachable from the result while members are made
    info->AddInt("ascenderOffset", font->ascenderOffset, 0);
    info->AddInt("ascender", font->ascender, 0);
    info->AddReal("size", font->size, 0);
    info->AddInt("spriteIndex", font->spriteIndex, 0);
    info->AddInt("texture", font->TextureIdForInfo(), 0);
    info->AddString("name", font->name.c_str(), 0);
    info->AddBool("bold", font->bold, 0);
    info->AddBool("italic", font->italic, 0);
    info->AddBool("freetype", font->IsFreeType(), 0);
    info->AddInt("sdfSpread", font->sdfSpread, 0);
    info->AddBool("sdfEnabled", font->sdfEnabled, 0);
    ZMObjectBase* glyphs = NewStruct();
    info->AddObject("glyphs", glyphs, 0);
    // Walks the records in character order. Reading them directly, not through GetGlyph, keeps
    // this from drawing glyphs into the cache, so FreeType glyphs not drawn yet still carry -1 as
    // their own position.
    for (const FontGlyph* g : font->glyphs) {
        std::string name;
        // The key is the character itself as UTF-8 text, so the entry for 65 is named "A".
        Font_AppendUTF8(&name, g->ch);
        glyphs->AddObject(name.c_str(), GlyphInfo(font, g), 0);
    }
}

}  // namespace

void Font_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"font_exists", F_FontExists, 1},
        {"font_get_name", F_FontGetName, 1},
        {"font_get_fontname", F_FontGetFontname, 1},
        {"font_get_size", F_FontGetSize, 1},
        {"font_get_bold", F_FontGetBold, 1},
        {"font_get_italic", F_FontGetItalic, 1},
        {"font_get_first", F_FontGetFirst, 1},
        {"font_get_last", F_FontGetLast, 1},
        {"font_add_enable_aa", F_FontAddEnableAA, 1},
        {"font_add_get_enable_aa", F_FontAddGetEnableAA, 0},
        {"font_add", F_FontAdd, 6},
        {"font_add_sprite", F_FontAddSprite, 4},
        {"font_add_sprite_ext", F_FontAddSpriteExt, 4},
        {"font_replace_sprite", F_FontReplaceSprite, 5},
        {"font_replace_sprite_ext", F_FontReplaceSpriteExt, 5},
        {"font_delete", F_FontDelete, 1},
        {"font_set_cache_size", F_FontSetCacheSize, 2},
    };
    RegisterBuiltins(kEntries);
}

void Font_RegisterGraphicsBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"font_get_uvs", F_FontGetUVs, 2},
        {"font_get_info", F_FontGetInfo, 1},
        {"font_cache_glyph", F_FontCacheGlyph, 2},
        {"font_get_texture", F_FontGetTexture, 1},
        {"font_enable_sdf", F_FontEnableSDF, 2},
        {"font_get_sdf_enabled", F_FontGetSDFEnabled, 1},
        {"font_sdf_spread", F_FontSDFSpread, 2},
        {"font_get_sdf_spread", F_FontGetSDFSpread, 1},
    };
    RegisterBuiltins(kEntries);
}
