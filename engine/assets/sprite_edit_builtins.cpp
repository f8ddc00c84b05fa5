// The sprite builtins that make and change sprites at run time: loading,
// copying, merging, frames from surfaces, boxes and collision masks, saving
// frames as PNG files, and nine-slice settings.
#include <cstring>

#include "engine/assets/bitmap.h"
#include "engine/graphics/image_decode.h"
#include "engine/assets/nine_slice.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_builtins.h"
#include "engine/assets/sprite_runtime.h"
#include "engine/code/arg_readers.h"
#include "engine/code/builtin_variables.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/graphics/image_encode.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

// Script builtins that build, edit and save sprites. Each editing or saving builtin turns its
// sprite argument into a table index, fetches the CSprite through Sprite_Data and leaves early
// when the sprite is missing or of a type it can't handle. The real work is then passed on to
// CSprite methods or to the Sprite_, NineSlice_ and Image_ functions. Pixels from surfaces come in
// through CaptureSurface and go out to PNG through FrameBitmapOf, which reads the bitmaps held by
// the sprite. Edits such as boxes, masks and merged frames are followed by Sprite_NotifyChanged,
// so a new edit of that sort needs the call too.
constexpr uint32_t kFormatRgba8 = 6;

// The slot count is read afresh on each call, so the bound stays right after sprites are added. An
// index in range may still name an empty slot, which is why callers go on to test Sprite_Data or
// Sprite_Exists.
int32_t SpriteArg(RValue* args, int position) {
    return Arg_GetRef(args, position, kRefTypeSprite, Sprite_SlotCount(), nullptr, true);
}

// Flags arrive as numbers, and only values above zero count as true: 1 and 0.5 give true, 0 and -1
// give false.
bool ArgPositive(RValue* args, int position) { return Arg_GetReal(args, position) > 0.0; }

// Frees the old result before overwriting it, then stores the index as a typed sprite reference,
// where sprite_duplicate and sprite_create_from_surface return a plain number. The index is not
// tested here.
void SetSpriteRef(RValue* result, int32_t index) {
    RValue_FreeIfNeeded(result);
    BuiltinVariable_SetRef(result, kRefTypeSprite, index);
}

// A rectangle of an rgba8 surface as a platform bitmap, or null.
TBitmap* CaptureSurface(int32_t surface, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Existence is tested before the format is asked for, and the size before any pixels are read
    // back. x and y are passed on unchecked.
    if (!Surface_Exists(surface) || Surface_GetFormat(surface) != kFormatRgba8 || !Image_SizeAllowed(width, height)) {
        return nullptr;
    }
    const TextureEntry* entry = GR_Texture_Find(Surface_GetTexture(surface));
    if (entry == nullptr || entry->texture == nullptr) return nullptr;
    // The read-back buffer belongs to this function from here on. It is freed before CreateBitmap
    // runs, so the loader must not need it after its constructor. The bitmap returned belongs to
    // the caller, which deletes it.
    uint8_t* pixels = GR_Texture_ReadPixelsEx(entry->texture, x, y, width, height);
    if (pixels == nullptr) return nullptr;
    BitmapLoader loader(pixels, width, height);
    MemoryManager::Free(pixels);
    return loader.CreateBitmap(0);
}

// --- loading and copying ---------------------------------------------------------------------

BUILTIN(F_SpriteAdd) {
    // The script controls six of the arguments; the two false values are fixed here and can't be
    // reached from a script.
    const int32_t index = Sprite_Add(Arg_GetString(args, 0), Arg_GetInt32(args, 1), false, ArgPositive(args, 2),
                                     ArgPositive(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5), false);
    SetSpriteRef(result, index);
}

