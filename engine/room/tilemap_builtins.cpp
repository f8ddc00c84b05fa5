// The tilemap builtins (layer_tilemap_*, tilemap_*) and the tile data word
// builtins (tile_get_*, tile_set_*); draw_tilemap and draw_tile are
// engine/draw's (tilemap_draw_builtins.cpp).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/room/layer/layer.h"
#include "engine/room/layer/layer_builtins.h"
#include "engine/room/layer/layer_builtins_internal.h"
#include "engine/room/tilemap.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// Grids larger than this many cells are refused (256 MB of tile words).
constexpr int64_t kMaxTilemapCells = int64_t{1} << 26;

// The room is passed in, so a caller that also needs it for something else uses the same one
// throughout. The result is null when the id finds no tilemap, and callers test for that before
// touching the grid.
CLayerTilemapElement* FindTilemap(CRoom* room, int32_t id) {
    return LB_Find<CLayerTilemapElement>(room, id, LAYER_ELEMENT_TILEMAP);
}

// Converted as unsigned, and a double holds any 32-bit value exactly. A word of 0x80000000 reaches
// the script as 2147483648, so a real word can't be mistaken for the -1 of a failed call.
void SetUnsigned(RValue* result, uint32_t value) { RValue_AssignReal(result, static_cast<double>(value)); }

// False for any position when the width or height is 0, so an empty grid has no inside.
bool InsideGrid(const CLayerTilemapElement* t, int32_t cx, int32_t cy) {
    return cx >= 0 && cx < t->width && cy >= 0 && cy < t->height;
}

// Cells are stored row by row: with a width of 10, column 3 of row 2 is entry 23. Nothing is
// checked here; callers first test with InsideGrid or limit the position with ClampToGrid. The
// reference serves both reads and writes.
uint32_t& Cell(CLayerTilemapElement* t, int32_t cx, int32_t cy) {
    return t->cells[static_cast<size_t>(cy) * static_cast<size_t>(t->width) + static_cast<size_t>(cx)];
}

// The index test of a cell write: false when the masked index is not below
// the tile count of an existing tile set.
bool IndexFits(const CLayerTilemapElement* t, uint32_t data, const TileSetInfo* ts) {
    // Without a tile set there is no count to compare with, so any index is accepted.
    if (ts == nullptr) return true;
    // Only index bits that pass both the tilemap's own mask and the global mask count. With masks
    // that let everything through, 0x10000005 is tested as index 5, which fits a tile count of 6
    // but not one of 5.
    const uint32_t index = t->mask & Layer_GetGlobalTileMask() & data & TILE_INDEX_MASK;
    // Compared as 64-bit signed values. An unsigned comparison would turn a negative tile count
    // into a huge one and accept nearly any index.
    return static_cast<int64_t>(index) < static_cast<int64_t>(ts->tileCount);
}

// --- element builtins -----------------------------------------------------------------

BUILTIN(F_LayerTilemapCreate) {
    // Builds a zeroed grid and adds it to the layer. The tile set index is stored without a
    // lookup, since the builtins that need the tile set look it up when they run.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 6, "layer_tilemap_create")) return;
    CRoom* room = LB_TargetRoom();
    CLayer* layer = LB_FindLayer(room, args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t tileSet = Arg_GetInt32(args, 3);
    int32_t width = Arg_GetInt32(args, 4), height = Arg_GetInt32(args, 5);
    if (layer == nullptr) {
        ReportError("layer_tilemap_create() - could not find specified layer in current room\n");
        return;
    }
    // A negative size makes an empty grid; an excessive one is refused.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // Multiplied in 64 bits because the product can pass the 32-bit range: 100000 by 100000 is
    // 10000000000. The limit is 67108864 cells, so 8192 by 8192 is still accepted.
    const int64_t cells = static_cast<int64_t>(width) * height;
    if (cells > kMaxTilemapCells) {
        ReportError("layer_tilemap_create() - tilemap of %d by %d cells is too large", width, height);
        return;
    }
    // Allocated only after the layer and the size have been accepted, so the early returns have
    // nothing to release.
    auto* t = static_cast<CLayerTilemapElement*>(ElementPool_Alloc(LAYER_ELEMENT_TILEMAP));
    t->tileSet = tileSet;
    t->x = x;
    t->y = y;
    t->width = width;
    t->height = height;
    // The trailing parentheses zero the array, making every cell the empty tile. A grid without
    // cells keeps a null pointer, which the cell builtins test for before indexing.
    t->cells = cells > 0 ? new uint32_t[static_cast<size_t>(cells)]() : nullptr;
    RValue_AssignReal(result, LB_AddElement(room, layer, t));
}

BUILTIN(F_LayerTilemapDestroy) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_tilemap_destroy")) return;
    LB_DestroyElement(LB_TargetRoom(), Arg_GetInt32(args, 0));
}

