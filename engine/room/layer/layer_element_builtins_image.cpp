// The background element builtins (layer_background_*) and the sprite
// element builtins (layer_sprite_*).
#include "engine/assets/sprite.h"
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/code/sequence_provider.h"
#include "engine/core/error.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// The description of a background element of that id, or null.
LayerBackground* FindBackground(int32_t id) {
    // Background fields live in a separate LayerBackground that the element points to, so this
    // goes one step further than FindSprite. Callers test the one returned pointer, which is null
    // when no element is found and equally when the element has no description attached.
    auto* e = LB_Find<CLayerBackgroundElement>(LB_TargetRoom(), id, LAYER_ELEMENT_BACKGROUND);
    return e != nullptr ? e->background : nullptr;
}
// Returns the element itself, since sprite fields are members of it, or null when the lookup
// fails. The cast type and the kind constant belong together: change one and the other must
// follow.
CLayerSpriteElement* FindSprite(int32_t id) {
    return LB_Find<CLayerSpriteElement>(LB_TargetRoom(), id, LAYER_ELEMENT_SPRITE);
}

// Goes through uint32_t so that a colour with its top bit set does not come out negative. A stored
// blend of -1 reads back as 4294967295, which a script can tell apart from the -1 that the getters
// leave when no element is found.
double Unsigned(int32_t bits) { return static_cast<double>(static_cast<uint32_t>(bits)); }

// Setters and getters of one field. The getters widen floats, give bytes as
// 0 or 1 and blend colours unsigned.
#define ELEMENT_SETTER(fn, name, find, field, reader)                             \
    BUILTIN(fn) {  \
        RValue_AssignReal(result, -1);                                            \
        if (!LB_ArgCount(argc, 2, name)) return;                                  \
        auto* target = find(Arg_GetInt32(args, 0));                               \
        const auto value = reader(args, 1);                                       \
        if (target != nullptr) target->field = value;                             \
    }
// The expression passed as expr must call the element t, the local declared here. The result
// starts as -1 and is replaced only once the element is found, so a wrong argument count and an
// unknown id look the same to the script. A field that really holds -1, such as a speed of -1,
// reads the same too.
#define ELEMENT_GETTER(fn, name, find, expr)                                      \
    BUILTIN(fn) {  \
        RValue_AssignReal(result, -1);                                            \
        if (!LB_ArgCount(argc, 1, name)) return;                                  \
        const auto* t = find(Arg_GetInt32(args, 0));                              \
        if (t != nullptr) RValue_AssignReal(result, expr);                        \
    }

// --- backgrounds ---------------------------------------------------------------------------

ELEMENT_SETTER(F_BgVisible, "layer_background_visible", FindBackground, visible, Arg_GetBool)
ELEMENT_SETTER(F_BgSprite, "layer_background_sprite", FindBackground, spriteIndex, Arg_GetInt32)
ELEMENT_SETTER(F_BgHTiled, "layer_background_htiled", FindBackground, hTiled, Arg_GetBool)
ELEMENT_SETTER(F_BgVTiled, "layer_background_vtiled", FindBackground, vTiled, Arg_GetBool)
ELEMENT_SETTER(F_BgXScale, "layer_background_xscale", FindBackground, xScale, Arg_GetFloat)
ELEMENT_SETTER(F_BgYScale, "layer_background_yscale", FindBackground, yScale, Arg_GetFloat)
ELEMENT_SETTER(F_BgStretch, "layer_background_stretch", FindBackground, stretch, Arg_GetBool)
ELEMENT_SETTER(F_BgBlend, "layer_background_blend", FindBackground, blendColour, Arg_GetInt32)
ELEMENT_SETTER(F_BgAlpha, "layer_background_alpha", FindBackground, alpha, Arg_GetFloat)
ELEMENT_SETTER(F_BgSpeed, "layer_background_speed", FindBackground, imageSpeed, Arg_GetFloat)
ELEMENT_GETTER(F_BgGetVisible, "layer_background_get_visible", FindBackground, t->visible ? 1 : 0)
ELEMENT_GETTER(F_BgGetSprite, "layer_background_get_sprite", FindBackground, t->spriteIndex)
ELEMENT_GETTER(F_BgGetHTiled, "layer_background_get_htiled", FindBackground, t->hTiled ? 1 : 0)
ELEMENT_GETTER(F_BgGetVTiled, "layer_background_get_vtiled", FindBackground, t->vTiled ? 1 : 0)
ELEMENT_GETTER(F_BgGetXScale, "layer_background_get_xscale", FindBackground, t->xScale)
ELEMENT_GETTER(F_BgGetYScale, "layer_background_get_yscale", FindBackground, t->yScale)
ELEMENT_GETTER(F_BgGetStretch, "layer_background_get_stretch", FindBackground, t->stretch ? 1 : 0)
ELEMENT_GETTER(F_BgGetBlend, "layer_background_get_blend", FindBackground, Unsigned(t->blendColour))
ELEMENT_GETTER(F_BgGetAlpha, "layer_background_get_alpha", FindBackground, t->alpha)
ELEMENT_GETTER(F_BgGetIndex, "layer_background_get_index", FindBackground, t->imageIndex)
ELEMENT_GETTER(F_BgGetSpeed, "layer_background_get_speed", FindBackground, t->imageSpeed)

