// The builtins of legacy single-tile elements (layer_tile_*).
#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Returns null when the lookup fails. The generated setters and getters and both region builtins
// go through here, and each tests the pointer before touching a field.
CLayerTileElement* FindTile(int32_t id) {
    return LB_Find<CLayerTileElement>(LB_TargetRoom(), id, LAYER_ELEMENT_TILE);
}

// The argument-count message of most tile builtins quotes the name.
bool QuotedArgCount(int argc, int expected, const char* name) {
    // The count must match exactly; extra arguments are refused like missing ones. The generated
    // builtins set their result to -1 before calling this, so on false they can simply return.
    if (argc == expected) return true;
    ReportError("\"%s\"() - wrong number of arguments", name);
    return false;
}

// The layer is tested before the other seven arguments are read, so an unknown layer returns -1
// without converting them or taking an element from the pool.
BUILTIN(F_LayerTileCreate) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 8, "layer_tile_create")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    if (layer == nullptr) {
        // Goes to LB_Debug, where the background and sprite versions call ReportError for the same
        // condition.
        LB_Debug("layer_tile_create() - could not find specified layer in current room\n");
        return;
    }
    auto* t = static_cast<CLayerTileElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILE));
    // Argument order is position, sprite, then the region as left, top, width and height, the same
    // region order that layer_tile_region takes.
    t->x = Arg_GetFloat(args, 1);
    t->y = Arg_GetFloat(args, 2);
    t->spriteIndex = Arg_GetInt32(args, 3);
    t->regionLeft = Arg_GetInt32(args, 4);
    t->regionTop = Arg_GetInt32(args, 5);
    t->regionWidth = Arg_GetInt32(args, 6);
    t->regionHeight = Arg_GetInt32(args, 7);
    // Set explicitly, while scale, blend and alpha are left as the pool provides them.
    t->visible = true;
    RValue_AssignReal(result, LB_AddElement(room, layer, t));
}

BUILTIN(F_LayerTileDestroy) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_tile_destroy")) return;
    LB_DestroyElement(LB_TargetRoom(), Arg_GetInt32(args, 0));
}

// Accepts two forms: an element id alone, searched for in the whole room, or a layer followed by
// an element id. Any other count is reported and answers 0.
BUILTIN(F_LayerTileExists) {
    RValue_AssignReal(result, 0);
    CRoom* room = LB_TargetRoom();
    if (argc == 1) {
        // This form makes no type test of its own on the element found, unlike the two-argument
        // form below.
        RValue_AssignReal(result, LB_FindElement(room, Arg_GetInt32(args, 0), 0) != nullptr ? 1 : 0);
        return;
    }
    if (argc != 2) {
        ReportError("layer_tile_exists() - takes one or two parameters");
        return;
    }
    CLayer* layer = LB_FindLayer(room, args, 0);
    const CLayerElement* e = LB_FindOnLayer(layer, Arg_GetInt32(args, 1));
    RValue_AssignReal(result, e != nullptr && e->type == LAYER_ELEMENT_TILE ? 1 : 0);
}

// The reader can be any function taking the arguments and a position, which is how VisibleArg fits
// in beside the Arg_ readers. The value is converted even if no tile has the id, and the result is
// -1 whether or not the field was written.
#define TILE_SETTER(fn, name, field, reader)                                      \
    BUILTIN(fn) {  \
        RValue_AssignReal(result, -1);                                            \
        if (!QuotedArgCount(argc, 2, name)) return;                               \
        CLayerTileElement* t = FindTile(Arg_GetInt32(args, 0));                   \
        const auto value = reader(args, 1);                                       \
        if (t != nullptr) t->field = value;                                       \
    }
// The expression must refer to the tile as t. The result remains -1 if the count is wrong or the
// tile is not found.
#define TILE_GETTER(fn, name, expr)                                               \
    BUILTIN(fn) {  \
        RValue_AssignReal(result, -1);                                            \
        if (!QuotedArgCount(argc, 1, name)) return;                               \
        const CLayerTileElement* t = FindTile(Arg_GetInt32(args, 0));             \
        if (t != nullptr) RValue_AssignReal(result, expr);                        \
    }

// Visible when the value, read as a number, is not 0 (NaN counts as not 0).
bool VisibleArg(Args args, int position) { return !(Arg_GetFloat(args, position) == 0.0f); }