// The result starts at 0, so each early return answers no. Only a missing layer writes a debug
// line; an id that is not on the layer, or is another kind of element, gives 0 silently.
BUILTIN(F_LayerTilemapExists) {
    RValue_AssignReal(result, 0);
    if (!LB_ArgCount(argc, 2, "layer_tilemap_exists")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    const int32_t id = Arg_GetInt32(args, 1);
    if (layer == nullptr) {
        LB_Debug("layer_tilemap_exists() - specified tilemap not found\n");
        return;
    }
    const CLayerElement* e = LB_FindOnLayer(layer, id);
    RValue_AssignReal(result, e != nullptr && e->type == LAYER_ELEMENT_TILEMAP ? 1 : 0);
}

BUILTIN(F_LayerTilemapGetId) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "layer_tilemap_get_id")) return;
    CLayer* layer = LB_FindLayer(LB_TargetRoom(), args, 0);
    if (layer == nullptr) {
        LB_Debug("layer_tilemap_get_id() - specified tilemap not found\n");
        return;
    }
    // The search is by the layer's own name: the tilemap is found only if it is named like the
    // layer it sits on. If the element found has another type, the result stays -1.
    const CLayerElement* e = LB_FindNamedOnLayer(layer, layer->name);
    if (e != nullptr && e->type == LAYER_ELEMENT_TILEMAP) RValue_AssignReal(result, e->id);
}

// Setters and getters of one field: (name, field, reader).
#define TILEMAP_SETTER(fn, name, field, reader)                                     \
    BUILTIN(fn) {    \
        RValue_AssignReal(result, -1);                                              \
        if (!LB_ArgCount(argc, 2, name)) return;                                    \
        CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0)); \
        const auto value = reader(args, 1);                                         \
        if (t != nullptr) t->field = value;                                         \
    }
// A missing tilemap leaves -1 without a message. The field name is pasted in, so its own type is
// converted when the real is assigned.
#define TILEMAP_GETTER(fn, name, field)                                             \
    BUILTIN(fn) {    \
        RValue_AssignReal(result, -1);                                              \
        if (!LB_ArgCount(argc, 1, name)) return;                                    \
        const CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0)); \
        if (t != nullptr) RValue_AssignReal(result, t->field);                      \
    }

// The last argument picks the conversion, so it should suit the field: an integer for the tile
// set, a float for positions. The value is converted before the tilemap is tested. A new tile set
// index is stored without checking that it exists.
TILEMAP_SETTER(F_TilemapTileset, "tilemap_tileset", tileSet, Arg_GetInt32)
TILEMAP_SETTER(F_TilemapX, "tilemap_x", x, Arg_GetFloat)
TILEMAP_SETTER(F_TilemapY, "tilemap_y", y, Arg_GetFloat)
TILEMAP_GETTER(F_TilemapGetTileset, "tilemap_get_tileset", tileSet)
TILEMAP_GETTER(F_TilemapGetWidth, "tilemap_get_width", width)
TILEMAP_GETTER(F_TilemapGetHeight, "tilemap_get_height", height)
TILEMAP_GETTER(F_TilemapGetX, "tilemap_get_x", x)
TILEMAP_GETTER(F_TilemapGetY, "tilemap_get_y", y)
#undef TILEMAP_SETTER
#undef TILEMAP_GETTER