BUILTIN(F_SpriteAddExt) {
    const int32_t index = Sprite_AddExt(Arg_GetString(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                        Arg_GetInt32(args, 3), Arg_GetBool(args, 4));
    SetSpriteRef(result, index);
}

BUILTIN(F_SpriteReplace) {
    const int32_t index = SpriteArg(args, 0);
    // Three outcomes can be told apart: -1 for a sprite that doesn't exist, 0 for a failed load
    // and 1 for success.
    RValue_InitReal(result, -1);
    if (!Sprite_Exists(index)) return;
    const bool loaded = Sprite_Replace(index, Arg_GetString(args, 1), Arg_GetInt32(args, 2), true,
                                       ArgPositive(args, 3), ArgPositive(args, 4), Arg_GetInt32(args, 5),
                                       Arg_GetInt32(args, 6));
    RValue_InitReal(result, loaded ? 1 : 0);
}

BUILTIN(F_SpriteCreateFromSurface) {
    // The slot is made and its index returned before the capture, so when the capture gives null
    // the script still receives the index of an empty sprite.
    const int32_t index = Sprite_NewEmpty();
    RValue_InitReal(result, index);
    TBitmap* bitmap = CaptureSurface(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                     Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
    if (bitmap == nullptr) return;
    // The flag goes in twice, once as it is and once negated as the last argument, so the two are
    // always opposite: with argument 5 at 1 they are true and false.
    const bool removeback = ArgPositive(args, 5);
    Sprite_Data(index)->LoadFromBitmap(bitmap, 1, removeback, ArgPositive(args, 6), false, Arg_GetInt32(args, 7),
                                       Arg_GetInt32(args, 8), !removeback);
    delete bitmap;
}

BUILTIN(F_SpriteAddFromSurface) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_add_from_surface: not supported with vector sprites");
        return;
    }
    // New frames are appended to bitmaps held in memory, so a sprite without any is refused with
    // an error instead of being extended.
    if (sprite->bitmaps == nullptr || sprite->bitmapCount <= 0) {
        ReportError("sprite_add_from_surface() requires the destination sprite to have been duplicated");
        return;
    }
    TBitmap* bitmap = CaptureSurface(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3),
                                     Arg_GetInt32(args, 4), Arg_GetInt32(args, 5));
    // A failed capture ends quietly: the sprite is untouched and no change is announced.
    if (bitmap == nullptr) return;
    const bool removeback = ArgPositive(args, 6);
    sprite->AddFromBitmap(bitmap, removeback, ArgPositive(args, 7), !removeback);
    delete bitmap;
    Sprite_NotifyChanged(index);
}

BUILTIN(F_SpriteDuplicate) {
    const CSprite* sprite = Sprite_Data(SpriteArg(args, 0));
    // The result stays -1 on each refusal below; otherwise it is whatever Sprite_Duplicate
    // returns.
    RValue_InitReal(result, -1);
    if (sprite == nullptr) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_duplicate: not supported for vector sprites");
        return;
    }
    if (sprite->type == SPRITE_SKELETAL) {
        ReportError("sprite_duplicate: not supported for skeleton based sprites");
        return;
    }
    RValue_InitReal(result, Sprite_Duplicate(sprite->index));
}

// The refusals sprite_assign and sprite_merge share; true when both may go on.
bool CheckPair(const char* builtin, const char* missing, const CSprite* dest, const CSprite* src) {
    // This must come first, because the loop below reads the type through both pointers. The
    // message goes through "%s" so that a percent sign in it would not be taken as a format.
    if (dest == nullptr || src == nullptr) {
        ReportError("%s", missing);
        return false;
    }
    const struct {
        const CSprite* sprite;
        int32_t type;
        const char* text;
    } checks[] = {
        {dest, SPRITE_VECTOR, "not supported for vector sprites - destination sprite is a vector sprite"},
        {src, SPRITE_VECTOR, "not supported for vector sprites - source sprite is a vector sprite"},
        {dest, SPRITE_SKELETAL, "not supported for skeleton based sprites - destination sprite is a skeleton sprite"},
        {src, SPRITE_SKELETAL, "not supported for skeleton based sprites - source sprite is a skeleton sprite"},
    };
    // The first match wins, so the row order decides which error is shown. With a skeletal
    // destination and a vector source, the second row matches before the third and the message
    // names the vector source.
    for (const auto& c : checks) {
        if (c.sprite->type == c.type) {
            ReportError("%s: %s", builtin, c.text);
            return false;
        }
    }
    return true;
}

BUILTIN(F_SpriteAssign) {
    const int32_t dest = SpriteArg(args, 0), src = SpriteArg(args, 1);
    if (!CheckPair("sprite_assign", "Cannot assign to or from non-existing sprite", Sprite_Data(dest),
                   Sprite_Data(src))) {
        return;
    }
    // Only the destination changes, so only it is announced, and only after the assignment has
    // succeeded.
    if (!Sprite_Assign(dest, src)) {
        ReportError("Error assigning a sprite.");
        return;
    }
    Sprite_NotifyChanged(dest);
}

BUILTIN(F_SpriteMerge) {
    const int32_t dest = SpriteArg(args, 0), src = SpriteArg(args, 1);
    CSprite* to = Sprite_Data(dest);
    const CSprite* from = Sprite_Data(src);
    if (!CheckPair("sprite_merge", "Cannot merge to or from non-existing sprite", to, from)) return;
    // Unlike sprite_assign, a merge that returns false reports no error; it just skips the change
    // notice.
    if (to->AddFromSprite(from)) Sprite_NotifyChanged(dest);
}

BUILTIN(F_SpriteSetAlphaFromSprite) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    const CSprite* source = Sprite_Data(SpriteArg(args, 1));
    // A missing sprite is passed over silently here, while sprite_assign and sprite_merge report
    // it. Of the sprite types, only vector is turned away; a skeletal sprite goes on to
    // SetAlphaFromSprite.
    if (sprite == nullptr || source == nullptr) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite");
        return;
    }
    if (source->type == SPRITE_VECTOR) {
        ReportError("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency "
                    "from is a vector sprite");
        return;
    }
    sprite->SetAlphaFromSprite(source);
    Sprite_NotifyChanged(index);
}