BUILTIN(F_BgIndex) {
    // Written by hand because the index has to be fitted to the sprite before it is stored, which
    // the setter macro cannot do. As with the macro setters, the result stays -1 even when the
    // field is written.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_background_index")) return;
    LayerBackground* bg = FindBackground(Arg_GetInt32(args, 0));
    const float index = Arg_GetFloat(args, 1);
    // The frame count is that of the sprite the background holds now. F_BgSprite writes
    // spriteIndex alone and leaves imageIndex as it was, so a script that changes both should set
    // the sprite first and the index second.
    if (bg != nullptr) bg->imageIndex = Layer_WrapImageIndex(index, Sprite_GetFrameCount(bg->spriteIndex));
}

// Builds the element completely, then hands it to LB_AddElement, whose return value becomes the
// script's id. On a wrong argument count or an unknown layer nothing is allocated and the result
// stays -1.
BUILTIN(F_BgCreate) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_background_create")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    const int32_t sprite = Arg_GetInt32(args, 1);
    if (layer == nullptr) {
        ReportError("layer_background_create() - could not find specified layer in current room");
        return;
    }
    // The kind given to the pool must match the type cast to, as the static_cast checks nothing at
    // run time.
    auto* e = static_cast<CLayerBackgroundElement*>(ElementPool_Alloc(LAYER_ELEMENT_BACKGROUND));
    // Tiling, stretch and foreground are not assigned below, so they keep what this initialisation
    // gives them.
    auto* bg = new LayerBackground();
    bg->visible = true;
    bg->spriteIndex = sprite;
    bg->xScale = bg->yScale = 1.0f;
    // All 32 bits set, so the low 24 bits are FFFFFF, white, and the sprite is not tinted.
    // layer_background_get_blend returns this as 4294967295, whereas a white blend loaded by
    // ElementFields_ReadFile is masked to 24 bits and reads 16777215.
    bg->blendColour = -1;
    bg->alpha = 1.0f;
    bg->imageIndex = 0.0f;
    bg->imageSpeed = 1.0f;
    bg->speedType = 0;
    // Attached before the element joins the layer, so that a lookup by id does not meet a
    // background without its description.
    e->background = bg;
    RValue_AssignReal(result, LB_AddElement(room, layer, e));
}

// Shared body of both destroy builtins. The name serves only the argument-count check;
// LB_DestroyElement receives the room and the id, but no kind. The result is -1 on every path, so
// a script learns nothing from it about whether an element was removed.
void Destroy(RValue* result, int argc, Args args, const char* name) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, name)) return;
    LB_DestroyElement(LB_TargetRoom(), Arg_GetInt32(args, 0));
}
BUILTIN(F_BgDestroy) {
    Destroy(result, argc, args, "layer_background_destroy");
}
BUILTIN(F_SpriteDestroy) {
    Destroy(result, argc, args, "layer_sprite_destroy");
}

// Shared body of both exists builtins. The answer is a yes or no, so the default is 0 and not the
// -1 used elsewhere, and a wrong argument count also reads as "no".
void Exists(RValue* result, int argc, Args args, const char* name, uint32_t kind) {
    RValue_AssignReal(result, 0);
    if (!LB_ArgCount(argc, 2, name)) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const CLayerElement* e = LB_FindOnLayer(layer, Arg_GetInt32(args, 1));
    // The id alone is not enough: a sprite element's id passed to layer_background_exists finds an
    // element, fails the type test and gives 0.
    RValue_AssignReal(result, e != nullptr && e->type == kind ? 1 : 0);
}
BUILTIN(F_BgExists) {
    Exists(result, argc, args, "layer_background_exists", LAYER_ELEMENT_BACKGROUND);
}
BUILTIN(F_SpriteExists) {
    Exists(result, argc, args, "layer_sprite_exists", LAYER_ELEMENT_SPRITE);
}