void TileSize(RValue* result, int argc, Args args, const char* name, bool width) {
    // Shared body of the two tile size getters. The tilemap holds only a tile set index, so the
    // size comes from the tile set at the time of the call. A missing tilemap gives -1 silently,
    // while a missing tile set is reported as an error.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, name)) return;
    const CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    if (t == nullptr) return;
    TileSetInfo ts;
    if (!Tilemap_GetTileSet(t->tileSet, &ts)) {
        ReportError("%s() - could not find tileset for this map", name);
        return;
    }
    RValue_AssignReal(result, width ? ts.tileWidth : ts.tileHeight);
}
BUILTIN(F_TilemapGetTileWidth) {
    TileSize(result, argc, args, "tilemap_get_tile_width", true);
}
BUILTIN(F_TilemapGetTileHeight) {
    TileSize(result, argc, args, "tilemap_get_tile_height", false);
}

// Changes one dimension and keeps the other: on a 20 by 15 map, tilemap_set_width with 30 asks for
// 30 by 15. The script gets -1 whether or not the size was accepted.
void Resize(RValue* result, int argc, Args args, const char* name, bool width) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, name)) return;
    CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    const int32_t size = Arg_GetInt32(args, 1);
    if (t == nullptr) return;
    const int32_t w = width ? size : t->width, h = width ? t->height : size;
    // Sizes below 1 count as 1 for this test only, which keeps the product positive: -5 by 10 is
    // tested as 10 cells. The element's own Resize receives the numbers as given.
    if (static_cast<int64_t>(w < 1 ? 1 : w) * (h < 1 ? 1 : h) > kMaxTilemapCells) {
        ReportError("%s() - tilemap of %d by %d cells is too large", name, w, h);
        return;
    }
    t->Resize(w, h);
}
BUILTIN(F_TilemapSetWidth) {
    Resize(result, argc, args, "tilemap_set_width", true);
}
BUILTIN(F_TilemapSetHeight) {
    Resize(result, argc, args, "tilemap_set_height", false);
}

// --- cells ------------------------------------------------------------------------------

BUILTIN(F_TilemapGet) {
    // The failures differ in loudness: a missing tilemap writes a debug line, a grid without cells
    // is an error, and a position outside the grid quietly leaves -1. The stored word is returned
    // whole, with no mask applied.
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 3, "tilemap_get")) return;
    CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    if (t == nullptr) {
        LB_Debug("tilemap_get() - couldn't find specified tilemap\n");
        return;
    }
    if (t->cells == nullptr) {
        ReportError("tilemap_get() - tilemap element corrupted");
        return;
    }
    const int32_t cx = Arg_GetInt32(args, 1), cy = Arg_GetInt32(args, 2);
    if (InsideGrid(t, cx, cy)) SetUnsigned(result, Cell(t, cx, cy));
}

