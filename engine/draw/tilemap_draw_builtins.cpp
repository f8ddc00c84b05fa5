// The draw_tilemap and draw_tile builtins: a tilemap element of the target
// room, or one tile of a tile set, drawn at a given place in the room
// rectangle being drawn, at the caller's depth (or the forced layer depth).
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/draw/tilemap_draw.h"
#include "engine/graphics/view.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/tilemap.h"
#include "engine/value/instance.h"
#include "engine/value/value.h"

namespace {

// The room rectangle being drawn.
CullRect DrawRegion() {
    const VisibleRegion& r = RoomDraw_State().visibleRegion;
    return CullRect{r.left, r.top, r.right, r.bottom};
}

// Drawing depth of draw_tile and draw_tilemap.
float CallerDepth(ZMObjectBase* self) {
    // A forced layer depth wins over everything, the caller's own depth included.
    if (Layer_DrawDepthForced()) return Layer_ForcedDrawDepth();
    if (self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE) {
        const float depth = static_cast<CInstance*>(self)->m_depth;
        // Keeps an instance's depth within -16000 to 16000; a depth of 20000 draws at 16000.
        // Callers that are not instances get 0 below.
        return depth < -16000.0f ? -16000.0f : (depth > 16000.0f ? 16000.0f : depth);
    }
    return 0.0f;
}

BUILTIN(F_DrawTilemap) {
    // The result is set before any check, so script code gets -1 on every path, a successful draw
    // included.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 3, "draw_tilemap")) return;
    auto* t = LB_Find<CLayerTilemapElement>(LB_TargetRoom(), Arg_GetInt32(args, 0), LAYER_ELEMENT_TILEMAP);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    if (t == nullptr) {
        LB_Debug("draw_tilemap() - couldn't find specified tilemap\n");
        return;
    }
    // Layer_DrawTilemap would return silently for missing cells; testing here first turns that
    // case into a reported error.
    if (t->cells == nullptr) {
        ReportError("draw_tilemap() - tilemap element corrupted");
        return;
    }
    const CullRect region = DrawRegion();
    // The null layer selects the form that uses x, y and the given depth instead of the element's
    // position and the current depth.
    Layer_DrawTilemap(&region, nullptr, t, x, y, CallerDepth(self));
}

BUILTIN(F_DrawTile) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 5, "draw_tile")) return;
    const int32_t tileSet = Arg_GetInt32(args, 0);
    const uint32_t data = Arg_GetUint32(args, 1);
    const int32_t frame = Arg_GetInt32(args, 2);
    const float x = Arg_GetFloat(args, 3), y = Arg_GetFloat(args, 4);
    TileSetInfo ts;
    if (!Tilemap_GetTileSet(tileSet, &ts)) {
        LB_Debug("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    // Compares the index bits alone, so transform bits do not count against the limit. With 10
    // tiles, 0 to 9 pass, and 0 later draws nothing. The 64-bit comparison also handles a tile
    // count that is zero or negative.
    if (static_cast<int64_t>(data & TILE_INDEX_MASK) >= ts.tileCount) {
        LB_Debug("draw_tile() - tile index outside tile set count\n");
        return;
    }
    const CullRect region = DrawRegion();
    Tile_Draw(&region, tileSet, data, frame, x, y, CallerDepth(self));
}

}  // namespace

void TilemapDraw_RegisterBuiltins() {
    // The last number in each entry is the argument count and matches the one the function itself
    // checks with LB_ArgCount.
    static const BuiltinEntry kEntries[] = {
        {"draw_tilemap", F_DrawTilemap, 3},
        {"draw_tile", F_DrawTile, 5},
    };
    RegisterBuiltins(kEntries);
}