// --- boxes and masks ---------------------------------------------------------------------------

BUILTIN(F_SpriteSetBBoxMode) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    sprite->SetBBoxMode(Arg_GetUint32(args, 1));
    Sprite_NotifyChanged(index);
}

BUILTIN(F_SpriteSetBBox) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) return;
    // The box is filled by position from arguments 1 to 4, so reordering the fields of SpriteBox
    // would change what scripts set without a compile error. sprite_collision_mask relies on the
    // same order.
    sprite->SetBBox(SpriteBox{Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3),
                              Arg_GetFloat(args, 4)});
    Sprite_NotifyChanged(index);
}

BUILTIN(F_SpriteCollisionMask) {
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr || sprite->frameCount <= 0) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_collision_mask: not supported for vector sprites");
        return;
    }
    const int32_t kind = Arg_GetInt32(args, 7);
    // Kind 1 stores 0 and all other kinds store 1; the unmapped kind is still handed to
    // SetCollisionMask below. The last argument is shifted into the top byte of a 32-bit value, so
    // 63 becomes 0x3F000000, and bits above the low eight are lost: 256 becomes 0.
    sprite->collisionKind = kind != 1 ? 1 : 0;
    sprite->SetCollisionMask(ArgPositive(args, 1), Arg_GetInt32(args, 2),
                             SpriteBox{Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5),
                                       Arg_GetFloat(args, 6)},
                             kind, Arg_GetUint32(args, 8) << 24);
    Sprite_NotifyChanged(index);
}

// --- saving ----------------------------------------------------------------------------------

const CBitmap32* FrameBitmapOf(const CSprite& sprite, int32_t frame) {
    // The frame is checked against both counts before the array is indexed, since they may differ:
    // with frameCount 4 and bitmapCount 2, frame 3 gives null and not a read past the end. The
    // bitmap returned still belongs to the sprite, so callers must not delete it.
    if (sprite.type != SPRITE_BITMAP || sprite.bitmaps == nullptr || frame < 0 || frame >= sprite.frameCount ||
        frame >= sprite.bitmapCount || sprite.bitmaps[frame] == nullptr || !sprite.bitmaps[frame]->IsValid()) {
        return nullptr;
    }
    return sprite.bitmaps[frame];
}

BUILTIN(F_SpriteSave) {
    const CSprite* sprite = Sprite_Data(SpriteArg(args, 0));
    if (sprite == nullptr) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_save: not supported for vector sprites");
        return;
    }
    const CBitmap32* bitmap = FrameBitmapOf(*sprite, Arg_GetInt32(args, 1));
    const char* name = Arg_GetString(args, 2);
    // The frame number is not wrapped, so a negative or too large one ends here, as does a
    // skeletal sprite. That is a console line and not a script error, and no file is written.
    if (bitmap == nullptr) {
        DebugConsole->Output("sprite_save() failed - no bitmap data available\n");
        return;
    }
    Image_SavePNG(name, reinterpret_cast<const uint8_t*>(bitmap->GetPixels()), bitmap->GetWidth(),
                    bitmap->GetHeight());
}