// True is returned only when the cell has been written. The data word comes before the column and
// row in the arguments.
BUILTIN(F_TilemapSet) {
    RValue_AssignBool(result, false);
    if (argc != 4) {
        ReportError("tilemap_set() - wrong number of arguments\n");
        return;
    }
    CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    if (t == nullptr) {
        LB_Debug("tilemap_set() - couldn't find specified tilemap\n");
        return;
    }
    if (t->cells == nullptr) {
        LB_Debug("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    const uint32_t data = Arg_GetUint32(args, 1);
    const int32_t cx = Arg_GetInt32(args, 2), cy = Arg_GetInt32(args, 3);
    // A position outside the grid is ignored without a message, and the result stays false.
    if (!InsideGrid(t, cx, cy)) return;
    TileSetInfo ts;
    // A missing tile set is not a failure here. IndexFits then gets null and accepts any index, so
    // cells can be filled before the tile set exists.
    const bool haveSet = Tilemap_GetTileSet(t->tileSet, &ts);
    if (!IndexFits(t, data, haveSet ? &ts : nullptr)) {
        LB_Debug("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    // The word is stored as given. The masks were used only to test the index and remove no bits
    // from the cell.
    Cell(t, cx, cy) = data;
    RValue_AssignBool(result, true);
}

// The cell under a room point (steps of the pixel builtins); false when
// nothing is to happen (reported as the builtin's messages say).
struct PixelCell {
    // Set only once CellAtPixel has succeeded, while tileSet may already be filled when it returns
    // false. Use the fields only after a true result.
    CLayerTilemapElement* tilemap = nullptr;
    TileSetInfo tileSet;
    int32_t column = 0, row = 0;
};
// Takes a point in room coordinates to a column and row in three steps: subtract the map's origin,
// reject points outside its extent, divide by the tile size. Callers that go on to index the grid
// run ClampToGrid on the result first. The newlineOnErrors flag also selects where the point sits
// in the arguments, so it is more than a matter of text.
bool CellAtPixel(Args args, const char* name, bool newlineOnErrors, PixelCell* out) {
    CRoom* room = LB_TargetRoom();
    CLayerTilemapElement* t = FindTilemap(room, Arg_GetInt32(args, 0));
    // The layer is required as well, since its offsets are part of the map's origin below.
    if (t == nullptr || t->layer == nullptr) {
        char line[128];
        snprintf(line, sizeof line, "%s() - couldn't find specified tilemap\n", name);
        LB_Debug(line);
        return false;
    }
    const char* nl = newlineOnErrors ? "\n" : "";
    if (t->cells == nullptr) {
        ReportError("%s() - tilemap element corrupted%s", name, nl);
        return false;
    }
    // Besides finding the tile set, this rules out zero and negative tile sizes, because the
    // reciprocals below divide by them.
    if (!Tilemap_GetTileSet(t->tileSet, &out->tileSet) || out->tileSet.tileWidth <= 0 ||
        out->tileSet.tileHeight <= 0) {
        ReportError("%s() - could not find tileset for this map%s", name, nl);
        return false;
    }
    // The getters take the map, x and y, so the point starts at argument 1. The setter takes the
    // map, the data, x and y, so it starts at 2.
    const int32_t pxIndex = newlineOnErrors ? 2 : 1;  // tilemap_set_at_pixel has the data first
    const float px = Arg_GetFloat(args, pxIndex), py = Arg_GetFloat(args, pxIndex + 1);
    const float ox = t->x + t->layer->xOffset, oy = t->y + t->layer->yOffset;
    // The extent is multiplied in 64 bits first, since tile size times grid size may not fit in
    // 32.
    const float ew = static_cast<float>(static_cast<int64_t>(out->tileSet.tileWidth) * t->width);
    const float eh = static_cast<float>(static_cast<int64_t>(out->tileSet.tileHeight) * t->height);
    const float dx = px - ox, dy = py - oy;
    // The left and top edges belong to the map, the right and bottom ones do not. The negated form
    // also rejects NaN, and a grid without columns or rows has no point inside.
    if (!(dx >= 0 && dx < ew && dy >= 0 && dy < eh)) return false;
    const float rw = 1.0f / static_cast<float>(out->tileSet.tileWidth);
    const float rh = 1.0f / static_cast<float>(out->tileSet.tileHeight);
    out->tilemap = t;
    // With tiles 16 wide, a point 40 pixels from the left edge gives 2.5 and so column 2. The
    // product is rounded, so a point just short of the far edge can come out one column too high,
    // which is what ClampToGrid is for.
    out->column = static_cast<int32_t>(std::floor(dx * rw));
    out->row = static_cast<int32_t>(std::floor(dy * rh));
    return true;
}

// Must run before Cell, which checks nothing. On a map 10 columns wide, a column rounded up to 10
// becomes 9.
void ClampToGrid(PixelCell* cell) {
    const CLayerTilemapElement* t = cell->tilemap;
    if (cell->column >= t->width) cell->column = t->width - 1;
    if (cell->row >= t->height) cell->row = t->height - 1;
    // The lower limit is applied last, so the result is never negative, whatever the upper limit
    // produced.
    if (cell->column < 0) cell->column = 0;
    if (cell->row < 0) cell->row = 0;
}

// Points outside the map give -1 without a message. The word is returned as unsigned, so it stays
// distinct from that -1.
BUILTIN(F_TilemapGetAtPixel) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 3, "tilemap_get_at_pixel")) return;
    PixelCell cell;
    if (!CellAtPixel(args, "tilemap_get_at_pixel", false, &cell)) return;
    ClampToGrid(&cell);
    SetUnsigned(result, Cell(cell.tilemap, cell.column, cell.row));
}

// Unlike tilemap_set, this needs an existing tile set, because the tile size is what turns the
// point into a cell. True is returned only after the cell has been written.
BUILTIN(F_TilemapSetAtPixel) {
    RValue_AssignBool(result, false);
    if (!LB_ArgCount(argc, 4, "tilemap_set_at_pixel")) return;
    PixelCell cell;
    if (!CellAtPixel(args, "tilemap_set_at_pixel", true, &cell)) return;
    ClampToGrid(&cell);
    const uint32_t data = Arg_GetUint32(args, 1);
    // CellAtPixel has already filled in the tile set, so the index test needs no second lookup.
    if (!IndexFits(cell.tilemap, data, &cell.tileSet)) {
        LB_Debug("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    Cell(cell.tilemap, cell.column, cell.row) = data;
    RValue_AssignBool(result, true);
}

// Shared body of the two cell position getters, returning one half of what CellAtPixel finds. A
// point outside the map leaves the result at -1.
void CellAt(RValue* result, int argc, Args args, const char* name, bool column) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 3, name)) return;
    PixelCell cell;
    if (!CellAtPixel(args, name, false, &cell)) return;
    RValue_AssignReal(result, column ? cell.column : cell.row);
}
BUILTIN(F_TilemapGetCellXAtPixel) {
    CellAt(result, argc, args, "tilemap_get_cell_x_at_pixel", true);
}
BUILTIN(F_TilemapGetCellYAtPixel) {
    CellAt(result, argc, args, "tilemap_get_cell_y_at_pixel", false);
}