// Takes no element name: the background is looked up under the layer's own name. One whose name
// differs from its layer's is not found this way, and the result stays -1.
BUILTIN(F_BgGetId) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_background_get_id")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    // Needed before the next line, which reads layer->name.
    if (layer == nullptr) return;
    const CLayerElement* e = LB_FindNamedOnLayer(layer, layer->name);
    // The lookup goes by name, not by kind, so an element of another kind bearing the layer's name
    // has to be turned away here.
    if (e != nullptr && e->type == LAYER_ELEMENT_BACKGROUND) RValue_AssignReal(result, e->id);
}

// --- sprites -----------------------------------------------------------------------------------

ELEMENT_SETTER(F_SpriteChange, "layer_sprite_change", FindSprite, spriteIndex, Arg_GetInt32)
ELEMENT_SETTER(F_SpriteSpeed, "layer_sprite_speed", FindSprite, imageSpeed, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteXScale, "layer_sprite_xscale", FindSprite, xScale, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteYScale, "layer_sprite_yscale", FindSprite, yScale, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteAngle, "layer_sprite_angle", FindSprite, angle, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteBlend, "layer_sprite_blend", FindSprite, blendColour, Arg_GetInt32)
ELEMENT_SETTER(F_SpriteAlpha, "layer_sprite_alpha", FindSprite, alpha, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteX, "layer_sprite_x", FindSprite, x, Arg_GetFloat)
ELEMENT_SETTER(F_SpriteY, "layer_sprite_y", FindSprite, y, Arg_GetFloat)
ELEMENT_GETTER(F_SpriteGetSprite, "layer_sprite_get_sprite", FindSprite, t->spriteIndex)
ELEMENT_GETTER(F_SpriteGetIndex, "layer_sprite_get_index", FindSprite, t->imageIndex)
ELEMENT_GETTER(F_SpriteGetSpeed, "layer_sprite_get_speed", FindSprite, t->imageSpeed)
ELEMENT_GETTER(F_SpriteGetXScale, "layer_sprite_get_xscale", FindSprite, t->xScale)
ELEMENT_GETTER(F_SpriteGetYScale, "layer_sprite_get_yscale", FindSprite, t->yScale)
ELEMENT_GETTER(F_SpriteGetAngle, "layer_sprite_get_angle", FindSprite, t->angle)
ELEMENT_GETTER(F_SpriteGetBlend, "layer_sprite_get_blend", FindSprite, Unsigned(t->blendColour))
ELEMENT_GETTER(F_SpriteGetAlpha, "layer_sprite_get_alpha", FindSprite, t->alpha)
ELEMENT_GETTER(F_SpriteGetX, "layer_sprite_get_x", FindSprite, t->x)
ELEMENT_GETTER(F_SpriteGetY, "layer_sprite_get_y", FindSprite, t->y)
#undef ELEMENT_SETTER
#undef ELEMENT_GETTER

BUILTIN(F_SpriteIndex) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_sprite_index")) return;
    CLayerSpriteElement* e = FindSprite(Arg_GetInt32(args, 0));
    const float index = Arg_GetFloat(args, 1);
    if (e == nullptr) return;
    // Without frame keys there is nothing to wrap against, so the index is stored exactly as given
    // and the head is left where it was.
    float wrapped = index;
    ISequenceProvider& sequences = Sequence_Provider();
    // A missing sprite counts as having no keys, which keeps the provider from being asked about a
    // sprite index that does not exist.
    const int32_t keyCount = Sprite_Exists(e->spriteIndex) ? sequences.SpriteFrameKeyCount(e->spriteIndex) : 0;
    if (keyCount > 0) {
        wrapped = Layer_WrapImageIndex(index, keyCount);
        // The whole part picks the frame key and the fraction left over says how far into that key
        // the head lies.
        const int32_t key = static_cast<int32_t>(wrapped);
        float position = 0, length = 0;
        // Moves the head to match the index, as keys may differ in length. With 4 keys and a
        // wrapped index of 2.5, key is 2; if that key starts at 10 and lasts 4, the head goes to
        // 10 + 0.5 * 4 = 12. If the key cannot be fetched the head keeps its old value, but the
        // index below is still stored.
        if (key >= 0 && key < keyCount && sequences.SpriteFrameKey(e->spriteIndex, key, &position, &length))
            e->headPosition = position + (wrapped - static_cast<float>(key)) * length;
    }
    e->imageIndex = wrapped;
}

// Follows the same path as F_BgCreate, except that there is no separate description to allocate:
// position and sprite go straight into the element. All arguments are read before the layer is
// tested.
BUILTIN(F_SpriteCreate) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 4, "layer_sprite_create")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t sprite = Arg_GetInt32(args, 3);
    if (layer == nullptr) {
        ReportError("layer_sprite_create() - could not find specified layer in current room\n");
        return;
    }
    // Only sprite and position are assigned here; scale, blend, alpha and speed keep the values
    // the element has when the pool hands it out.
    auto* e = static_cast<CLayerSpriteElement*>(ElementPool_Alloc(LAYER_ELEMENT_SPRITE));
    e->spriteIndex = sprite;
    e->x = x;
    e->y = y;
    RValue_AssignReal(result, LB_AddElement(room, layer, e));
}