BUILTIN(F_SpriteSaveStrip) {
    const CSprite* sprite = Sprite_Data(SpriteArg(args, 0));
    if (sprite == nullptr || sprite->frameCount <= 0) return;
    if (sprite->type == SPRITE_VECTOR) {
        ReportError("sprite_save_strip: not supported for vector sprites");
        return;
    }
    const char* name = Arg_GetString(args, 1);
    // The product is taken in 64 bits so that it can't wrap before the size check: 65536 pixels by
    // 65536 frames would be 0 in 32 bits. Narrowing to int32_t happens only after the check has
    // passed.
    const int64_t stripWidth = int64_t(sprite->width) * sprite->frameCount;
    if (!Image_SizeAllowed(stripWidth, sprite->height)) {
        DebugConsole->Output("Unable to save image to \"%s\"\n", name);
        return;
    }
    CBitmap32 strip(int32_t(stripWidth), sprite->height, 0);
    uint32_t* out = strip.MutablePixels();
    for (int32_t i = 0; i < sprite->frameCount; ++i) {
        const CBitmap32* frame = FrameBitmapOf(*sprite, i);
        // One missing frame abandons the whole strip; saving comes after the loop, so no partial
        // file appears.
        if (frame == nullptr) {
            DebugConsole->Output("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        // A frame's bitmap may differ in size from the sprite. Only the overlap is copied, which
        // keeps a wide frame out of its neighbour's cell.
        const int32_t w = std::min(frame->GetWidth(), sprite->width), h = std::min(frame->GetHeight(), sprite->height);
        for (int32_t y = 0; y < h; ++y) {
            // Frames lie side by side, so the index is row, then cell, then column. With a sprite
            // 32 wide and 4 frames the strip is 128 wide, and pixel (5, 3) of frame 2 lands at 3 *
            // 128 + 2 * 32 + 5 = 453.
            for (int32_t x = 0; x < w; ++x) out[size_t(y) * size_t(stripWidth) + size_t(i) * size_t(sprite->width) + size_t(x)] = frame->Pixel(x, y);
        }
    }
    Image_SavePNG(name, reinterpret_cast<const uint8_t*>(strip.GetPixels()), int32_t(stripWidth), sprite->height);
}

// --- nine-slice --------------------------------------------------------------------------------

void SetObject(RValue* result, ZMObjectBase* object) {
    // The old value has to be released before obj is overwritten, or its reference would be lost.
    RValue_FreeIfNeeded(result);
    result->obj = object;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

BUILTIN(F_SpriteGetNineSlice) {
    if (argc != 1) {
        ReportError("Invalid number of arguments to sprite_get_nineslice() - should be 1 argument");
        return;
    }
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        DebugConsole->Output("Sprite id %d not found\n", int(index));
        RValue_InitReal(result, -1);
        return;
    }
    // The object is made on first request and kept on the sprite, so later calls return the same
    // one and a script that edits it edits the sprite's own settings.
    if (sprite->nineSlice == nullptr) sprite->SetNineSlice(NineSlice_Create());
    SetObject(result, sprite->nineSlice);
}

BUILTIN(F_SpriteSetNineSlice) {
    if (argc != 2) {
        ReportError("Invalid number of arguments passed to sprite_set_nineslice() - should be 2 arguments");
        return;
    }
    // This is the result on success as well as on failure, so scripts can't use it to tell the two
    // apart.
    RValue_InitReal(result, -1);
    const int32_t index = SpriteArg(args, 0);
    CSprite* sprite = Sprite_Data(index);
    if (sprite == nullptr) {
        DebugConsole->Output("Sprite id %d not found\n", int(index));
        return;
    }
    // A nine-slice object is attached and the number -1 detaches the present one. Objects, arrays
    // and strings are ruled out before Arg_GetReal, so the string "-1" is refused rather than
    // converted. A refused value leaves the sprite unchanged and unannounced.
    if (CNineSliceData* data = NineSlice_FromValue(&args[1])) {
        sprite->SetNineSlice(data);
    } else if (RValue_Kind(&args[1]) != VALUE_OBJECT && RValue_Kind(&args[1]) != VALUE_ARRAY &&
               RValue_Kind(&args[1]) != VALUE_STRING && Arg_GetReal(args, 1) == -1.0) {
        sprite->SetNineSlice(nullptr);
    } else {
        DebugConsole->Output("Invalid second argument passed to sprite_set_nineslice() - should be a nineslice object\n");
        return;
    }
    Sprite_NotifyChanged(index);
}

BUILTIN(F_SpriteNineSliceCreate) {
    // The new object belongs to no sprite until a script passes it to sprite_set_nineslice.
    SetObject(result, NineSlice_Create());
}

}  // namespace

void SpriteEdit_RegisterBuiltins() {
    // The last number is the argument count, one more than the highest position the function
    // reads: sprite_collision_mask reads positions 0 to 8 and has 9. Keep both in step when adding
    // an argument.
    static const BuiltinEntry kEntries[] = {
        {"sprite_collision_mask", F_SpriteCollisionMask, 9},
        {"sprite_set_bbox_mode", F_SpriteSetBBoxMode, 2},
        {"sprite_set_bbox", F_SpriteSetBBox, 5},
        {"sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2},
        {"sprite_add", F_SpriteAdd, 6},
        {"sprite_add_ext", F_SpriteAddExt, 5},
        {"sprite_create_from_surface", F_SpriteCreateFromSurface, 9},
        {"sprite_add_from_surface", F_SpriteAddFromSurface, 8},
        {"sprite_replace", F_SpriteReplace, 7},
        {"sprite_save_strip", F_SpriteSaveStrip, 2},
        {"sprite_duplicate", F_SpriteDuplicate, 1},
        {"sprite_assign", F_SpriteAssign, 2},
        {"sprite_merge", F_SpriteMerge, 2},
        {"sprite_save", F_SpriteSave, 3},
        {"sprite_get_nineslice", F_SpriteGetNineSlice, 1},
        {"sprite_set_nineslice", F_SpriteSetNineSlice, 2},
        {"sprite_nineslice_create", F_SpriteNineSliceCreate, 0},
    };
    RegisterBuiltins(kEntries);
}