// Fills the whole grid with one word, mirror, flip and rotate bits included. A tilemap that is
// missing or has no layer is passed over silently, while one without cells is an error.
BUILTIN(F_TilemapClear) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "tilemap_clear")) return;
    CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    const uint32_t data = Arg_GetUint32(args, 1);
    if (t == nullptr || t->layer == nullptr) return;
    if (t->cells == nullptr) {
        ReportError("tilemap_clear() - tilemap element corrupted");
        return;
    }
    // Widened before multiplying, so the cell count is not computed in 32-bit signed arithmetic.
    const size_t n = static_cast<size_t>(t->width) * static_cast<size_t>(t->height);
    for (size_t i = 0; i < n; ++i) t->cells[i] = data;
}

BUILTIN(F_TilemapGetFrame) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "tilemap_get_frame")) return;
    const CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    if (t == nullptr) {
        LB_Debug("tilemap_get_frame() - couldn't find specified tilemap\n");
        return;
    }
    RValue_AssignReal(result, t->frame);
}

// The mask has a say in later writes: IndexFits applies it before comparing an index with the tile
// count. Cells already stored are not changed.
BUILTIN(F_TilemapSetMask) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "tilemap_set_mask")) return;
    CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    const uint32_t mask = Arg_GetUint32(args, 1);
    if (t == nullptr) {
        LB_Debug("tilemap_set_mask() - couldn't find specified tilemap\n");
        return;
    }
    t->mask = mask;
}

// Returned as unsigned, so a mask with all bits set reads as 4294967295 and not as the -1 of a
// missing tilemap.
BUILTIN(F_TilemapGetMask) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "tilemap_get_mask")) return;
    const CLayerTilemapElement* t = FindTilemap(LB_TargetRoom(), Arg_GetInt32(args, 0));
    if (t == nullptr) {
        LB_Debug("tilemap_get_mask() - couldn't find specified tilemap\n");
        return;
    }
    SetUnsigned(result, t->mask);
}