// Unlike F_BgGetId, the script supplies the element name as second argument. The type test at the
// end means that a tile or background of that name gives -1.
BUILTIN(F_SpriteGetId) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "layer_sprite_get_id")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const char* name = Arg_GetString(args, 1);
    const CLayerElement* e = LB_FindNamedOnLayer(layer, name);
    if (e != nullptr && e->type == LAYER_ELEMENT_SPRITE) RValue_AssignReal(result, e->id);
}

}  // namespace

// The handlers above have internal linkage, so this table and the one for sprites are how the rest
// of the engine reaches them. The number in each entry repeats the count its handler checks;
// change both together. layer_background_sprite and layer_background_change are two names for one
// handler.
void LayerBackground_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_background_get_id", F_BgGetId, 1},
        {"layer_background_exists", F_BgExists, 2},
        {"layer_background_create", F_BgCreate, 2},
        {"layer_background_destroy", F_BgDestroy, 1},
        {"layer_background_visible", F_BgVisible, 2},
        {"layer_background_htiled", F_BgHTiled, 2},
        {"layer_background_vtiled", F_BgVTiled, 2},
        {"layer_background_xscale", F_BgXScale, 2},
        {"layer_background_yscale", F_BgYScale, 2},
        {"layer_background_stretch", F_BgStretch, 2},
        {"layer_background_blend", F_BgBlend, 2},
        {"layer_background_alpha", F_BgAlpha, 2},
        {"layer_background_index", F_BgIndex, 2},
        {"layer_background_speed", F_BgSpeed, 2},
        {"layer_background_sprite", F_BgSprite, 2},
        {"layer_background_change", F_BgSprite, 2},
        {"layer_background_get_visible", F_BgGetVisible, 1},
        {"layer_background_get_sprite", F_BgGetSprite, 1},
        {"layer_background_get_htiled", F_BgGetHTiled, 1},
        {"layer_background_get_vtiled", F_BgGetVTiled, 1},
        {"layer_background_get_xscale", F_BgGetXScale, 1},
        {"layer_background_get_yscale", F_BgGetYScale, 1},
        {"layer_background_get_stretch", F_BgGetStretch, 1},
        {"layer_background_get_blend", F_BgGetBlend, 1},
        {"layer_background_get_alpha", F_BgGetAlpha, 1},
        {"layer_background_get_index", F_BgGetIndex, 1},
        {"layer_background_get_speed", F_BgGetSpeed, 1},
    };
    RegisterBuiltins(kEntries);
}

// Separate from the background table, so each set of names has its own registration call. A new
// sprite builtin needs an entry here, or scripts cannot call it by name.
void LayerSprite_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_sprite_get_id", F_SpriteGetId, 2},
        {"layer_sprite_exists", F_SpriteExists, 2},
        {"layer_sprite_create", F_SpriteCreate, 4},
        {"layer_sprite_destroy", F_SpriteDestroy, 1},
        {"layer_sprite_change", F_SpriteChange, 2},
        {"layer_sprite_index", F_SpriteIndex, 2},
        {"layer_sprite_speed", F_SpriteSpeed, 2},
        {"layer_sprite_xscale", F_SpriteXScale, 2},
        {"layer_sprite_yscale", F_SpriteYScale, 2},
        {"layer_sprite_angle", F_SpriteAngle, 2},
        {"layer_sprite_blend", F_SpriteBlend, 2},
        {"layer_sprite_alpha", F_SpriteAlpha, 2},
        {"layer_sprite_x", F_SpriteX, 2},
        {"layer_sprite_y", F_SpriteY, 2},
        {"layer_sprite_get_sprite", F_SpriteGetSprite, 1},
        {"layer_sprite_get_index", F_SpriteGetIndex, 1},
        {"layer_sprite_get_speed", F_SpriteGetSpeed, 1},
        {"layer_sprite_get_xscale", F_SpriteGetXScale, 1},
        {"layer_sprite_get_yscale", F_SpriteGetYScale, 1},
        {"layer_sprite_get_angle", F_SpriteGetAngle, 1},
        {"layer_sprite_get_blend", F_SpriteGetBlend, 1},
        {"layer_sprite_get_alpha", F_SpriteGetAlpha, 1},
        {"layer_sprite_get_x", F_SpriteGetX, 1},
        {"layer_sprite_get_y", F_SpriteGetY, 1},
    };
    RegisterBuiltins(kEntries);
}