// Visibility goes through VisibleArg, so 0.25 and -1 both show the tile and only zero hides it.
TILE_SETTER(F_LayerTileX, "layer_tile_x", x, Arg_GetFloat)
TILE_SETTER(F_LayerTileY, "layer_tile_y", y, Arg_GetFloat)
TILE_SETTER(F_LayerTileXScale, "layer_tile_xscale", xScale, Arg_GetFloat)
TILE_SETTER(F_LayerTileYScale, "layer_tile_yscale", yScale, Arg_GetFloat)
TILE_SETTER(F_LayerTileAlpha, "layer_tile_alpha", alpha, Arg_GetFloat)
TILE_SETTER(F_LayerTileBlend, "layer_tile_blend", blendColour, Arg_GetInt32)
TILE_SETTER(F_LayerTileChange, "layer_tile_change", spriteIndex, Arg_GetInt32)
TILE_SETTER(F_LayerTileVisible, "layer_tile_visible", visible, VisibleArg)
TILE_GETTER(F_LayerTileGetX, "layer_tile_get_x", t->x)
TILE_GETTER(F_LayerTileGetY, "layer_tile_get_y", t->y)
TILE_GETTER(F_LayerTileGetXScale, "layer_tile_get_xscale", t->xScale)
TILE_GETTER(F_LayerTileGetYScale, "layer_tile_get_yscale", t->yScale)
TILE_GETTER(F_LayerTileGetAlpha, "layer_tile_get_alpha", t->alpha)
TILE_GETTER(F_LayerTileGetBlend, "layer_tile_get_blend", static_cast<double>(static_cast<uint32_t>(t->blendColour)))
TILE_GETTER(F_LayerTileGetSprite, "layer_tile_get_sprite", t->spriteIndex)
TILE_GETTER(F_LayerTileGetVisible, "layer_tile_get_visible", t->visible ? 1 : 0)
#undef TILE_SETTER
#undef TILE_GETTER

BUILTIN(F_LayerTileRegion) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 5, "layer_tile_region")) return;
    CLayerTileElement* t = FindTile(Arg_GetInt32(args, 0));
    // All four numbers are read before the tile is tested and stored together afterwards, so a
    // region is replaced as a whole or not at all.
    const int32_t left = Arg_GetInt32(args, 1), top = Arg_GetInt32(args, 2);
    const int32_t width = Arg_GetInt32(args, 3), height = Arg_GetInt32(args, 4);
    if (t == nullptr) return;
    t->regionLeft = left;
    t->regionTop = top;
    t->regionWidth = width;
    t->regionHeight = height;
}

BUILTIN(F_LayerTileGetRegion) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_tile_get_region")) return;
    const CLayerTileElement* t = FindTile(Arg_GetInt32(args, 0));
    if (t == nullptr) return;
    // Same order as the arguments of layer_tile_region, so a script can pass the entries straight
    // back. The int32 values convert to double exactly.
    const double values[4] = {static_cast<double>(t->regionLeft), static_cast<double>(t->regionTop),
                              static_cast<double>(t->regionWidth), static_cast<double>(t->regionHeight)};
    // Replaces the -1 set at the start: a script gets a four-entry array on success and a plain
    // number on failure, and should check which before indexing.
    RValue_SetRealArray(result, 4, values);
}

}  // namespace

// Makes the tile handlers callable by name. Each generated handler also carries its name as a
// string for error messages, so renaming a builtin means changing it in both places.
void LayerTile_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_tile_exists", F_LayerTileExists, 2},
        {"layer_tile_create", F_LayerTileCreate, 8},
        {"layer_tile_destroy", F_LayerTileDestroy, 1},
        {"layer_tile_change", F_LayerTileChange, 2},
        {"layer_tile_xscale", F_LayerTileXScale, 2},
        {"layer_tile_yscale", F_LayerTileYScale, 2},
        {"layer_tile_blend", F_LayerTileBlend, 2},
        {"layer_tile_alpha", F_LayerTileAlpha, 2},
        {"layer_tile_x", F_LayerTileX, 2},
        {"layer_tile_y", F_LayerTileY, 2},
        {"layer_tile_region", F_LayerTileRegion, 5},
        {"layer_tile_visible", F_LayerTileVisible, 2},
        {"layer_tile_get_sprite", F_LayerTileGetSprite, 1},
        {"layer_tile_get_xscale", F_LayerTileGetXScale, 1},
        {"layer_tile_get_yscale", F_LayerTileGetYScale, 1},
        {"layer_tile_get_blend", F_LayerTileGetBlend, 1},
        {"layer_tile_get_alpha", F_LayerTileGetAlpha, 1},
        {"layer_tile_get_x", F_LayerTileGetX, 1},
        {"layer_tile_get_y", F_LayerTileGetY, 1},
        {"layer_tile_get_region", F_LayerTileGetRegion, 1},
        {"layer_tile_get_visible", F_LayerTileGetVisible, 1},
    };
    RegisterBuiltins(kEntries);
}