// This mask is shared by the tilemaps, and IndexFits combines it with each map's own, so a bit
// counts only if both let it through. The result is -1 even on success.
BUILTIN(F_TilemapSetGlobalMask) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "tilemap_set_global_mask")) return;
    Layer_SetGlobalTileMask(Arg_GetUint32(args, 0));
}

// Takes no arguments and has no failure case, so it neither tests a count nor starts from -1.
BUILTIN(F_TilemapGetGlobalMask) {
    SetUnsigned(result, Layer_GetGlobalTileMask());
}

// --- tile data words -----------------------------------------------------------------------

uint32_t WordArg(Args args) { return static_cast<uint32_t>(Arg_GetInt32(args, 0)); }
// Goes back to the script as signed, unlike SetUnsigned: a word of 0x80000000 becomes -2147483648.
// This matches WordArg, which reads words as signed 32-bit integers.
void SetWord(RValue* result, uint32_t word) { RValue_AssignReal(result, static_cast<int32_t>(word)); }

// Shared body of the tile_get builtins: checks the count, reads the word and applies part to it.
// The lambdas passed in must capture nothing, or they would not convert to a plain function
// pointer.
void TileGet(RValue* result, int argc, Args args, const char* message, uint32_t (*part)(uint32_t)) {
    RValue_AssignReal(result, -1);
    if (argc != 1) {
        // The message is passed as an argument and not as the format, so a percent sign in it
        // would be printed as it stands.
        ReportError("%s", message);
        return;
    }
    RValue_AssignReal(result, part(WordArg(args)));
}
BUILTIN(F_TileGetIndex) {
    TileGet(result, argc, args, "tilemap_tile_get_index() - wrong number of arguments",
            [](uint32_t w) { return w & TILE_INDEX_MASK; });
}
// Only the index decides: a word with index 0 is empty even if its mirror, flip or rotate bits are
// set, so 0x10000000 gives 1.
BUILTIN(F_TileGetEmpty) {
    TileGet(result, argc, args, "tilemap_tile_get_empty() - wrong number of arguments",
            [](uint32_t w) { return (w & TILE_INDEX_MASK) == 0 ? 1u : 0u; });
}
// The bit is shifted down so that the script gets 0 or 1, not 0x10000000. The shift has to agree
// with TILE_MIRROR.
BUILTIN(F_TileGetMirror) {
    TileGet(result, argc, args, "tilemap_tile_get_mirror() - wrong number of arguments",
            [](uint32_t w) { return (w >> 28) & 1u; });
}
BUILTIN(F_TileGetFlip) {
    TileGet(result, argc, args, "tilemap_tile_get_flip() - wrong number of arguments",
            [](uint32_t w) { return (w >> 29) & 1u; });
}
BUILTIN(F_TileGetRotate) {
    TileGet(result, argc, args, "tilemap_tile_get_rotate() - wrong number of arguments",
            [](uint32_t w) { return (w >> 30) & 1u; });
}

// Clears the index and keeps the other bits, so 0x10000005 becomes 0x10000000. The word is only
// returned; no tilemap is touched.
BUILTIN(F_TileSetEmpty) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 1, "tile_set_empty")) return;
    SetWord(result, WordArg(args) & ~TILE_INDEX_MASK);
}

BUILTIN(F_TileSetIndex) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, "tile_set_index")) return;
    const uint32_t word = WordArg(args);
    const uint32_t index = static_cast<uint32_t>(Arg_GetInt32(args, 1));
    // The old index bits are cleared before the new ones go in. Without that, putting index 2 over
    // index 5 would give 7.
    SetWord(result, (word & ~TILE_INDEX_MASK) | index);
}

// Shared body of the three transform setters. It sets or clears the bit instead of toggling it, so
// repeating a call changes nothing more.
void TileSetBit(RValue* result, int argc, Args args, const char* name, uint32_t bit) {
    RValue_AssignReal(result, -1);
    if (!LB_ArgCount(argc, 2, name)) return;
    const uint32_t word = WordArg(args);
    // The switch is on only above 0.5: 1 turns the bit on, while 0.5, 0, negative numbers and NaN
    // turn it off.
    const bool on = Arg_GetFloat(args, 1) > 0.5f;
    SetWord(result, on ? (word | bit) : (word & ~bit));
}
BUILTIN(F_TileSetMirror) {
    TileSetBit(result, argc, args, "tile_set_mirror", TILE_MIRROR);
}
BUILTIN(F_TileSetFlip) {
    TileSetBit(result, argc, args, "tile_set_flip", TILE_FLIP);
}
BUILTIN(F_TileSetRotate) {
    TileSetBit(result, argc, args, "tile_set_rotate", TILE_ROTATE);
}

}  // namespace

// Registers the element and cell builtins. The masks, the frame getter and the tile word builtins
// are registered by Tilemap_RegisterMaskBuiltins, so both functions must run for scripts to have
// the full set.
void Tilemap_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"layer_tilemap_get_id", F_LayerTilemapGetId, 1},
        {"layer_tilemap_exists", F_LayerTilemapExists, 2},
        {"layer_tilemap_create", F_LayerTilemapCreate, 6},
        {"layer_tilemap_destroy", F_LayerTilemapDestroy, 1},
        {"tilemap_tileset", F_TilemapTileset, 2},
        {"tilemap_x", F_TilemapX, 2},
        {"tilemap_y", F_TilemapY, 2},
        {"tilemap_set", F_TilemapSet, 4},
        {"tilemap_set_at_pixel", F_TilemapSetAtPixel, 4},
        {"tilemap_get_tileset", F_TilemapGetTileset, 1},
        {"tilemap_get_tile_width", F_TilemapGetTileWidth, 1},
        {"tilemap_get_tile_height", F_TilemapGetTileHeight, 1},
        {"tilemap_get_width", F_TilemapGetWidth, 1},
        {"tilemap_get_height", F_TilemapGetHeight, 1},
        {"tilemap_set_width", F_TilemapSetWidth, 2},
        {"tilemap_set_height", F_TilemapSetHeight, 2},
        {"tilemap_get_x", F_TilemapGetX, 1},
        {"tilemap_get_y", F_TilemapGetY, 1},
        {"tilemap_get", F_TilemapGet, 3},
        {"tilemap_get_at_pixel", F_TilemapGetAtPixel, 3},
        {"tilemap_get_cell_x_at_pixel", F_TilemapGetCellXAtPixel, 3},
        {"tilemap_get_cell_y_at_pixel", F_TilemapGetCellYAtPixel, 3},
        {"tilemap_clear", F_TilemapClear, 2},
    };
    RegisterBuiltins(kEntries);
}

// The counts here agree with the tests inside the functions, and the global mask getter is the one
// entry that takes none. The tile_* entries work on plain words and need no tilemap.
void Tilemap_RegisterMaskBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"tilemap_set_global_mask", F_TilemapSetGlobalMask, 1},
        {"tilemap_get_global_mask", F_TilemapGetGlobalMask, 0},
        {"tilemap_set_mask", F_TilemapSetMask, 2},
        {"tilemap_get_mask", F_TilemapGetMask, 1},
        {"tilemap_get_frame", F_TilemapGetFrame, 1},
        {"tile_set_empty", F_TileSetEmpty, 1},
        {"tile_set_index", F_TileSetIndex, 2},
        {"tile_set_flip", F_TileSetFlip, 2},
        {"tile_set_mirror", F_TileSetMirror, 2},
        {"tile_set_rotate", F_TileSetRotate, 2},
        {"tile_get_empty", F_TileGetEmpty, 1},
        {"tile_get_index", F_TileGetIndex, 1},
        {"tile_get_flip", F_TileGetFlip, 1},
        {"tile_get_mirror", F_TileGetMirror, 1},
        {"tile_get_rotate", F_TileGetRotate, 1},
    };
    RegisterBuiltins(kEntries);
}
